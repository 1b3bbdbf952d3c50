#pragma once

// What an IO module's configuration file declares, as kept inside the module
// definition: property templates with their editors, trigger, condition and
// action templates, status variables of instances, and the module's own
// settings. These are nested records, streamed with the module.

#include "archive/record_code.h"
#include "pellin_core/id_set.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <map>
#include <variant>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace IoModulePaths {

// True for a path that stays inside the module's own folder: empty (no file),
// or relative with no ".." part, no drive, scheme or resource prefix.
bool isConfined(const QString& path);

} // namespace IoModulePaths

// Property values by property name, as modules, instances and bindings hold them.
using IoMPropertyValues = std::map<QString, QVariant>;

namespace IoModuleStreams {

// Map section: tag 8, uint32 count, per entry in name order the name and the value.
void writePropertyValues(Archive::OutStream& out, const IoMPropertyValues& values);
void readPropertyValues(Archive::InStream& in, IoMPropertyValues& values);

} // namespace IoModuleStreams

// One choice of a dropdown.
struct IoMDropdownItem
{
    QString text;
    QVariant value;

    bool operator==(const IoMDropdownItem&) const = default;
};

using IoMDropdownItems = std::vector<IoMDropdownItem>;

struct IoMDropdownParams
{
    IoMDropdownItems items;
    // Counted from 0; -1 for none.
    std::int32_t defaultIndex = -1;

    bool operator==(const IoMDropdownParams&) const = default;
};

struct IoMSpinboxParams
{
    std::int32_t min = 0;
    std::int32_t max = 255;
    std::int32_t step = 1;
    QString suffix;
    std::int32_t defaultValue = 0;
    QString specialValueText;
    std::uint8_t base = 10;

    bool operator==(const IoMSpinboxParams&) const = default;
};

struct IoMDoubleSpinboxParams
{
    double min = 0.0;
    double max = 1.0;
    double step = 0.1;
    QString suffix;
    std::int32_t decimals = 2;
    double defaultValue = 0.0;
    QString specialValueText;

    bool operator==(const IoMDoubleSpinboxParams&) const = default;
};

struct IoMIpAddressParams
{
    QString defaultValue;

    bool operator==(const IoMIpAddressParams&) const = default;
};

struct IoMToggleParams
{
    bool defaultValue = false;

    bool operator==(const IoMToggleParams&) const = default;
};

struct IoMLineEditParams
{
    QString placeholder;
    // A regular expression pattern, kept as the package gives it. It comes
    // from outside: whoever compiles it must bound the match.
    QString validator;
    QString defaultValue;

    bool operator==(const IoMLineEditParams&) const = default;
};

struct IoMMultipleDropdownParams
{
    IoMDropdownItems items;
    // One bit per item, set = selected by default.
    Pellin::Bitvector defaultSelection;
    QString placeholder;
    bool allowAny = false;

    bool operator==(const IoMMultipleDropdownParams&) const = default;
};

// How a property's value is entered: a kind and the parameters of that kind.
class IoMPropertyEditorTemplate
{
public:
    ARCHIVE_RECORD_CODE(IoMPropertyEditorTemplate, 277)

    enum Type : std::uint8_t {
        Dropdown = 0,
        Spinbox = 1,
        DoubleSpinbox = 2,
        IpAddress = 3,
        Toggle = 4,
        LineEdit = 5,
        MultipleDropdown = 11,
        None = 255,
    };

    // Empty for a kind without parameters.
    using Params = std::variant<std::monostate, IoMDropdownParams, IoMSpinboxParams, IoMDoubleSpinboxParams,
                                IoMIpAddressParams, IoMToggleParams, IoMLineEditParams, IoMMultipleDropdownParams>;

    // The stored kind byte, which may lie outside the enumeration.
    std::uint8_t getType() const { return m_type; }
    // A new kind discards the parameters and installs the new kind's defaults;
    // the kind it already has keeps them.
    void setType(std::uint8_t type);

    const Params& getParams() const { return m_params; }
    // The parameters when they are of that record, else null.
    template <class P>
    const P* getParamsAs() const
    {
        return std::get_if<P>(&m_params);
    }
    template <class P>
    P* getParamsAs()
    {
        return std::get_if<P>(&m_params);
    }

    // The default value the editor offers; invalid for none.
    QVariant defaultValue() const;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMPropertyEditorTemplate&) const = default;

private:
    std::uint8_t m_type = None;
    Params m_params;
};

// A property of a module, its instances or its triggers, conditions and actions.
class IoMPropertyTemplate
{
public:
    ARCHIVE_RECORD_CODE(IoMPropertyTemplate, 278)

    enum Type : std::uint8_t {
        Int = 0,
        String = 1,
        Double = 2,
        Bool = 3,
        IpAddress = 4,
        Serial = 100,
        DigitalIn = 101,
        DigitalOut = 102,
        AnalogIn = 103,
        UniverseKey = 104,
        None = 255,
    };

    QVariant defaultValue() const { return editor.defaultValue(); }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMPropertyTemplate&) const = default;

    bool variablesEnabled = false;
    QString name;
    QStringList aka;
    std::uint8_t type = None;
    IoMPropertyEditorTemplate editor;
};

using IoMPropertyTemplates = std::vector<IoMPropertyTemplate>;

// A trigger, condition or action type that a module offers.
class IoMTriggerConditionActionTemplate
{
public:
    ARCHIVE_RECORD_CODE(IoMTriggerConditionActionTemplate, 279)

    enum Type : std::uint8_t {
        Trigger = 0,
        Condition = 1,
        Action = 2,
        None = 255,
    };

    const QString& getIcon() const { return m_icon; }
    // Refuses (and returns false for) a path that leaves the module's folder.
    bool setIcon(const QString& path);

    // The rate limit is not stored: a loaded template has none.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMTriggerConditionActionTemplate&) const = default;

    QString name;
    QStringList aka;
    IoMPropertyTemplates properties;
    std::uint8_t type = None;
    bool rateLimit = false;

private:
    QString m_icon;
};

// A status value that every instance of a module publishes.
class IoMInstanceStatusVariable
{
public:
    ARCHIVE_RECORD_CODE(IoMInstanceStatusVariable, 420)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMInstanceStatusVariable&) const = default;

    QString key;
    QString label;
    // 0: string, the only type.
    std::int8_t type = 0;
};

// The configuration of a module.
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
