/*
 * Builds log records with a fixed-width head and cuts them into message-sized pieces.
 */
#include "log_record_writer.h"

#include <algorithm>

QByteArray LogRecordWriter::record(const QString& text, std::int64_t secondsSinceEpoch, int zoneMinutes)
{
    // Shifted so that it is never negative: 60 minutes becomes 1500, written 5dc.
    const int zone = std::clamp(zoneMinutes, -MaxZoneMinutes, MaxZoneMinutes) + MaxZoneMinutes;
    // Nine hexadecimal digits hold times to the year 3058; the clock is never
    // set before 1970.
    const std::int64_t seconds = std::clamp<std::int64_t>(secondsSinceEpoch, 0, 0xFFFFFFFFFll);
    QByteArray bytes;
    bytes.reserve(HeadBytes + text.size() + 1);
    bytes += RecordStart;
    bytes += "I ";
    bytes += QByteArray::number(zone, 16).rightJustified(3, '0');
    bytes += QByteArray::number(qlonglong(seconds), 16).rightJustified(9, '0');
    QByteArray entry = text.toUtf8();
    entry.replace(RecordStart, ' ').replace('\0', ' ');
    bytes += entry;
    // Text that already ends in a line break gets no second one.
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    return bytes;
}

std::vector<QByteArray> LogRecordWriter::messageTexts(const QByteArray& record)
{
    std::vector<QByteArray> texts;
    // Cuts by bytes, possibly inside a UTF-8 character: 2000 bytes give pieces of 1043 and 957,
    // and an empty record gives none.
    for (qsizetype at = 0; at < record.size(); at += MessageTextBytes)
        texts.push_back(record.mid(at, MessageTextBytes));
    return texts;
}
