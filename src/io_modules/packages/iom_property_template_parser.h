#pragma once

// Readers of the properties an IO module declares (of its instances, of the
// module, of each trigger, condition and action template) and of each
// property's editor object.

#include "io_modules/packages/iom_json_parser_base.h"
#include "model/interfaces/io_m_property_editor_template.h"
#include "model/interfaces/io_m_property_template.h"
#include "pellin_core/software_version.h"

#include <cstdint>
#include <utility>

class QJsonArray;

class IoMPropertyEditorTemplateParser : public IoMJsonParserBase<IoMPropertyEditorTemplate>
{
public:
    IoMPropertyEditorTemplateParser(std::uint8_t propertyType, const SoftwareVersion& apiVersion)
        : m_propertyType(propertyType)
        , m_apiVersion(apiVersion)
    {
    }

protected:
    void parseObject(const QJsonObject& json, IoMPropertyEditorTemplate& editor, QStringList& errors) override;

private:
    std::uint8_t m_propertyType;
    SoftwareVersion m_apiVersion;
};

class IoMPropertyTemplateParser : public IoMJsonParserBase<IoMPropertyTemplate>
{
public:
    // kind: the template type the property belongs to (0 trigger, 1
    // condition, 2 action), 255 for instance and module properties.
    IoMPropertyTemplateParser(std::uint8_t kind, const SoftwareVersion& apiVersion)
        : m_kind(kind)
        , m_apiVersion(apiVersion)
    {
    }

protected:
    void parseObject(const QJsonObject& json, IoMPropertyTemplate& property, QStringList& errors) override;

private:
    std::uint8_t m_kind;
    SoftwareVersion m_apiVersion;
};

namespace IoM {

// The properties of one JSON array with the messages they drew; names and
// aliases are unique within the list. prefixPattern's %1 receives each
// entry's 1-based position.
std::pair<IoMPropertyTemplates, QStringList> readPropertyTemplates(const QJsonArray& array,
                                                                   const SoftwareVersion& apiVersion, std::uint8_t kind,
                                                                   const QString& prefixPattern);

// Reads "aka" into aliases: strings that are neither the name nor an earlier
// alias. Each element's messages carry "aka N: " behind the parser's prefix.
void readAliases(IoMJsonParserCore& parser, const QJsonObject& json, const QString& name, QStringList& aliases,
                 QStringList& errors);

} // namespace IoM
