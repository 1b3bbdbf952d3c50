/*
 * Supplies the pairs of value and JSON name from which TypeLookup builds its two-way tables, and
 * the singular labels of the template lists. The spellings are what package files must contain,
 * case included, so changing one stops existing packages from being understood.
 */
#include "io_modules/packages/iom_type_lookup.h"

#include <QCoreApplication>

namespace IoModules::JsonStreaming::detail {

// Values and names must each be unique within a list: the table has a unique index on both, and an
// entry repeating either would be dropped without notice.
template <>
std::vector<std::pair<std::uint8_t, const char*>> lookupEntries<IoMPropertyTemplate::Type>()
{
    return {{IoMPropertyTemplate::Int, "int"},
            {IoMPropertyTemplate::String, "string"},
            {IoMPropertyTemplate::Double, "double"},
            {IoMPropertyTemplate::Bool, "bool"},
            {IoMPropertyTemplate::IpAddress, "ipAddress"},
            {IoMPropertyTemplate::Serial, "serial"},
            {IoMPropertyTemplate::DigitalIn, "digitalIn"},
            {IoMPropertyTemplate::DigitalOut, "digitalOut"},
            {IoMPropertyTemplate::AnalogIn, "analogIn"},
            {IoMPropertyTemplate::UniverseKey, "universeKey"}};
}

// "ipAddress" is also a property type; the two do not clash, as each enumeration has its own
// table.
template <>
std::vector<std::pair<std::uint8_t, const char*>> lookupEntries<IoMPropertyEditorTemplate::Type>()
{
    return {{IoMPropertyEditorTemplate::Dropdown, "dropdown"},
            {IoMPropertyEditorTemplate::Spinbox, "spinbox"},
            {IoMPropertyEditorTemplate::DoubleSpinbox, "doubleSpinbox"},
            {IoMPropertyEditorTemplate::IpAddress, "ipAddress"},
            {IoMPropertyEditorTemplate::Toggle, "toggle"},
            {IoMPropertyEditorTemplate::LineEdit, "lineEdit"},
            {IoMPropertyEditorTemplate::MultipleDropdown, "multidropdown"}};
}

template <>
std::vector<std::pair<std::uint8_t, const char*>> lookupEntries<IoMTriggerConditionActionTemplate::Type>()
{
    return {{IoMTriggerConditionActionTemplate::Trigger, "triggers"},
            {IoMTriggerConditionActionTemplate::Condition, "conditions"},
            {IoMTriggerConditionActionTemplate::Action, "actions"}};
}

} // namespace IoModules::JsonStreaming::detail

QString IoM::templateKindLabel(const QString& key)
{
    // The words are literals in each call so that Qt's translation tools can collect them.
    if (key == QLatin1String("triggers"))
        return QCoreApplication::translate("QObject", "Trigger");
    if (key == QLatin1String("conditions"))
        return QCoreApplication::translate("QObject", "Condition");
    if (key == QLatin1String("actions"))
        return QCoreApplication::translate("QObject", "Action");
    return QString();
}
