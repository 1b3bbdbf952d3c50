#pragma once

// Reader of one trigger, condition or action template of a configuration
// file: its name, aliases, icon, properties and (triggers only) rate limit.

#include "io_modules/packages/iom_json_parser_base.h"
#include "model/interfaces/io_m_trigger_condition_action_template.h"
#include "pellin_core/software_version.h"

#include <cstdint>

class IoMTriggerConditionActionTemplateParser : public IoMJsonParserBase<IoMTriggerConditionActionTemplate>
{
public:
    IoMTriggerConditionActionTemplateParser(std::uint8_t type, const SoftwareVersion& apiVersion)
        : m_type(type)
        , m_apiVersion(apiVersion)
    {
    }

protected:
    // An icon path that would leave the package folder is refused with a
    // message and left empty.
    void parseObject(const QJsonObject& json, IoMTriggerConditionActionTemplate& record, QStringList& errors) override;

private:
    std::uint8_t m_type;
    SoftwareVersion m_apiVersion;
};
