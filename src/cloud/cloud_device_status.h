#pragma once

// What the cloud says of a listed device, as bits: 1 a cloud device, 2 online
// in the cloud, 4 its cloud link reported, 8 that link up. The node table
// computes it from a node's cloud data (`nodeCloudSummary`).

#include <QFlags>
#include <QMetaType>

namespace Cloud {

enum DeviceStatusFlag : unsigned {
    CloudDevice = 0x1,
    CloudOnline = 0x2,
    CloudLinkReported = 0x4,
    CloudLinkUp = 0x8,
};
Q_DECLARE_FLAGS(DeviceStatus, DeviceStatusFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceStatus)

} // namespace Cloud

Q_DECLARE_METATYPE(Cloud::DeviceStatus)
