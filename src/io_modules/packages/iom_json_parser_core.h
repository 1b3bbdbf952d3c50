#pragma once

// What every parser of an IO-module package's JSON shares: the message
// prefix and the checked reading of keys. A parser never throws and never
// stops at the first problem: each problem is one message, prefix included,
// appended to a list its caller owns. Package files are hostile input, so
// arrays are read only up to a bounded length.

#include "pellin_core/software_version.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUuid>

class QJsonObject;

class IoMJsonParserCore
{
public:
    // The longest array any package key may hold; longer ones are refused
    // with a message before their entries are looked at.
    static constexpr qsizetype maxArrayEntries = 10000;

    QString prefix;

    void addError(const QString& message, QStringList& errors) const;
    // Each nested message with this parser's prefix in front.
    void addErrors(const QStringList& nested, QStringList& errors) const;

    // The value of the key; an absent or null optional key as it is (Undefined
    // or Null), silently; Null after a reported problem (absent or null when
    // required, another type when the type is checked, an array longer than
    // maxArrayEntries).
    QJsonValue readValue(const QJsonObject& json, const char* key, QJsonValue::Type expected, QStringList& errors,
                         bool optional, bool checkType = true) const;

    // A whole number within 32-bit signed range.
    bool checkInteger(const QString& key, double number, QStringList& errors) const;
    // A whole number from 0 to 65535.
    bool checkUnsignedInteger(const QString& key, double number, QStringList& errors) const;
    // The null UUID after a message when the text is no UUID or the null one.
    QUuid parseUuid(const QString& text, const QString& key, QStringList& errors) const;
    // 0.0.0 after a message when the text names no version above 0.0.0.
    SoftwareVersion parseVersion(const QString& text, const QString& key, QStringList& errors) const;
    // The text when it is a dotted IPv4 address, else a null text after a message.
    QString checkIpAddress(const QString& text, const QString& key, QStringList& errors) const;
    // Whether the text is a usable validator pattern (compiles, and is not
    // longer than the matcher accepts).
    bool checkRegex(const QString& text, const QString& key, QStringList& errors) const;

    // "Null", "Bool", "Number", "String", "Array", "Object"; empty otherwise.
    static QString jsonTypeName(QJsonValue::Type type);
    // The message texts are translated in the context "QObject".
    static QString tr(const char* text);
};
