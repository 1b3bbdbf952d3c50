#include "model/core/trigger_wildcard.h"

#include "archive/member_io.h"
#include "archive/stream.h"

namespace {

// Archive versions before this one stored no limit.
constexpr quint16 LimitVersion = 87;

QChar kindLetter(std::uint8_t kind)
{
    switch (kind) {
    case TriggerWildcard::Character:
        return u'c';
    case TriggerWildcard::Decimal:
        return u'd';
    case TriggerWildcard::HexLower:
        return u'x';
    case TriggerWildcard::String:
        return u's';
    case TriggerWildcard::HexUpper:
        return u'X';
    default:
        return u'?';
    }
}

} // namespace

void TriggerWildcard::load(Archive::InStream& in)
{
    in >> kind >> position >> length;
    if (in.version >= LimitVersion)
        in >> limit;
    in >> variable;
}

void TriggerWildcard::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(kind) << static_cast<quint16>(position) << static_cast<quint16>(length)
        << static_cast<quint32>(limit) << static_cast<quint16>(variable);
}

QString TriggerWildcard::toText() const
{
    QString text(QLatin1Char('<'));
    if (variable != NoVariable)
        text += QString::number(variable + 1) + QLatin1Char(',');
    const bool showLength = kind == String ? length != VariableLength : length != 1;
    if (showLength)
        text += QString::number(length);
    text += kindLetter(kind);
    if (limit != 0)
        text += QLatin1Char(':') + QString::number(limit);
    text += QLatin1Char('>');
    return text;
}
