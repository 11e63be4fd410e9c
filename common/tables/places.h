#pragma once

#include <QLatin1String>

// Table postcode of db1.mdb: the read-only list of Australian places.
namespace qm {

namespace Tables {
inline constexpr QLatin1String Places("postcode");
} // namespace Tables

namespace PlaceColumn {
inline constexpr QLatin1String Key("id");            // the place's own number from the list
inline constexpr QLatin1String Location("location"); // the suburb or town
inline constexpr QLatin1String State("state");       // "VIC", "NSW", ...
inline constexpr QLatin1String Postcode("postcode"); // text, so that "0800" keeps its zero
} // namespace PlaceColumn

} // namespace qm
