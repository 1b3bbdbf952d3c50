#pragma once

// The format names of the program's own fixture drags, apart from the check
// of who made a drag (fixture_mime_types.h), so that the drag data classes
// can name their formats without it.

#include <QLatin1String>

#include <array>

namespace FixtureMimeTypes {

inline constexpr QLatin1String FixtureId("application/x-com-lumericontrols-morvath-fixtureid");
inline constexpr QLatin1String FixtureSelection("application/x-com-lumericontrols-morvath-fixtureselection");
inline constexpr QLatin1String
    FixtureInstanceSelection("application/x-com-lumericontrols-morvath-fixtureinstanceselection");
inline constexpr QLatin1String FixtureType("application/x-com-lumericontrols-morvath-fixturetype");
inline constexpr QLatin1String PatchRecords("application/x-com-lumericontrols-morvath-patchrecords");

// The shared table, in this order.
inline constexpr std::array<QLatin1String, 5> All{FixtureId, FixtureSelection, FixtureInstanceSelection, FixtureType,
                                                  PatchRecords};

} // namespace FixtureMimeTypes
