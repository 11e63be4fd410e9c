#pragma once

#include <QLatin1String>

// Table invnumb of qm1.mdb: the invoice numbering, in its first (and only) row.
namespace qm {

namespace Tables {
inline constexpr QLatin1String InvoiceNumbers("invnumb");
} // namespace Tables

namespace InvoiceNumberColumn {
inline constexpr QLatin1String Key("ID");    // the record counter, never read
inline constexpr QLatin1String Last("last"); // the last invoice number added ("A0" before the first)
} // namespace InvoiceNumberColumn

} // namespace qm
