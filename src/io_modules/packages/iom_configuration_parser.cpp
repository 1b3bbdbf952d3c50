/*
 * Fills an IoMConfiguration from a JSON object, section by section, with the API version deciding
 * which keys are read. Problems are collected in errors and do not stop the parse, so one run can
 * report faults from several sections. Templates and status variables go through a parser made for
 * each entry, whose messages are added to the common list. Entries with errors can still end up in
 * the result, so a caller has to look at errors before relying on the configuration.
 */
#include "io_modules/packages/iom_configuration_parser.h"

#include "io_modules/packages/iom_instance_status_variable_parser.h"
#include "io_modules/packages/iom_property_template_parser.h"
#include "io_modules/packages/iom_trigger_condition_action_template_parser.h"
#include "io_modules/packages/iom_type_lookup.h"
#include "model/core/project_arrays.h"

#include <QJsonArray>
#include <QJsonObject>

#include <set>

namespace {

using IoModules::JsonStreaming::detail::TemplateTypeLookup;

// From this version on, properties are split into an instance list and a module list, and the icon
// is read. Version 1.0.0 has the single list "properties".
const SoftwareVersion splitPropertiesVersion(2, 0, 0);
// A module with version 2.1.0 does not have its status variables read; one with 2.2.0 does.
const SoftwareVersion statusVariablesVersion(2, 2, 0);

} // namespace

// Appends to target and does not clear it. prefixPattern is handed on with its %1 still open for
// the entry number.
void IoMConfigurationParser::readProperties(const QJsonObject& json, const char* key, const QString& prefixPattern,
                                            IoMPropertyTemplates& target, QStringList& errors)
{
    const QJsonValue value = readValue(json, key, QJsonValue::Array, errors, true);
    if (!value.isArray())
        return;
    auto [properties, messages] = IoM::readPropertyTemplates(value.toArray(), m_apiVersion,
                                                             IoMTriggerConditionActionTemplate::None, prefixPattern);
    addErrors(messages, errors);
    // Whatever properties were returned are kept, even when messages came with them.
    for (IoMPropertyTemplate& property : properties)
        target.push_back(std::move(property));
}

IoMConfiguration::Templates IoMConfigurationParser::readTemplates(const QJsonObject& json, const char* key,
                                                                  QStringList& errors)
{
    IoMConfiguration::Templates templates;
    const QJsonValue value = readValue(json, key, QJsonValue::Array, errors, true);
    if (!value.isArray())
        return templates;
    // The key does double duty: it selects the array and also determines the label for messages
    // and the template type.
    const QString listKey = QString::fromLatin1(key);
    const QString label = IoM::templateKindLabel(listKey);
    const std::uint8_t type = TemplateTypeLookup::typeFromString(listKey);
    const QJsonArray entries = value.toArray();
    // Lives for one call, so names must be unique within a list, while a trigger and an action may
    // share one.
    std::set<QString> used;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Messages count from 1, so the entry at index 0 is reported as number 1.
        const QString entryPrefix = QStringLiteral("%1 %2: ").arg(label).arg(i + 1);
        if (!entries[i].isObject()) {
            addError(entryPrefix + tr("This must be an object"), errors);
            continue;
        }
        IoMTriggerConditionActionTemplate record;
        record.type = type;
        IoMTriggerConditionActionTemplateParser parser(type, m_apiVersion);
        parser.prefix = entryPrefix;
        QStringList nested;
        parser.parse(entries[i].toObject(), record, nested);
        addErrors(nested, errors);
        // Merging name and aliases in a set keeps a template from clashing with itself: name "a"
        // with aliases "a" and "b" gives just "a" and "b".
        std::set<QString> names(record.aka.cbegin(), record.aka.cend());
        names.insert(record.name);
        for (const QString& name : names) {
            // insert() reports false when an earlier template took the name. If the first has
            // alias "b" and the second is named "b", the error carries the second one's prefix.
            if (!used.insert(name).second)
                addError(entryPrefix + tr("The name %1 is used by other %2 templates").arg(name, label), errors);
        }
        // Added despite any errors above; only entries that are not objects are left out.
        templates.push_back(std::move(record));
    }
    return templates;
}

void IoMConfigurationParser::readStatusVariables(const QJsonObject& json, IoMConfiguration& configuration,
                                                 QStringList& errors)
{
    const QJsonValue value = readValue(json, "instanceStatusVariables", QJsonValue::Array, errors, true);
    if (!value.isArray())
        return;
    const QJsonArray entries = value.toArray();
    // Checked before any entry is parsed, so a list of 51 gives one error and no variables, while
    // 50 are read.
    if (entries.size() > maxStatusVariables) {
        addError(
            tr("instanceStatusVariables has %1 entries. The maximum is %2").arg(entries.size()).arg(maxStatusVariables),
            errors);
        return;
    }
    // Keys and labels are tracked apart, so one variable's label may equal another's key.
    std::set<QString> keys;
    std::set<QString> labels;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString entryPrefix = QStringLiteral("Instance Status Variable %1: ").arg(i + 1);
        if (!entries[i].isObject()) {
            addError(entryPrefix + tr("This must be an object"), errors);
            continue;
        }
        IoMInstanceStatusVariable variable;
        IoMInstanceStatusVariableParser parser;
        parser.prefix = entryPrefix;
        QStringList nested;
        parser.parse(entries[i].toObject(), variable, nested);
        addErrors(nested, errors);
        if (!keys.insert(variable.key).second)
            addError(entryPrefix + tr("The key %1 is used by other status variables").arg(variable.key), errors);
        if (!labels.insert(variable.label).second)
            addError(entryPrefix + tr("The label %1 is used by other status variables").arg(variable.label), errors);
        // A duplicate is reported but still passed on to the configuration.
        configuration.addStatusVariable(variable);
    }
}

void IoMConfigurationParser::parseObject(const QJsonObject& json, IoMConfiguration& configuration, QStringList& errors)
{
    // Clears what an earlier parse left behind. The property readers append, so without this a
    // reused configuration would gather entries twice.
    configuration = IoMConfiguration();

    // A value that is not a string leaves the default in place; the later keys follow the same
    // pattern.
    QJsonValue value = readValue(json, "shortName", QJsonValue::String, errors, true);
    if (value.isString())
        configuration.shortName = value.toString();

    const bool split = m_apiVersion >= splitPropertiesVersion;
    readProperties(json, split ? "instanceProperties" : "properties", tr("Instance Property %1: "),
                   configuration.instanceProperties, errors);
    if (split) {
        value = readValue(json, "icon", QJsonValue::String, errors, true);
        // setIcon() is tried only on a string, and its refusal is what produces the path error.
        if (value.isString() && !configuration.setIcon(value.toString()))
            addError(tr("Key \"%1\" must name a file inside the IO module directory").arg(QStringLiteral("icon")),
                     errors);
        readProperties(json, "moduleProperties", tr("Module Property %1: "), configuration.moduleProperties, errors);
    }

    // Three separate calls, so each list gets its own name check and its own numbering.
    configuration.setTemplates(ProjectArrays::Trigger, readTemplates(json, "triggers", errors));
    configuration.setTemplates(ProjectArrays::Condition, readTemplates(json, "conditions", errors));
    configuration.setTemplates(ProjectArrays::Action, readTemplates(json, "actions", errors));

    value = readValue(json, "triggersCanMatchAnyInstance", QJsonValue::Bool, errors, true);
    if (value.isBool())
        configuration.triggersCanMatchAnyInstance = value.toBool();

    if (m_apiVersion >= statusVariablesVersion)
        readStatusVariables(json, configuration, errors);
}
