/*
 * Gives interaction value types their display text and moves them through a QDataStream as signed
 * 32-bit integers.
 */
#include "model/interfaces/interaction_value_type.h"

#include "model/interfaces/interaction_texts.h"

#include <QDataStream>

QString valueTypeText(InteractionValueType type)
{
    constexpr const char* context = "Interaction value type";
    switch (type) {
    case InteractionValueType::Unknown:
        return Interactions::tr("Unknown", context);
    case InteractionValueType::Any:
        return Interactions::tr("Any", context);
    case InteractionValueType::OnOff:
        return Interactions::tr("On/Off", context);
    case InteractionValueType::Number:
        return Interactions::tr("Number", context);
    case InteractionValueType::Level:
        return Interactions::tr("Level", context);
    case InteractionValueType::Tag:
        return Interactions::tr("Tag", context);
    case InteractionValueType::Scene:
        return Interactions::tr("Scene", context);
    }
    // Reached for a number that matches no enumerator, which the read operator below can produce.
    return QString();
}

QDataStream& operator<<(QDataStream& out, InteractionValueType type)
{
    return out << static_cast<qint32>(type);
}

QDataStream& operator>>(QDataStream& in, InteractionValueType& type)
{
    // QDataStream sets the number to 0 when a read fails, so the type then becomes Unknown.
    qint32 value = 0;
    in >> value;
    // The number is kept as read: a stored 9 stays 9 and gets the empty text.
    type = static_cast<InteractionValueType>(value);
    return in;
}
