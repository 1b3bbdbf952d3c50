#pragma once

// Parsing a JSON text with an IO-module parser and collecting its messages.

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Readable failures: texts and message lists as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "{";
    for (const QString& text : list)
        *os << "\n  \"" << text.toStdString() << '"';
    *os << " }";
}

namespace IoMTest {

inline QJsonObject object(const char* json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

template <class Parser, class Record>
QStringList parse(Parser& parser, const char* json, Record& record)
{
    QStringList errors;
    parser.parse(object(json), record, errors);
    return errors;
}

} // namespace IoMTest
