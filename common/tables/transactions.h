#pragma once

#include <QLatin1String>

// Tables p (payments) and r (receipts) of qm.mdb: one transaction a row, both tables in one
// layout. The stored names are single letters; these give them their meaning.
namespace qm {

namespace Tables {
inline constexpr QLatin1String Payments("p"); // money paid out, to suppliers
inline constexpr QLatin1String Receipts("r"); // money received, from clients
} // namespace Tables

namespace TransactionColumn {
inline constexpr QLatin1String Key("ID");           // the record counter ("Ref #")
inline constexpr QLatin1String Description("a");    // what it was for ("For")
inline constexpr QLatin1String PartyKeyCopy("b");   // the party's key again, copied from the list
inline constexpr QLatin1String Nett("c");           // the amount without GST
inline constexpr QLatin1String Gst("d");            // the GST amount
inline constexpr QLatin1String Total("e");          // the amount with GST
inline constexpr QLatin1String Type("f");           // payments: "Expense" or "Capital"
inline constexpr QLatin1String PaidBy("g");         // one of paymentMethods(): "Cheque", ...
inline constexpr QLatin1String Category("h");       // the category, which gives the classification
inline constexpr QLatin1String SubCategory("i");    // the sub category
inline constexpr QLatin1String DatePaid("j");       // the day it was paid or received
inline constexpr QLatin1String InvoiceNumber("l");  // the invoice it pays (receipts: inv.a)
inline constexpr QLatin1String InvoiceDate("m");    // the day of that invoice
inline constexpr QLatin1String Notes("n");          // free text
inline constexpr QLatin1String ChequeNumber("o");   // the cheque's number
inline constexpr QLatin1String PartyKey("p");       // the supplier's (s.ID) or client's (c.ID) key
inline constexpr QLatin1String GstRate("q");        // the GST rate in per cent, as text ("10", "0")
inline constexpr QLatin1String PersonalUse("s");    // the share for personal use, in per cent
inline constexpr QLatin1String PartyName("t");      // the party's name as the list showed it (s.l, c.l)
inline constexpr QLatin1String Classification("u"); // the classification code of the category
inline constexpr QLatin1String Job("v");            // the job/account's code (jac.jac)
inline constexpr QLatin1String JobKey("w");         // the job/account's key (jac.id)
} // namespace TransactionColumn

} // namespace qm
