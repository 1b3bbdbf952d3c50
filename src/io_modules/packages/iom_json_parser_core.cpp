/*
 * Supplies the checks and messages that the IO-module parsers build on. A parser fetches a key
 * with readValue and passes the result to a narrower check for integers, UUIDs, versions,
 * addresses or patterns. A failed check goes through addError, which puts the current prefix in
 * front, and then returns false or an empty value so that the caller can carry on.
 */
#include "io_modules/packages/iom_json_parser_core.h"

#include "io_modules/packages/iom_bounded_regex.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace {

// Each part matches 250 to 255, 200 to 249, or up to 199, so 256 is refused. Leading zeros pass:
// 007 is accepted as a part.
const QString& ipv4Pattern()
{
    static const QString pattern =
        QStringLiteral("^(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\."
                       "(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$");
    return pattern;
}

// 3.0 passes, while 3.5 leaves 0.5 after truncation and fails. NaN fails the comparisons. Callers
// rely on the range part when they cast the number to an integer type afterwards.
bool isWholeWithin(double number, double low, double high)
{
    return number >= low && number <= high && number - std::trunc(number) == 0.0;
}

} // namespace

QString IoMJsonParserCore::tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString IoMJsonParserCore::jsonTypeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return QStringLiteral("Null");
    case QJsonValue::Bool:
        return QStringLiteral("Bool");
    case QJsonValue::Double:
        return QStringLiteral("Number");
    case QJsonValue::String:
        return QStringLiteral("String");
    case QJsonValue::Array:
        return QStringLiteral("Array");
    case QJsonValue::Object:
        return QStringLiteral("Object");
    default:
        return QString();
    }
}

void IoMJsonParserCore::addError(const QString& message, QStringList& errors) const
{
    errors.append(prefix + message);
}

void IoMJsonParserCore::addErrors(const QStringList& nested, QStringList& errors) const
{
    // Nested messages already carry the prefix of the parser that made them, so prefixes build up
    // from the outside in: "B: text" under the prefix "A: " becomes "A: B: text".
    for (const QString& message : nested)
        errors.append(prefix + message);
}

// Tests presence first, then type, then array length, and reports at most one problem per call.
// Returning Null after a problem makes a caller's isString or isArray test fail, so it needs no
// separate error flag.
QJsonValue IoMJsonParserCore::readValue(const QJsonObject& json, const char* key, QJsonValue::Type expected,
                                        QStringList& errors, bool optional, bool checkType) const
{
    const QString name = QString::fromLatin1(key);
    const QJsonValue value = json.value(name);
    if (value.isUndefined() || value.isNull()) {
        if (optional)
            return value;
        addError(value.isUndefined() ? tr("Key \"%1\" must be specified").arg(name)
                                     : tr("Key \"%1\" requires a value").arg(name),
                 errors);
        return QJsonValue(QJsonValue::Null);
    }
    if (checkType && value.type() != expected) {
        addError(tr("Key \"%1\" requires a value of type %2").arg(name, jsonTypeName(expected)), errors);
        return QJsonValue(QJsonValue::Null);
    }
    // Applies to any array, even when the caller switched the type check off.
    if (value.isArray() && value.toArray().size() > maxArrayEntries) {
        addError(tr("Key \"%1\" has %2 entries. The maximum is %3")
                     .arg(name)
                     .arg(value.toArray().size())
                     .arg(maxArrayEntries),
                 errors);
        return QJsonValue(QJsonValue::Null);
    }
    return value;
}

bool IoMJsonParserCore::checkInteger(const QString& key, double number, QStringList& errors) const
{
    // These are the limits of a 32-bit signed integer, both included; a double holds them exactly.
    if (isWholeWithin(number, -2147483648.0, 2147483647.0))
        return true;
    addError(tr("Key \"%1\" must be a %2-bit integer").arg(key, QStringLiteral("32")), errors);
    return false;
}

bool IoMJsonParserCore::checkUnsignedInteger(const QString& key, double number, QStringList& errors) const
{
    if (isWholeWithin(number, 0.0, 65535.0))
        return true;
    addError(tr("Key \"%1\" must be a %2-bit unsigned integer").arg(key, QStringLiteral("16")), errors);
    return false;
}

QUuid IoMJsonParserCore::parseUuid(const QString& text, const QString& key, QStringList& errors) const
{
    const QUuid uuid = QUuid::fromString(text);
    // fromString gives the null UUID for malformed text, so that and a written-out null UUID
    // cannot be told apart and share one message.
    if (uuid.isNull())
        addError(tr("Key \"%1\" must be a uuid in the format xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx where each x is a "
                    "hexadecimal digit")
                     .arg(key),
                 errors);
    return uuid;
}

SoftwareVersion IoMJsonParserCore::parseVersion(const QString& text, const QString& key, QStringList& errors) const
{
    const SoftwareVersion version = SoftwareVersion::fromString(text);
    // All zeros serves as the mark of failure here, so a text that yields version 0.0.0 is refused
    // too.
    if (version.getMajor() == 0 && version.getMinor() == 0 && version.getPatch() == 0) {
        addError(tr("Key \"%1\" is not a valid software version, e.g. 1.0, 0.1, 2, 2.1.4").arg(key), errors);
        return SoftwareVersion();
    }
    return version;
}

QString IoMJsonParserCore::checkIpAddress(const QString& text, const QString& key, QStringList& errors) const
{
    // Built once and shared by all calls, since compiling the pattern costs more than a match.
    static const QRegularExpression pattern(ipv4Pattern());
    if (pattern.match(text).hasMatch())
        return text;
    addError(tr("Key \"%1\" is not a valid IP address").arg(key), errors);
    return QString();
}

bool IoMJsonParserCore::checkRegex(const QString& text, const QString& key, QStringList& errors) const
{
    QString problem;
    // The length is tested before compiling, so an overlong pattern never reaches the regex
    // engine.
    if (text.size() > IoM::maxValidatorPatternLength) {
        problem = tr("the pattern is longer than %1 characters").arg(IoM::maxValidatorPatternLength);
    } else {
        const QRegularExpression expression(text);
        if (!expression.isValid())
            problem = expression.errorString();
    }
    if (problem.isEmpty())
        return true;
    addError(tr("Value for key \"%1\" is not a valid regex: %2").arg(key, problem), errors);
    return false;
}
