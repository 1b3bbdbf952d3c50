#pragma once

// The typed base of every preset template: the element forms of the
// template interface, implemented once per element type over the typed
// operations on that type's parameter record. An element that holds another
// record reads as invalid and is left alone.

#include "model/programming/timeline_el.h"
#include "programming/presets/abstract_preset_template.h"

#include <cstdint>

namespace PresetTemplates {

class Library;

// The library's id of the QUuid, 0xffff when it holds no such template.
std::uint16_t libraryIdOf(const Library& library, const QUuid& uuid);

template <std::int32_t Type, class Record>
class PresetTemplate : public AbstractPresetTemplate
{
public:
    static constexpr std::int32_t ElementType = Type;
    using RecordType = Record;

    explicit PresetTemplate(const Library& library)
        : m_library(library)
    {
    }

    void updateDerived(TimelineEl& element) final
    {
        if (Record* record = element.parametersAs<Record>())
            updateDerived(*record);
    }
    void initialiseElement(TimelineEl& element) final
    {
        element.resetParameters(Type);
        element.setPresetTemplateKey(libraryIdOf(m_library, getUuid()));
        if (Record* record = element.parametersAs<Record>()) {
            setDefaults(*record);
            updateDerived(*record);
        }
    }
    QVariant getValue(const TimelineEl& element, const PropertyKey& key) const final
    {
        const Record* record = element.getType() == Type ? element.parametersAs<Record>() : nullptr;
        return record ? getValue(*record, key) : QVariant();
    }
    void setValue(TimelineEl& element, const PropertyKey& key, const QVariant& value) final
    {
        if (Record* record = element.getType() == Type ? element.parametersAs<Record>() : nullptr)
            setValue(*record, key, value);
    }
    void randomise(TimelineEl& element) final
    {
        if (Record* record = element.getType() == Type ? element.parametersAs<Record>() : nullptr)
            randomise(*record);
    }
    QIcon getIcon(const TimelineEl& element, const QSize& size) const final
    {
        const Record* record = element.getType() == Type ? element.parametersAs<Record>() : nullptr;
        return record ? getIcon(*record, size) : QIcon();
    }

    virtual void updateDerived(Record&) {}
    virtual void setDefaults(Record& record) = 0;
    virtual QVariant getValue(const Record& record, const PropertyKey& key) const = 0;
    virtual void setValue(Record& record, const PropertyKey& key, const QVariant& value) = 0;
    virtual void randomise(Record& record) = 0;
    virtual QIcon getIcon(const Record& record, const QSize& size) const = 0;

protected:
    const Library& library() const { return m_library; }

private:
    const Library& m_library;
};

} // namespace PresetTemplates
