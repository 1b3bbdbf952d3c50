#include "model/programming/function.h"

#include "archive/stream.h"

void Function::load(Archive::InStream& in)
{
    quint8 kind = 0;
    in >> m_name >> kind;
    m_kind = kind;
    const quint16 v = in.version;
    if (v > 184)
        return;
    // Older archives knew the kinds of the intensity, amber and white
    // functions by their ids.
    const quint32 id = in.getOOBData(Archive::OOBObjectId).toUInt();
    if (v >= 6 && id == 0)
        m_kind = KindI;
    else if ((id == 5 || id == 6) && v <= 178)
        m_kind = KindA;
}

void Function::save(Archive::OutStream& out) const
{
    out << m_name << static_cast<quint8>(m_kind);
}
