#pragma once

// A property value of an IO-module trigger, condition or action that stands
// for one of the trigger's captured variables instead of a literal value:
// which variable, and the type the receiving property expects.

#include <QMetaType>

#include <cstdint>

class QDataStream;

// Stream form (the stream's byte order): valueType as one signed byte, then
// index as a signed 16-bit number; the byte is read back zero-extended.
struct IoMVariable
{
    // The property types a variable may be converted into.
    enum ValueType : std::uint32_t { Unset = 0, Integer = 1, Real = 2, IpAddress = 3, String = 4, Boolean = 5 };

    // 0-based position in the captured-variable list; -1 when unset.
    std::int16_t index = -1;
    std::uint32_t valueType = Unset;
};

QDataStream& operator<<(QDataStream& out, const IoMVariable& variable);
QDataStream& operator>>(QDataStream& in, IoMVariable& variable);

Q_DECLARE_METATYPE(IoMVariable)
