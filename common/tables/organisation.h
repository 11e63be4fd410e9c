#pragma once

#include <QLatin1String>

// Table info of qm1.mdb: the business's own details, in its first (and only) row, as
// Organisation Information keeps them. The stored names are single letters; these give them
// their meaning.
namespace qm {

namespace Tables {
inline constexpr QLatin1String Organisation("info");
} // namespace Tables

namespace OrganisationColumn {
inline constexpr QLatin1String OrganisationName("a"); // "Name of Organisation"
inline constexpr QLatin1String Address("b");
inline constexpr QLatin1String Suburb("c"); // "Town/Suburb"
inline constexpr QLatin1String State("d");
inline constexpr QLatin1String Postcode("e");
inline constexpr QLatin1String Phone("f");
inline constexpr QLatin1String Fax("g");
inline constexpr QLatin1String SpareH("h");           // never used
inline constexpr QLatin1String ChequesPayableTo("i"); // "Cheques payable to (name)"
inline constexpr QLatin1String InvoicePhone("j");     // "Invoice questions phone"
inline constexpr QLatin1String SpecialMessage("k");   // "Special message on invoices"
inline constexpr QLatin1String Terms("l");            // "Standard terms"
inline constexpr QLatin1String SpareM("m");           // never used
inline constexpr QLatin1String Abn("n");              // "ABN #"
inline constexpr QLatin1String ShippingCompany("o");  // "Standard shipping company"
} // namespace OrganisationColumn

} // namespace qm
