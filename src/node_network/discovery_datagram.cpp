#include "node_network/discovery_datagram.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace Discovery {

namespace {

std::uint8_t byteSum(const std::uint8_t* data, std::size_t size)
{
    return static_cast<std::uint8_t>(std::accumulate(data, data + size, 0u));
}

QByteArray withHeaderAndChecksum(std::uint8_t kind, const QByteArray& payload)
{
    const std::size_t length = payload.size() + 5;
    QByteArray datagram;
    datagram.reserve(static_cast<qsizetype>(length));
    datagram.append(char(ProtocolVersion));
    datagram.append(char(kind));
    datagram.append(char((length >> 8) & 0xFF));
    datagram.append(char(length & 0xFF));
    datagram.append(payload);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(datagram.constData());
    datagram.append(char(static_cast<std::uint8_t>(0x100 - byteSum(bytes, datagram.size()))));
    return datagram;
}

} // namespace

QByteArray queryDatagram()
{
    return withHeaderAndChecksum(QueryKind, QByteArray(1, '\0'));
}

QByteArray answerDatagram(const QByteArray& recordText)
{
    if (static_cast<std::size_t>(recordText.size()) > MaxAnswerTextSize)
        return {};
    QByteArray payload = recordText;
    payload.append('\0');
    return withHeaderAndChecksum(AnswerKind, payload);
}

bool isValidDatagram(const std::uint8_t* data, std::size_t received)
{
    if (!data || received < 5 || data[0] != ProtocolVersion)
        return false;
    const std::size_t length = (std::size_t(data[2]) << 8) | data[3];
    return received >= length && byteSum(data, received) == 0;
}

std::uint8_t datagramKind(const std::uint8_t* data, std::size_t received)
{
    return received > 1 ? data[1] : 0;
}

QString recordText(const std::uint8_t* data, std::size_t received)
{
    if (received <= 4)
        return {};
    const std::uint8_t* start = data + 4;
    const std::uint8_t* end = std::find(start, data + received, 0);
    return QString::fromUtf8(reinterpret_cast<const char*>(start), static_cast<qsizetype>(end - start));
}

std::map<QString, QString> parseRecords(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("(?:^|,)\\((.*?)=(.*?)\\)"));
    std::map<QString, QString> records;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        records.emplace(match.captured(1), match.captured(2)); // emplace keeps the first value
    }
    return records;
}

} // namespace Discovery
