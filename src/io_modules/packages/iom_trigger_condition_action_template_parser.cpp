/*
 * Fills one trigger, condition or action record from its JSON object; which of the three it is
 * comes from the constructor, not from the JSON. The name is read before the aliases, which are
 * checked against it, and the property list is left to readPropertyTemplates.
 */
#include "io_modules/packages/iom_trigger_condition_action_template_parser.h"

#include "io_modules/packages/iom_property_template_parser.h"

#include <QJsonArray>
#include <QJsonObject>

void IoMTriggerConditionActionTemplateParser::parseObject(const QJsonObject& json,
                                                          IoMTriggerConditionActionTemplate& record,
                                                          QStringList& errors)
{
    record = IoMTriggerConditionActionTemplate();
    record.type = m_type;

    QJsonValue value = readValue(json, "name", QJsonValue::String, errors, false);
    if (value.isString())
        record.name = value.toString();
    IoM::readAliases(*this, json, record.name, record.aka, errors);

    value = readValue(json, "icon", QJsonValue::String, errors, true);
    if (value.isString() && !record.setIcon(value.toString()))
        addError(tr("Key \"%1\" must name a file inside the IO module directory").arg(QStringLiteral("icon")), errors);

    value = readValue(json, "properties", QJsonValue::Array, errors, true);
    if (value.isArray()) {
        // Properties that drew messages are stored too; each message already carries its "Property
        // N: " label.
        auto [properties, messages] =
            IoM::readPropertyTemplates(value.toArray(), m_apiVersion, m_type, tr("Property %1: "));
        addErrors(messages, errors);
        for (IoMPropertyTemplate& property : properties)
            record.properties.push_back(std::move(property));
    }

    if (m_type == IoMTriggerConditionActionTemplate::Trigger) {
        value = readValue(json, "rate-limit", QJsonValue::Bool, errors, true);
        // Off unless the key is an explicit true. In conditions and actions the key is not looked
        // at.
        record.rateLimit = value.isBool() && value.toBool();
    }
}
