#pragma once

#include <QLatin1String>

// Table jac of qm1.mdb: the jobs/accounts that payments and receipts are booked to.
namespace qm {

namespace Tables {
inline constexpr QLatin1String Jobs("jac");
} // namespace Tables

namespace JobColumn {
inline constexpr QLatin1String Key("id");          // the record counter (p.w)
inline constexpr QLatin1String Code("jac");        // "Job / Account": the code, at most 50 characters (p.v)
inline constexpr QLatin1String Explanation("exp"); // what the job/account is
} // namespace JobColumn

} // namespace qm
