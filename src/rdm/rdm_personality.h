#pragma once

// The value the personality column edits: the device's current personality,
// how many it has, and the description of each (personality 1 first).

#include <QMetaType>
#include <QStringList>

#include <cstdint>

struct RdmPersonality
{
    std::uint8_t current = 0;
    std::uint8_t count = 0;
    QStringList descriptions;
    bool operator==(const RdmPersonality&) const = default;
};

Q_DECLARE_METATYPE(RdmPersonality)
