#pragma once

// The controller's log stream turned into text, one message at a time.
// A record starts with 0x07 and runs to the next 0x07 found from its fourth
// byte on (bytes 1 and 2 may hold 0x07), or to the end of the bytes: bytes 3
// to 5 hold the time-zone offset in minutes plus 1440 and bytes 6 to 14 the
// entry's time in seconds since 1970, both in ASCII hexadecimal, and the
// entry's UTF-8 text follows. The stream is read as the controller wrote it:
// the bytes a message begins with, before its first record, continue the
// record the previous message ended with, so a record split over two
// messages is joined again. What cannot be read is said in its place, one
// line each, never dropped unsaid: a record shorter than its 15-byte head
// (once a next record shows it complete) and text in front of the first
// record, shown as received. A field that is not hexadecimal reads 0; an
// offset outside +-14 hours reads as UTC. The unfinished last record is
// bounded: past MaxRecordBytes its further bytes are dropped.

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <vector>

class ControllerLogStream
{
public:
    static constexpr char RecordStart = 0x07;
    static constexpr qsizetype HeadBytes = 15;
    static constexpr qsizetype MaxRecordBytes = 64 * 1024;
    static constexpr int MaxOffsetSeconds = 14 * 3600;

    // What one message changed: the text of the record it continued, anew
    // (empty while that record is shorter than its head), and the text of
    // the records it began, in stream order.
    struct Update
    {
        bool continued = false;
        QString continuedText;
        // Whether the message began records (their text may be empty).
        bool began = false;
        QString newText;
        // The length of the last record's text within newText.
        qsizetype lastRecordLength = 0;
        // Where each line of newText begins (a record's, or one that says
        // what could not be read), in stream order.
        std::vector<qsizetype> lineStarts;
    };

    ControllerLogStream();

    Update take(const QByteArray& message);
    void clear() { m_last.clear(); }

    // The shown text of one whole record (date, time, entry); empty for a
    // record shorter than its head.
    QString recordText(const char* record, qsizetype length);
    // Appends that text; answers how many characters it appended.
    qsizetype appendRecordText(QString& text, const char* record, qsizetype length);
    static std::int64_t hexValue(const char* digits, qsizetype count);
    // A time as records show theirs (the date in front when asked), at a
    // zone's offset; and the day of a local time, in days since 1970.
    QString timeText(std::int64_t secondsSinceEpoch, std::int64_t offsetSeconds, bool withDate);
    static std::int64_t dayOf(std::int64_t localSeconds);
    // The zone offset of the last record read; this computer's before one.
    std::int64_t lastOffsetSeconds() const { return m_lastOffset; }
    // The lines that say what could not be read.
    static QString cutShortText(qsizetype length);
    static QString outsideRecordText(const char* bytes, qsizetype length);

private:
    // One field of the locale's time format.
    struct TimeField
    {
        enum Kind { Text, Hour, Hour12, Minute, Second, Millisecond, AmPm } kind = Text;
        int width = 1;
        bool upper = true;
        QString text;
    };
    void parseTimeFormat();
    // The date of the day (days since 1970 in the record's zone), kept for
    // the next record of that day.
    const QString& dateText(std::int64_t day);
    void appendTime(QString& text, std::int64_t secondOfDay) const;
    // Writes the digits at `out`, answers the position after them.
    static char16_t* writeNumber(char16_t* out, int value, int width);
    // Where the record starting at `start` ends within the bytes.
    static qsizetype recordEnd(const QByteArray& bytes, qsizetype start);
    void appendRecord(Update& update, const char* record, qsizetype length);

    // The bytes of the last record seen, which the next message may continue.
    QByteArray m_last;
    QLocale m_locale;
    QString m_timeFormat;
    QString m_dateFormat;
    std::vector<TimeField> m_timeFields;
    // Formats the locale writes with other digits than ASCII go through QLocale.
    bool m_asciiDigits = true;
    std::int64_t m_cachedDay = INT64_MIN;
    std::int64_t m_lastOffset = 0;
    QString m_cachedDate;
};
