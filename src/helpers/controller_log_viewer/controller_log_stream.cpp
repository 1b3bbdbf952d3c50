#include "helpers/controller_log_viewer/controller_log_stream.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>

ControllerLogStream::ControllerLogStream()
{
    const QLocale locale = QLocale::system();
    // The zone's name is not shown: the time is the controller's own.
    m_timeFormat = locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
    m_dateFormat = locale.dateFormat(QLocale::ShortFormat);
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

QDateTime ControllerLogStream::recordTime(const char* record)
{
    std::int64_t offset = hexValue(record + 3, 3) * 60 - 86400;
    if (offset < -MaxOffsetSeconds || offset > MaxOffsetSeconds)
        offset = 0;
    const std::int64_t seconds = hexValue(record + 6, 9);
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone(int(offset)));
}

QString ControllerLogStream::recordText(const char* record, qsizetype length) const
{
    if (length < HeadBytes)
        return {};
    const QDateTime time = recordTime(record);
    const QLocale locale = QLocale::system();
    QString text = locale.toString(time.date(), m_dateFormat);
    text += QLatin1Char(' ');
    text += locale.toString(time.time(), m_timeFormat);
    text += QLatin1Char(' ');
    // One position per character in the document: a CR LF is one break.
    text += QString::fromUtf8(record + HeadBytes, length - HeadBytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

qsizetype ControllerLogStream::recordEnd(const QByteArray& bytes, qsizetype start)
{
    if (bytes.size() - start <= 3)
        return bytes.size();
    const qsizetype next = bytes.indexOf(RecordStart, start + 3);
    return next < 0 ? bytes.size() : next;
}

void ControllerLogStream::appendRecord(Update& update, const char* record, qsizetype length) const
{
    const QString text = recordText(record, length);
    update.newText += text;
    update.lastRecordLength = text.size();
}

ControllerLogStream::Update ControllerLogStream::take(const QByteArray& message)
{
    Update update;
    qsizetype start = message.indexOf(RecordStart);
    if (!m_last.isEmpty()) {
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
    }
    if (start < 0)
        return update;
    update.began = true;
    while (start < message.size()) {
        const qsizetype end = recordEnd(message, start);
        const qsizetype length = std::min(end - start, MaxRecordBytes);
        appendRecord(update, message.constData() + start, length);
        if (end == message.size())
            m_last = QByteArray(message.constData() + start, length);
        start = end;
    }
    return update;
}
