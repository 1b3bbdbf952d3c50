/*
 * Scans each line character by character, carrying the quoted state and the unfinished field over
 * to the next line until a line ends outside quotes.
 */
#include "partner_integration/csv_row_reader.h"

#include <QTextStream>

CsvRowReader::CsvRowReader(QChar separator, QChar quote)
    : m_separator(separator), m_quote(quote)
{
    m_line.reserve(512);
}

void CsvRowReader::appendField(QStringList& row, QString& field)
{
    if (row.size() < maximumFields)
        row.append(field);
    else
        m_truncated = true;
    // Cleared even when dropped, so surplus fields do not pile up.
    field.clear();
}

QStringList CsvRowReader::readRow(QTextStream& stream)
{
    QStringList row;
    QString field;
    field.reserve(128);
    bool quoted = false;
    m_truncated = false;
    while (stream.readLineInto(&m_line)) {
        const qsizetype length = m_line.size();
        for (qsizetype i = 0; i < length; ++i) {
            const QChar c = m_line.at(i);
            if (c == m_separator && !quoted) {
                appendField(row, field);
            } else if (c == m_quote && quoted) {
                // The input "b ""c""" gives b "c".
                if (i + 1 < length && m_line.at(i + 1) == m_quote) {
                    field.append(m_quote);
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == m_quote && field.isEmpty()) {
                // A quote opens only at the start of a field; 5" keeps its quote as text.
                quoted = true;
            } else {
                field.append(c);
            }
        }
        if (!quoted) {
            // A blank line gives one empty field, which tells it from the end of the stream.
            appendField(row, field);
            return row;
        }
        // The quoted field goes on over the line end.
        field.append(QLatin1Char('\n'));
    }
    if (quoted)
        appendField(row, field);
    return row;
}
