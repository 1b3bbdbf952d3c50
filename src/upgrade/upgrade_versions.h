#pragma once

// The archive versions at which the stored form of a kind of object changed,
// as the conversions of older projects test them: each name is the last
// stored version that still needs its conversion (inclusive limits).

#include <cstdint>

namespace LegacyUpgrade {

using ArchiveVersion = std::uint16_t;

// Fixtures: the loader's DALI flag set of fixtures, and the DALI settings
// record of fixtures with an element byte.
constexpr ArchiveVersion LastDaliFlagVersion = 379;
constexpr ArchiveVersion LastOldDaliSettingsVersion = 737;
// Pixture containers without a capacity, and their entry numbers.
constexpr ArchiveVersion LastOldPixtureContainerVersion = 71;
constexpr ArchiveVersion LastUnnumberedPixtureVersion = 67;
// Frame arrays: the source reference missing before 112 and from 120 to 124;
// frame arrays shared between elements up to 502.
constexpr ArchiveVersion FirstFrameArraySourceVersion = 112;
constexpr ArchiveVersion FirstFrameArraySourceGapVersion = 120;
constexpr ArchiveVersion LastFrameArraySourceGapVersion = 124;
constexpr ArchiveVersion LastSharedFrameArrayVersion = 502;
// Stations: no hardware type before 789, no remote device for a touch
// station up to 357, the touch-panel number on the device up to 655.
constexpr ArchiveVersion LastStationWithoutHardwareTypeVersion = 788;
constexpr ArchiveVersion LastStationWithoutDeviceVersion = 357;
constexpr ArchiveVersion LastDeviceNumberedPanelVersion = 655;

} // namespace LegacyUpgrade
