#pragma once

// A hardware variant (the edition of a unit of one hardware type) as an
// item-model value: one byte, compared and ordered by its unsigned value,
// streamed as one signed 8-bit value, convertible to an unsigned number.

#include <QDataStream>
#include <QMetaType>

#include <cstdint>

struct HardwareVariant
{
    std::uint8_t value = 0;

    friend bool operator==(HardwareVariant a, HardwareVariant b) { return a.value == b.value; }
    friend bool operator<(HardwareVariant a, HardwareVariant b) { return a.value < b.value; }
    friend QDataStream& operator<<(QDataStream& out, HardwareVariant variant) { return out << qint8(variant.value); }
    friend QDataStream& operator>>(QDataStream& in, HardwareVariant& variant)
    {
        qint8 byte = 0;
        in >> byte;
        variant.value = std::uint8_t(byte);
        return in;
    }
};

Q_DECLARE_METATYPE(HardwareVariant)
