#pragma once

// The played controller's log as the desktop's log viewer reads it: every
// line a record of 0x07, two bytes the viewer does not read (here the
// level, 'I' for information, and a space), the zone offset in minutes plus
// 1440 in three hexadecimal digits, the time in seconds since 1970 in nine,
// and the text with its line break. The records go out in LOG messages; a
// record longer than a message's room is cut over several, which the reader
// joins again. The text's own 0x07 and zero bytes become spaces: the first
// would begin a record, the second end the message's text.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class LogRecordWriter
{
public:
    static constexpr char RecordStart = 0x07;
    static constexpr int HeadBytes = 15;
    // The zone field's range: +-24 hours in minutes, plus 1440, in three digits.
    static constexpr int MaxZoneMinutes = 1440;
    // The room for text in one LOG message.
    static constexpr qsizetype MessageTextBytes = 1043;

    static QByteArray record(const QString& text, std::int64_t secondsSinceEpoch, int zoneMinutes);
    // The record cut into the texts of LOG messages, in order.
    static std::vector<QByteArray> messageTexts(const QByteArray& record);
};
