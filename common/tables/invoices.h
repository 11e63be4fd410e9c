#pragma once

#include "common/invoicelines.h"

#include <QLatin1String>
#include <QString>
#include <array>

// Table inv of qm1.mdb: one tax invoice a row, a frozen copy of everything it shows. The
// stored names are letters and short words; these give them their meaning.
namespace qm {

namespace Tables {
inline constexpr QLatin1String Invoices("inv");
} // namespace Tables

namespace InvoiceColumn {
inline constexpr QLatin1String Key("ID");   // the record counter; the invoice form reads it as field 0
inline constexpr QLatin1String Number("a"); // the invoice number, trimmed; receipts name it (p.l, r.l)
inline constexpr QLatin1String Date("b");   // the invoice's date
// The business's address block, as it stood when the invoice was saved (from info).
inline constexpr QLatin1String BusinessAddress("c");
inline constexpr QLatin1String BusinessSuburb("d");
inline constexpr QLatin1String BusinessState("e");
inline constexpr QLatin1String BusinessPostcode("f");
inline constexpr QLatin1String BusinessPhone("g");
inline constexpr QLatin1String BusinessFax("h");
// Invoice to: the client's name (c.l) and address.
inline constexpr QLatin1String BillToName("i");
inline constexpr QLatin1String BillToAddress("j");
inline constexpr QLatin1String BillToSuburb("k");
inline constexpr QLatin1String BillToState("l");
inline constexpr QLatin1String BillToPostcode("m");
inline constexpr QLatin1String BillToCountry("n");
// Ship to: the client's shipping name and address.
inline constexpr QLatin1String ShipToName("o");
inline constexpr QLatin1String ShipToAddress("p");
inline constexpr QLatin1String ShipToSuburb("q");
inline constexpr QLatin1String ShipToState("r");
inline constexpr QLatin1String ShipToPostcode("s");
inline constexpr QLatin1String ShipToCountry("t");
// The shipping details.
inline constexpr QLatin1String Abn("u");         // the business's ABN
inline constexpr QLatin1String OrderNumber("v"); // "P.O Number"
inline constexpr QLatin1String DateShipped("w"); // a day, or Null
inline constexpr QLatin1String ShippedVia("x");
inline constexpr QLatin1String Project("y");
inline constexpr QLatin1String Terms("z");
inline constexpr QLatin1String BusinessName("zz"); // the business's name, as saved
// Columns 28 to 69 are the line rows' cells (lineCell below); then the totals.
inline constexpr QLatin1String Nett("xsubtot");                      // "NETT": quantities times rates
inline constexpr QLatin1String Gst("xgst");                          // "TAX @ 10%": the tax of the GST rows
inline constexpr QLatin1String OtherTax("othertax");                 // the tax of the other rows
inline constexpr QLatin1String Total("xtotal");                      // "TOTAL DUE"
inline constexpr QLatin1String ChequesPayableTo("chequespayableto"); // from info, as saved
inline constexpr QLatin1String InvoicePhone("invphone");             // from info, as saved
inline constexpr QLatin1String SpecialMessage("specialmessage");     // from info, as saved
inline constexpr QLatin1String Paid("paid");       // starts at 0; receipts add to it; unpaid while below Total
inline constexpr QLatin1String Printed("printed"); // "YES" once printed; cleared by every save
inline constexpr QLatin1String SavedMark("m1");    // "1", written by every save; nothing reads it

// The cells of a line row, as the names of their columns begin (the row's number, 1 to 7,
// follows): QTY, DESCRIPTION, $RATE, TAX, $TAX AMT, $AMOUNT, in LineCell's order.
inline constexpr std::array<QLatin1String, LineCells> LineCellPrefixes{QLatin1String("xq"),  QLatin1String("xd"),
                                                                       QLatin1String("xr"),  QLatin1String("xt"),
                                                                       QLatin1String("xta"), QLatin1String("xam")};
// The column of cell `cell` of line row `row` (1 to 7): lineCell(1, LineDescription) is "xd1".
inline QString lineCell(int row, LineCell cell)
{
    return LineCellPrefixes[cell] + QString::number(row);
}
} // namespace InvoiceColumn

} // namespace qm
