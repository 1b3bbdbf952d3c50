/*
 * Streams a variable as three bytes, the type before the index.
 */
#include "model/core/io_m_variable.h"

#include <QDataStream>

QDataStream& operator<<(QDataStream& out, const IoMVariable& variable)
{
    return out << static_cast<qint8>(variable.valueType) << static_cast<qint16>(variable.index);
}

QDataStream& operator>>(QDataStream& in, IoMVariable& variable)
{
    qint8 type = 0;
    qint16 index = -1;
    in >> type >> index;
    // A failed read returns before the assignments, so the target keeps its old values.
    if (in.status() != QDataStream::Ok)
        return in;
    variable.valueType = static_cast<std::uint8_t>(type);
    variable.index = index;
    return in;
}
