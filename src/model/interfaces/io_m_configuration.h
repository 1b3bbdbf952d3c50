#pragma once

// The configuration of a module.

#include "archive/record_code.h"
#include "model/interfaces/io_m_instance_status_variable.h"
#include "model/interfaces/io_m_property_template.h"
#include "model/interfaces/io_m_trigger_condition_action_template.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class IoMConfiguration
{
public:
    ARCHIVE_RECORD_CODE(IoMConfiguration, 280)

    using Templates = std::vector<IoMTriggerConditionActionTemplate>;

    // The templates of one object class (16 triggers, 17 conditions, 18
    // actions); an empty list when the class has none.
    const Templates& templatesFor(std::uint32_t arrayId) const;
    void setTemplates(std::uint32_t arrayId, Templates list);
    const std::map<std::uint32_t, Templates>& getTemplates() const { return m_templates; }

    void addInstanceProperty(const IoMPropertyTemplate& property) { instanceProperties.push_back(property); }
    void addModuleProperty(const IoMPropertyTemplate& property) { moduleProperties.push_back(property); }
    void addStatusVariable(const IoMInstanceStatusVariable& variable) { instanceStatusVariables.push_back(variable); }

    const QString& getIcon() const { return m_icon; }
    // Refuses (and returns false for) a path that leaves the module's folder.
    bool setIcon(const QString& path);

    // Streams of archive version 539 and earlier get the template kinds and
    // the variables-enabled flags that those versions implied.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMConfiguration&) const = default;

    QString shortName;
    IoMPropertyTemplates instanceProperties;
    IoMPropertyTemplates moduleProperties;
    bool triggersCanMatchAnyInstance = false;
    std::vector<IoMInstanceStatusVariable> instanceStatusVariables;

private:
    QString m_icon;
    std::map<std::uint32_t, Templates> m_templates;
};
