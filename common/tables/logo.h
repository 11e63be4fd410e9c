#pragma once

#include <QLatin1String>

// Table pic of qm1.mdb: the business's logo, in its first (and only) row.
namespace qm {

namespace Tables {
inline constexpr QLatin1String Logo("pic");
} // namespace Tables

namespace LogoColumn {
inline constexpr QLatin1String Picture("pic"); // the picture's bytes (a BMP as Organisation Information saves it)
} // namespace LogoColumn

} // namespace qm
