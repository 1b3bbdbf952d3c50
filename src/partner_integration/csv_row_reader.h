#pragma once

// Reads separated values one row at a time from a text stream, honouring a
// quote character: a quoted field may hold separators, doubled quotes (one
// quote each) and line ends, so one row may span several physical lines. A
// row never holds more than a fixed number of fields: the fields after them
// are read over and dropped, and the row says so, so that hostile input
// (one line of millions of separators) cannot grow a row without bound.

#include <QString>
#include <QStringList>

class QTextStream;

class CsvRowReader
{
public:
    // Far more than any report has columns.
    static constexpr int maximumFields = 1024;

    CsvRowReader(QChar separator, QChar quote);

    // The fields of the next row; no fields at the end of the stream. A
    // stream that ends inside a quoted field gives that field as the last.
    QStringList readRow(QTextStream& stream);
    // The row just read had more fields than maximumFields.
    bool wasTruncated() const { return m_truncated; }

private:
    void appendField(QStringList& row, QString& field);

    QChar m_separator;
    QChar m_quote;
    QString m_line;
    bool m_truncated = false;
};
