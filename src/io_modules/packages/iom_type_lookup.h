#pragma once

// Two-way tables between the JSON names of the IO-module enumerations and
// their 8-bit values: property types, editor kinds and template lists. 255
// stands for a name the table does not hold and is never an entry.

#include "model/interfaces/io_m_property_editor_template.h"
#include "model/interfaces/io_m_property_template.h"
#include "model/interfaces/io_m_trigger_condition_action_template.h"

#include <QString>
#include <QStringList>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace IoModules::JsonStreaming::detail {

// The (value, name) pairs of an enumeration, in ascending value order.
template <class E>
std::vector<std::pair<std::uint8_t, const char*>> lookupEntries();

template <>
std::vector<std::pair<std::uint8_t, const char*>> lookupEntries<IoMPropertyTemplate::Type>();
template <>
std::vector<std::pair<std::uint8_t, const char*>> lookupEntries<IoMPropertyEditorTemplate::Type>();
template <>
std::vector<std::pair<std::uint8_t, const char*>> lookupEntries<IoMTriggerConditionActionTemplate::Type>();

template <class E>
class TypeLookup
{
public:
    struct Entry
    {
        std::uint8_t value;
        QString name;
    };
    struct ByValue
    {
    };
    struct ByName
    {
    };
    using Table = boost::multi_index_container<
        Entry, boost::multi_index::indexed_by<
                   boost::multi_index::ordered_unique<boost::multi_index::tag<ByValue>,
                                                      boost::multi_index::member<Entry, std::uint8_t, &Entry::value>>,
                   boost::multi_index::ordered_unique<boost::multi_index::tag<ByName>,
                                                      boost::multi_index::member<Entry, QString, &Entry::name>>>>;

    // Built once, on first use, and never changed after.
    static const Table& get()
    {
        static const Table table = [] {
            Table built;
            for (const auto& [value, name] : lookupEntries<E>())
                built.insert(Entry{value, QString::fromLatin1(name)});
            return built;
        }();
        return table;
    }

    // Case-sensitive; 255 for a name not in the table.
    static std::uint8_t typeFromString(const QString& name)
    {
        const auto& index = get().template get<ByName>();
        const auto found = index.find(name);
        return found == index.end() ? std::uint8_t(255) : found->value;
    }

    // Empty for a value not in the table.
    static QString toString(std::uint8_t value)
    {
        const auto& index = get().template get<ByValue>();
        const auto found = index.find(value);
        return found == index.end() ? QString() : found->name;
    }

    static QStringList allStrings()
    {
        QStringList names;
        for (const Entry& entry : get().template get<ByValue>())
            names.append(entry.name);
        return names;
    }
};

using PropertyTypeLookup = TypeLookup<IoMPropertyTemplate::Type>;
using EditorTypeLookup = TypeLookup<IoMPropertyEditorTemplate::Type>;
using TemplateTypeLookup = TypeLookup<IoMTriggerConditionActionTemplate::Type>;

} // namespace IoModules::JsonStreaming::detail

namespace IoM {

// The translated singular label of a template list: "Trigger", "Condition" or
// "Action" for "triggers", "conditions" and "actions"; empty otherwise.
QString templateKindLabel(const QString& key);

} // namespace IoM
