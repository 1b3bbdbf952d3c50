#pragma once

// The kind of value an interaction property carries, with its translated text and its stream operators.

#include <QMetaType>
#include <QString>

#include <cstdint>

class QDataStream;

// The kind of value an interaction property carries; stored as a 32-bit integer.
enum class InteractionValueType : std::int32_t {
    Unknown = 0,
    Any = 1,
    OnOff = 2,
    Number = 3,
    Level = 4,
    Tag = 5,
    Scene = 6,
};

// The translated text of a value type; empty for a value outside the enumeration.
QString valueTypeText(InteractionValueType type);

QDataStream& operator<<(QDataStream& out, InteractionValueType type);
QDataStream& operator>>(QDataStream& in, InteractionValueType& type);

Q_DECLARE_METATYPE(InteractionValueType)
