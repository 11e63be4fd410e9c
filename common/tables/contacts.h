#pragma once

#include <QLatin1String>

// Tables c (clients) and s (suppliers) of qm.mdb: one party a row. The suppliers' table has
// the clients' columns without the shipping address. The stored names are single letters;
// these give them their meaning.
namespace qm {

namespace Tables {
inline constexpr QLatin1String Clients("c");
inline constexpr QLatin1String Suppliers("s");
} // namespace Tables

namespace ContactColumn {
inline constexpr QLatin1String Key("ID");      // the record counter; the hand-back reads it as field 0
inline constexpr QLatin1String FirstName("a"); // the contact's name ("Contact Name", after the title)
inline constexpr QLatin1String LastName("b");  // the contact's second name
inline constexpr QLatin1String Title("c");     // "Mr", "Ms", "Dr", ...
inline constexpr QLatin1String Address("d");   // the street address
inline constexpr QLatin1String Suburb("e");    // clients: the place's name; suppliers: its key (postcode.id)
inline constexpr QLatin1String State("f");     // "VIC", "NSW", ...
inline constexpr QLatin1String Postcode("g");  // text, so that "0800" keeps its zero
inline constexpr QLatin1String Phone("h");     // "Telephone"
inline constexpr QLatin1String Fax("i");
inline constexpr QLatin1String MobileOrHome("j"); // the Mobile and Home boxes share it
inline constexpr QLatin1String Email("k");
inline constexpr QLatin1String Organisation("l"); // the name the lists, payments and receipts show
inline constexpr QLatin1String JobTitle("m");
inline constexpr QLatin1String Country("n");
inline constexpr QLatin1String Abn("o");   // the Australian Business Number
inline constexpr QLatin1String Notes("q"); // free text (there is no column p)
// The shipping address, clients only.
inline constexpr QLatin1String ShipTo("r"); // the name to ship to
inline constexpr QLatin1String ShippingAddress("s");
inline constexpr QLatin1String ShippingSuburb("t"); // the place's name
inline constexpr QLatin1String ShippingState("u");
inline constexpr QLatin1String ShippingCountry("v");
inline constexpr QLatin1String ShippingPostcode("w");
} // namespace ContactColumn

} // namespace qm
