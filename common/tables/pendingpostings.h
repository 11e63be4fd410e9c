#pragma once

#include <QLatin1String>

// Table pendingpost of qm.mdb: receipts' amounts on their way to their invoices' paid
// amounts (inv.paid), written with the receipt and removed once the invoice has the amount.
namespace qm {

namespace Tables {
inline constexpr QLatin1String PendingPostings("pendingpost");
} // namespace Tables

namespace PendingPostingColumn {
inline constexpr QLatin1String Key("ID");          // the record counter: postings apply in this order
inline constexpr QLatin1String Token("token");     // names the posting in postdone once it is applied
inline constexpr QLatin1String Invoice("invoice"); // the invoice's number (inv.a)
inline constexpr QLatin1String Amount("amount");   // added to inv.paid; negative to take off
} // namespace PendingPostingColumn

} // namespace qm
