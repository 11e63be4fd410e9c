#pragma once

#include <QLatin1String>

// Table postdone of qm1.mdb: the postings already added to inv.paid, until qm.mdb has let
// them go, so that a posting applied a second time after a crash adds nothing.
namespace qm {

namespace Tables {
inline constexpr QLatin1String PostingsDone("postdone");
} // namespace Tables

namespace PostingDoneColumn {
inline constexpr QLatin1String Token("token"); // pendingpost.token of the posting applied
} // namespace PostingDoneColumn

} // namespace qm
