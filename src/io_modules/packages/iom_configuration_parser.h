#pragma once

// Reader of an IO module's configuration file into its IoMConfiguration:
// short name, icon, instance and module properties, trigger, condition and
// action templates and instance status variables, as far as the module's API
// version reads them.

#include "io_modules/packages/iom_json_parser_base.h"
#include "model/interfaces/io_m_configuration.h"
#include "pellin_core/software_version.h"

class IoMConfigurationParser : public IoMJsonParserBase<IoMConfiguration>
{
public:
    static constexpr qsizetype maxStatusVariables = 50;

    explicit IoMConfigurationParser(const SoftwareVersion& apiVersion)
        : m_apiVersion(apiVersion)
    {
    }

    // The templates of the array under key ("triggers", "conditions" or
    // "actions"), names and aliases unique within the list.
    IoMConfiguration::Templates readTemplates(const QJsonObject& json, const char* key, QStringList& errors);

protected:
    void parseObject(const QJsonObject& json, IoMConfiguration& configuration, QStringList& errors) override;

private:
    void readProperties(const QJsonObject& json, const char* key, const QString& prefixPattern,
                        IoMPropertyTemplates& target, QStringList& errors);
    void readStatusVariables(const QJsonObject& json, IoMConfiguration& configuration, QStringList& errors);

    SoftwareVersion m_apiVersion;
};
