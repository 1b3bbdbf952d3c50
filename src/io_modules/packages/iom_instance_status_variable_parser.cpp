/*
 * Fills one status variable record from its JSON object: a required key, then an optional label
 * that falls back to that key, then an optional type looked up by name in a table.
 */
#include "io_modules/packages/iom_instance_status_variable_parser.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <utility>
#include <vector>

namespace {

// Both the lookup and the list of supported names in the error message walk this table, so a
// further type needs only a row here.
const std::vector<std::pair<QString, std::int8_t>>& statusTypes()
{
    static const std::vector<std::pair<QString, std::int8_t>> types = {{QStringLiteral("string"), 0}};
    return types;
}

} // namespace

void IoMInstanceStatusVariableParser::parseObject(const QJsonObject& json, IoMInstanceStatusVariable& variable,
                                                  QStringList& errors)
{
    // Clears what a reused record held, so an absent optional key cannot keep a value from an
    // earlier entry.
    variable = IoMInstanceStatusVariable();

    QJsonValue value = readValue(json, "key", QJsonValue::String, errors, false);
    if (value.isString()) {
        variable.key = value.toString();
        if (variable.key.size() > maxKeyLength)
            addError(tr("Key length is %1. Maximum key length is %2").arg(variable.key.size()).arg(maxKeyLength),
                     errors);
        // The + also refuses an empty key, which the length test lets through.
        static const QRegularExpression keyPattern(QStringLiteral("^[a-zA-Z0-9]+$"));
        if (!keyPattern.match(variable.key).hasMatch())
            addError(tr("Key can only contain characters in the set [a-zA-Z0-9]"), errors);
    }

    value = readValue(json, "label", QJsonValue::String, errors, true);
    if (value.isString()) {
        variable.label = value.toString();
        if (variable.label.size() > maxLabelLength)
            addError(
                tr("Label length is %1. Maximum label length is %2").arg(variable.label.size()).arg(maxLabelLength),
                errors);
    } else {
        // Also reached when the label had the wrong type, after its message. The key must have
        // been read by now.
        variable.label = variable.key;
    }

    value = readValue(json, "type", QJsonValue::String, errors, true);
    if (value.isString()) {
        bool known = false;
        QStringList names;
        for (const auto& [name, type] : statusTypes()) {
            names.append(name);
            if (name == value.toString()) {
                variable.type = type;
                known = true;
            }
        }
        if (!known)
            addError(tr("Type unsupported. Supported types are: ") + names.join(QLatin1Char(';')), errors);
    }
}
