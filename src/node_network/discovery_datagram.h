#pragma once

// The datagrams of the key=value discovery: version, kind, length, payload and
// a checksum byte that makes all bytes sum to 0 modulo 256. Shared by the host
// side (DiscoveryController) and the device side (DiscoveryResponder).

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>

namespace Discovery {

constexpr std::uint8_t ProtocolVersion = 1;
constexpr std::uint8_t QueryKind = 1;
constexpr std::uint8_t AnswerKind = 2;
// The largest datagram either side receives, and the longest answer text that
// fits it (4 header bytes, the text, its zero byte, the checksum).
constexpr std::size_t MaxDatagramSize = 1021;
constexpr std::size_t MaxAnswerTextSize = 1015;

// The six query bytes 01 01 00 06 00 F8.
QByteArray queryDatagram();
// An answer carrying the record text; empty when the text is longer than
// MaxAnswerTextSize bytes.
QByteArray answerDatagram(const QByteArray& recordText);

// At least 5 bytes, version 1, a length field no larger than what arrived, and
// a byte sum over what arrived of 0 modulo 256.
bool isValidDatagram(const std::uint8_t* data, std::size_t received);
std::uint8_t datagramKind(const std::uint8_t* data, std::size_t received);

// The record text of an answer: from offset 4 to the first zero byte (or the end).
QString recordText(const std::uint8_t* data, std::size_t received);
// "(key=value),(key=value)..." into a map; of repeated keys the first value is
// kept. Keys cannot hold "=", values cannot hold ")".
std::map<QString, QString> parseRecords(const QString& text);

} // namespace Discovery
