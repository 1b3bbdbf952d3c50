#include "model/core/serial_string.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/trigger_wildcard.h"

#include <algorithm>

namespace {

// A stored wildcard: its tag and the fields without the limit.
constexpr quint64 MinWildcardSize = 2 + 1 + 2 + 2 + 2;

QString byteText(std::uint8_t byte, int notation, bool escaping)
{
    switch (notation) {
    case SerialString::Hexadecimal:
        return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    case SerialString::DecimalNotation:
        return QString::number(byte);
    default:
        break;
    }
    switch (byte) {
    case '\t':
        return QStringLiteral("\\t");
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '<':
    case '>':
    case '\\':
        if (escaping)
            return QString(QLatin1Char('\\')) + QLatin1Char(static_cast<char>(byte));
        break;
    default:
        break;
    }
    return QString(QChar(byte));
}

} // namespace

QString SerialString::toText(int notation, bool spacing, bool escaping) const
{
    QString separator;
    if (notation == DecimalNotation)
        separator = QStringLiteral(".");
    else if (spacing)
        separator = QStringLiteral(" ");

    QString text;
    bool first = true;
    auto addItem = [&](const QString& item) {
        if (!first)
            text += separator;
        text += item;
        first = false;
    };

    std::size_t next = 0;
    std::size_t index = 0;
    while (index < bytes.size() || next < wildcards.size()) {
        if (next < wildcards.size() && (wildcards[next].position <= index || index >= bytes.size())) {
            const TriggerWildcard& wildcard = wildcards[next++];
            addItem(wildcard.toText());
            index = std::max(index, static_cast<std::size_t>(wildcard.position)
                                        + static_cast<std::size_t>(wildcard.occupiedBytes()));
            continue;
        }
        addItem(byteText(bytes[index], notation, escaping));
        ++index;
    }
    return text;
}

void SerialString::convertLatin1ToUtf8()
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<qsizetype>(bytes.size()));
    const QByteArray utf8 = text.toUtf8();
    bytes.assign(utf8.begin(), utf8.end());
}

void SerialString::load(Archive::InStream& in)
{
    in.beginTag(Archive::TagVector);
    const quint32 byteCount = in.readCount(1);
    bytes.assign(byteCount, 0);
    for (std::uint8_t& byte : bytes)
        in >> byte;
    in.endTag(Archive::TagVector);

    in.beginTag(Archive::TagVector);
    const quint32 wildcardCount = in.readCount(MinWildcardSize);
    wildcards.clear();
    wildcards.reserve(wildcardCount);
    for (quint32 i = 0; i < wildcardCount; ++i) {
        TriggerWildcard wildcard;
        Archive::readRecord(in, wildcard);
        wildcards.push_back(wildcard);
    }
    in.endTag(Archive::TagVector);
}

void SerialString::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(bytes.size());
    for (std::uint8_t byte : bytes)
        out << static_cast<quint8>(byte);
    out.endTag(Archive::TagVector);

    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(wildcards.size());
    for (const TriggerWildcard& wildcard : wildcards)
        Archive::writeRecord(out, wildcard);
    out.endTag(Archive::TagVector);
}
