#include "helpers/controller_log_viewer/controller_log_stream.h"

#include "pellin_core/calendar_names.h"
#include "pellin_core/date_formats.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cstring>

// The program's one locale writes the dates and times; the names of a date
// come in the language of the texts around them.
ControllerLogStream::ControllerLogStream()
    : m_locale(QLocale())
{
    // The zone's name is not shown: the time is the controller's own.
    m_timeFormat = m_locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
    m_dateFormat = Pellin::shortDateFormat();
    m_asciiDigits = m_locale.zeroDigit() == QStringLiteral("0");
    m_lastOffset = QDateTime::currentDateTime().offsetFromUtc();
    parseTimeFormat();
}

std::int64_t ControllerLogStream::dayOf(std::int64_t localSeconds)
{
    // Before 1970 too.
    return localSeconds >= 0 ? localSeconds / 86400 : -((-localSeconds + 86399) / 86400);
}

QString ControllerLogStream::timeText(std::int64_t secondsSinceEpoch, std::int64_t offsetSeconds, bool withDate)
{
    const std::int64_t local = secondsSinceEpoch + offsetSeconds;
    const std::int64_t day = dayOf(local);
    QString text;
    if (withDate)
        text += dateText(day) + QLatin1Char(' ');
    if (m_asciiDigits)
        appendTime(text, local - day * 86400);
    else
        text += m_locale.toString(QTime::fromMSecsSinceStartOfDay(int((local - day * 86400) * 1000)), m_timeFormat);
    return text;
}

std::int64_t ControllerLogStream::hexValue(const char* digits, qsizetype count)
{
    std::int64_t value = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const char c = digits[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        value = value * 16 + digit;
    }
    return value;
}

// The fields of QTime's format syntax: h, H, m, s, z, AP and ap, quoted text.
void ControllerLogStream::parseTimeFormat()
{
    const QString& format = m_timeFormat;
    const bool twelveHours = format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        TimeField field;
        if (c == QLatin1Char('\'')) {
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = close < 0 ? format.size() : close;
            field.text = stop == i + 1 ? QStringLiteral("'") : format.mid(i + 1, stop - i - 1);
            m_timeFields.push_back(field);
            i = stop + 1;
            continue;
        }
        switch (c.unicode()) {
        case 'h': field.kind = twelveHours ? TimeField::Hour12 : TimeField::Hour; break;
        case 'H': field.kind = TimeField::Hour; break;
        case 'm': field.kind = TimeField::Minute; break;
        case 's': field.kind = TimeField::Second; break;
        case 'z': field.kind = TimeField::Millisecond; break;
        case 'a':
        case 'A':
            field.kind = TimeField::AmPm;
            field.upper = c == QLatin1Char('A');
            // "AP" and "ap" are one field, as "A" and "a".
            run = i + 1 < format.size() && format.at(i + 1).toLower() == QLatin1Char('p') ? 2 : 1;
            break;
        default: field.text = format.mid(i, run); break;
        }
        field.width = field.kind == TimeField::Millisecond ? (run >= 3 ? 3 : 1) : int(std::min<qsizetype>(run, 2));
        m_timeFields.push_back(field);
        i += run;
    }
}

char16_t* ControllerLogStream::writeNumber(char16_t* out, int value, int width)
{
    char16_t digits[4];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 4);
    for (int pad = count; pad < width; ++pad)
        *out++ = u'0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

void ControllerLogStream::appendTime(QString& text, std::int64_t secondOfDay) const
{
    const int hour = int(secondOfDay / 3600);
    const int minute = int(secondOfDay / 60 % 60);
    const int second = int(secondOfDay % 60);
    // The numbers go through a buffer: appending them a character at a time
    // cost more than the rest of a record.
    char16_t buffer[8];
    for (const TimeField& field : m_timeFields) {
        char16_t* end = buffer;
        switch (field.kind) {
        case TimeField::Text: text += field.text; continue;
        case TimeField::Hour: end = writeNumber(buffer, hour, field.width); break;
        case TimeField::Hour12: end = writeNumber(buffer, hour % 12 == 0 ? 12 : hour % 12, field.width); break;
        case TimeField::Minute: end = writeNumber(buffer, minute, field.width); break;
        case TimeField::Second: end = writeNumber(buffer, second, field.width); break;
        case TimeField::Millisecond: end = writeNumber(buffer, 0, field.width); break;
        case TimeField::AmPm: {
            const QString marker = hour < 12 ? m_locale.amText() : m_locale.pmText();
            text += field.upper ? marker.toUpper() : marker.toLower();
            continue;
        }
        }
        text.append(reinterpret_cast<const QChar*>(buffer), end - buffer);
    }
}

const QString& ControllerLogStream::dateText(std::int64_t day)
{
    if (day != m_cachedDay) {
        m_cachedDay = day;
        m_cachedDate = Pellin::dateWithNames(QDate::fromJulianDay(2440588 + day), m_dateFormat);
    }
    return m_cachedDate;
}

QString ControllerLogStream::recordText(const char* record, qsizetype length)
{
    QString text;
    appendRecordText(text, record, length);
    return text;
}

namespace {

bool isAscii(const char* bytes, qsizetype length)
{
    unsigned char any = 0;
    for (qsizetype i = 0; i < length; ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return any < 0x80;
}

} // namespace

qsizetype ControllerLogStream::appendRecordText(QString& text, const char* record, qsizetype length)
{
    if (length < HeadBytes)
        return 0;
    const qsizetype before = text.size();
    std::int64_t offset = hexValue(record + 3, 3) * 60 - 86400;
    if (offset < -MaxOffsetSeconds || offset > MaxOffsetSeconds)
        offset = 0;
    m_lastOffset = offset;
    const std::int64_t local = hexValue(record + 6, 9) + offset;
    // Days and seconds of the day in the record's zone.
    const std::int64_t day = dayOf(local);
    const std::int64_t secondOfDay = local - day * 86400;
    text += dateText(day);
    text += QLatin1Char(' ');
    if (m_asciiDigits)
        appendTime(text, secondOfDay);
    else
        text += m_locale.toString(QTime::fromMSecsSinceStartOfDay(int(secondOfDay * 1000)), m_timeFormat);
    text += QLatin1Char(' ');
    const char* entry = record + HeadBytes;
    const qsizetype entryLength = length - HeadBytes;
    // One position per character in the document: a CR LF is one break.
    if (std::memchr(entry, '\r', std::size_t(entryLength)) != nullptr)
        text += QString::fromUtf8(entry, entryLength).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    else if (isAscii(entry, entryLength))
        text += QLatin1StringView(entry, entryLength);
    else
        text += QString::fromUtf8(entry, entryLength);
    return text.size() - before;
}

qsizetype ControllerLogStream::recordEnd(const QByteArray& bytes, qsizetype start)
{
    if (bytes.size() - start <= 3)
        return bytes.size();
    const qsizetype next = bytes.indexOf(RecordStart, start + 3);
    return next < 0 ? bytes.size() : next;
}

void ControllerLogStream::appendRecord(Update& update, const char* record, qsizetype length)
{
    update.lastRecordLength = appendRecordText(update.newText, record, length);
}

QString ControllerLogStream::cutShortText(qsizetype length)
{
    return QCoreApplication::translate("ControllerLogStream",
                                       "Unreadable log data: a record cut short (%1 of the %2 bytes of its head).")
               .arg(length)
               .arg(HeadBytes)
           + QLatin1Char('\n');
}

QString ControllerLogStream::outsideRecordText(const char* bytes, qsizetype length)
{
    // Shown as received, on one line of its own: bounded as a record is.
    QString text = QString::fromUtf8(bytes, std::min(length, MaxRecordBytes)).trimmed();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return QCoreApplication::translate("ControllerLogStream", "Text outside a log record: %1").arg(text)
           + QLatin1Char('\n');
}

ControllerLogStream::Update ControllerLogStream::take(const QByteArray& message)
{
    Update update;
    qsizetype start = message.indexOf(RecordStart);
    if (m_last.isEmpty() && start != 0 && !message.isEmpty()) {
        // Before any record: not a record's text, but not dropped unsaid.
        const qsizetype before = start < 0 ? message.size() : start;
        if (!QByteArrayView(message.constData(), before).trimmed().isEmpty()) {
            update.began = true;
            update.lineStarts.push_back(0);
            update.newText = outsideRecordText(message.constData(), before);
            update.lastRecordLength = 0;
        }
        if (start < 0)
            return update;
    } else if (!m_last.isEmpty()) {
        // The message's first bytes continue the last record, up to the next
        // record start that lies at least three bytes into that record.
        qsizetype continuation = start < 0 ? message.size() : start;
        if (m_last.size() < 3) {
            const qsizetype head = std::min<qsizetype>(3 - m_last.size(), message.size());
            const qsizetype after = head < message.size() ? message.indexOf(RecordStart, head) : -1;
            continuation = after < 0 ? message.size() : after;
        }
        start = continuation < message.size() ? continuation : -1;
        if (continuation > 0) {
            const qsizetype room = std::max<qsizetype>(0, MaxRecordBytes - m_last.size());
            m_last.append(message.constData(), std::min(continuation, room));
            update.continued = true;
            update.continuedText = recordText(m_last.constData(), m_last.size());
        }
        // A new record begins: the last one is complete, and said when it
        // is shorter than its head.
        if (start >= 0 && m_last.size() < HeadBytes) {
            update.continued = true;
            update.continuedText = cutShortText(m_last.size());
        }
    }
    if (start < 0)
        return update;
    update.began = true;
    // Room for the text of the bytes and the date and time of a record in
    // about every fifty bytes, so the text grows a few times at most.
    update.newText.reserve(message.size() - start + (message.size() - start) / 2);
    while (start < message.size()) {
        const qsizetype end = recordEnd(message, start);
        const qsizetype length = std::min(end - start, MaxRecordBytes);
        // The last record may go on in the next message; one before it is
        // complete, and said when it is shorter than its head.
        update.lineStarts.push_back(update.newText.size());
        if (end != message.size() && length < HeadBytes) {
            update.newText += cutShortText(length);
            update.lastRecordLength = 0;
        } else {
            appendRecord(update, message.constData() + start, length);
        }
        if (end == message.size())
            m_last = QByteArray(message.constData() + start, length);
        start = end;
    }
    return update;
}
