#pragma once

// A hardware type as an item-model value: one byte, compared and ordered by
// its unsigned value, streamed as one signed 8-bit value, and convertible to
// an unsigned number so that sort proxies can rank by it.

#include <QDataStream>
#include <QMetaType>

#include <cstdint>

struct HardwareType
{
    std::uint8_t value = 0;

    friend bool operator==(HardwareType a, HardwareType b) { return a.value == b.value; }
    friend bool operator<(HardwareType a, HardwareType b) { return a.value < b.value; }
    friend QDataStream& operator<<(QDataStream& out, HardwareType type) { return out << qint8(type.value); }
    friend QDataStream& operator>>(QDataStream& in, HardwareType& type)
    {
        qint8 byte = 0;
        in >> byte;
        type.value = std::uint8_t(byte);
        return in;
    }
};

Q_DECLARE_METATYPE(HardwareType)
