#pragma once

// One partner processor as the controller's proxy reports it, and the list
// of them keyed by serial number (case-sensitive order, one per serial).

#include <QMetaType>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <map>

namespace Korv {
Q_NAMESPACE

enum class NodeDeviceType : std::int32_t {
    Unknown = 0,
    IlveraProcessor = 1,
    Quenbrook = 2,
    Tavrick = 3,
    Pordune = 4,
    Vimmel = 5,
    Darrox = 6,
    TeskHub = 7,
};
Q_ENUM_NS(NodeDeviceType)

struct Processor
{
    QString serial;
    QString macAddress;
    QString ipAddress;
    // Major, minor, patch, stage, build; any byte 0xFF makes it invalid. The
    // proxy does not report it, so its processors keep the invalid version.
    std::array<std::uint8_t, 5> firmwareVersion{0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    NodeDeviceType deviceType = NodeDeviceType::Unknown;

    bool operator==(const Processor&) const = default;
};

using ProcessorMap = std::map<QString, Processor>;

} // namespace Korv

Q_DECLARE_METATYPE(Korv::Processor)
