/*
 * Reads declared properties from JSON in nested steps: readPropertyTemplates walks the array,
 * IoMPropertyTemplateParser reads an entry, and IoMPropertyEditorTemplateParser reads its editor
 * and hands the same object to a parser made for that editor kind. The property type must be known
 * before the editor is read, since it decides whether an editor is required, optional or refused.
 * Messages travel back up the same path, and entries with problems are kept, so callers must look
 * at the messages before using the templates. readAliases also serves the parser of triggers,
 * conditions and actions.
 */
#include "io_modules/packages/iom_property_template_parser.h"

#include "io_modules/packages/iom_editor_params_parsers.h"
#include "io_modules/packages/iom_type_lookup.h"

#include <QJsonArray>
#include <QJsonObject>

#include <set>

namespace {

using IoModules::JsonStreaming::detail::EditorTypeLookup;
using IoModules::JsonStreaming::detail::PropertyTypeLookup;

// Lowest API version that may use UniverseKey; 2.7.0 itself is accepted, as the test is <.
const SoftwareVersion universeKeyVersion(2, 7, 0);

// Types from 100 up are resources, except None, which marks an unknown type. Without that
// exception a misspelt type would also draw the message about a needless editor.
bool isResourceType(std::uint8_t type)
{
    return type >= 100 && type != IoMPropertyTemplate::None;
}

template <class Parser, class Params>
void readParams(IoMJsonParserCore& owner, Parser parser, const QJsonObject& json, IoMPropertyEditorTemplate& editor,
                QStringList& errors)
{
    // The pointer leads into editor itself, so the parser fills the parameters in place and
    // nothing is copied back. Null means editor holds no parameters of this kind, and nothing is
    // read.
    Params* params = editor.getParamsAs<Params>();
    if (!params)
        return;
    QStringList nested;
    // json is the whole editor object: the keys of each kind sit beside "type", not in an object
    // of their own.
    parser.parse(json, *params, nested);
    owner.addErrors(nested, errors);
}

} // namespace

// The name must have been read before this call, because each alias is compared with it. New
// aliases are appended to what the list already holds.
void IoM::readAliases(IoMJsonParserCore& parser, const QJsonObject& json, const QString& name, QStringList& aliases,
                      QStringList& errors)
{
    const QJsonValue value = parser.readValue(json, "aka", QJsonValue::Array, errors, true);
    if (!value.isArray())
        return;
    const QJsonArray entries = value.toArray();
    const QString saved = parser.prefix;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        parser.prefix = saved + IoMJsonParserCore::tr("aka %1: ").arg(i + 1);
        // With the name "level" and aka ["gain", "level", "gain"], "gain" is kept, aka 2 is
        // refused as the name and aka 3 as a repeat.
        if (!entries[i].isString())
            parser.addError(IoMJsonParserCore::tr("This must be a string"), errors);
        else if (entries[i].toString() == name)
            parser.addError(IoMJsonParserCore::tr("This cannot be the same as the name"), errors);
        else if (aliases.contains(entries[i].toString()))
            parser.addError(IoMJsonParserCore::tr("This alias is already used"), errors);
        else
            aliases.append(entries[i].toString());
    }
    // Each round starts from saved, so one reset after the loop is enough to free later messages
    // of the last "aka N: ".
    parser.prefix = saved;
}

void IoMPropertyEditorTemplateParser::parseObject(const QJsonObject& json, IoMPropertyEditorTemplate& editor,
                                                  QStringList& errors)
{
    editor = IoMPropertyEditorTemplate();
    const QJsonValue value = readValue(json, "type", QJsonValue::String, errors, false);
    // Without a type there is no telling which other keys apply, so the editor stays at its
    // default and the rest is not read.
    if (!value.isString())
        return;
    // An unknown name gives 255, which matches no case and ends in the default branch with the
    // list of accepted names.
    const std::uint8_t type = EditorTypeLookup::typeFromString(value.toString());
    editor.setType(type);
    // The two dropdown parsers need the property type and the two spinbox parsers the API version;
    // the others depend on neither.
    switch (type) {
    case IoMPropertyEditorTemplate::Dropdown:
        readParams<IoMDropdownParamsParser, IoMDropdownParams>(*this, IoMDropdownParamsParser(m_propertyType), json,
                                                               editor, errors);
        break;
    case IoMPropertyEditorTemplate::Spinbox:
        readParams<IoMSpinboxParamsParser, IoMSpinboxParams>(*this, IoMSpinboxParamsParser(m_apiVersion), json, editor,
                                                             errors);
        break;
    case IoMPropertyEditorTemplate::DoubleSpinbox:
        readParams<IoMDoubleSpinboxParamsParser, IoMDoubleSpinboxParams>(
            *this, IoMDoubleSpinboxParamsParser(m_apiVersion), json, editor, errors);
        break;
    case IoMPropertyEditorTemplate::IpAddress:
        readParams<IoMIpAddressParamsParser, IoMIpAddressParams>(*this, IoMIpAddressParamsParser(), json, editor,
                                                                 errors);
        break;
    case IoMPropertyEditorTemplate::Toggle:
        readParams<IoMToggleParamsParser, IoMToggleParams>(*this, IoMToggleParamsParser(), json, editor, errors);
        break;
    case IoMPropertyEditorTemplate::LineEdit:
        readParams<IoMLineEditParamsParser, IoMLineEditParams>(*this, IoMLineEditParamsParser(), json, editor, errors);
        break;
    case IoMPropertyEditorTemplate::MultipleDropdown:
        readParams<IoMMultipleDropdownParamsParser, IoMMultipleDropdownParams>(
            *this, IoMMultipleDropdownParamsParser(m_propertyType), json, editor, errors);
        break;
    default:
        addError(tr("type must be one of: %1").arg(EditorTypeLookup::allStrings().join(QStringLiteral(", "))), errors);
        break;
    }
}

void IoMPropertyTemplateParser::parseObject(const QJsonObject& json, IoMPropertyTemplate& property, QStringList& errors)
{
    property = IoMPropertyTemplate();

    QJsonValue value = readValue(json, "name", QJsonValue::String, errors, false);
    if (value.isString())
        property.name = value.toString();
    // Has to follow the name, which the aliases are checked against.
    IoM::readAliases(*this, json, property.name, property.aka, errors);

    value = readValue(json, "type", QJsonValue::String, errors, false);
    if (value.isString()) {
        // The lookup is case-sensitive, so "Int" is unknown although "int" is known. It knows
        // UniverseKey whatever the API version, which is why the version is tested separately.
        property.type = PropertyTypeLookup::typeFromString(value.toString());
        if (property.type == IoMPropertyTemplate::None)
            addError(tr("type must be one of: %1").arg(PropertyTypeLookup::allStrings().join(QStringLiteral(", "))),
                     errors);
        else if (property.type == IoMPropertyTemplate::UniverseKey && m_apiVersion < universeKeyVersion)
            addError(tr("UniverseKey requires API version 2.7 or newer"), errors);
    }

    // An editor is required below 100 and optional from there up. An unknown type (255) therefore
    // draws no second message for a missing editor, and an editor given with it is passed over
    // unread.
    value = readValue(json, "editor", QJsonValue::Object, errors, property.type >= 100);
    if (value.isObject()) {
        if (property.type < 100) {
            IoMPropertyEditorTemplateParser parser(property.type, m_apiVersion);
            parser.prefix = tr("Editor: ");
            QStringList nested;
            parser.parse(value.toObject(), property.editor, nested);
            addErrors(nested, errors);
        } else if (isResourceType(property.type)) {
            // The content of such an editor is not parsed; its presence is the error.
            addError(tr("Editor must not be specified for a resource type"), errors);
        }
    }

    // Looked up for conditions (1) and actions (2); for other kinds the key is ignored and the
    // default stays.
    if (m_kind == 1 || m_kind == 2) {
        value = readValue(json, "variablesEnabled", QJsonValue::Bool, errors, true);
        // On unless switched off: a missing key or true gives true, and only an explicit false
        // gives false.
        property.variablesEnabled = !(value.isBool() && !value.toBool());
    }
}

std::pair<IoMPropertyTemplates, QStringList> IoM::readPropertyTemplates(const QJsonArray& array,
                                                                        const SoftwareVersion& apiVersion,
                                                                        std::uint8_t kind, const QString& prefixPattern)
{
    IoMPropertyTemplates templates;
    QStringList messages;
    std::set<QString> used;
    for (qsizetype i = 0; i < array.size(); ++i) {
        // Entry 0 with the pattern "Property %1: " gives "Property 1: ".
        const QString entryPrefix = QString(prefixPattern).arg(i + 1);
        if (!array[i].isObject()) {
            messages.append(
                entryPrefix
                + IoMJsonParserCore::tr("This must be an object with a name, a type, and an editor object"));
            // A skipped entry leaves no template, so the result can be shorter than the array and
            // positions in the two may differ.
            continue;
        }
        IoMPropertyTemplate property;
        IoMPropertyTemplateParser parser(kind, apiVersion);
        parser.prefix = entryPrefix;
        parser.parse(array[i].toObject(), property, messages);
        // Gathering an entry's name and aliases in a set first keeps the entry from clashing with
        // itself.
        std::set<QString> names(property.aka.cbegin(), property.aka.cend());
        names.insert(property.name);
        for (const QString& name : names) {
            // insert fails when an earlier entry took the name. If property 1 is "a" with alias
            // "b" and property 2 is called "b", the message goes to property 2.
            if (!used.insert(name).second)
                messages.append(entryPrefix
                                + IoMJsonParserCore::tr("The name %1 is already used by another property").arg(name));
        }
        templates.push_back(std::move(property));
    }
    return {std::move(templates), std::move(messages)};
}
