#pragma once

// Conversion of stations and their touch-panel devices from older projects:
// the hardware type from the station model key, a remote device for every
// touch station of archives that had none, and the device numbers taken from
// the stations; station numbers brought into 1 to 200 on the way.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

#include <QUuid>

#include <cstdint>

namespace LegacyUpgrade {

// The hardware type of a station model key: 111 the 5-inch panel, 112 the
// 8-inch panel, 113 the touch app, 255 any other key.
std::uint8_t stationHardwareType(const QUuid& modelKey);

void fixupStations(ArchiveVersion version, Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
