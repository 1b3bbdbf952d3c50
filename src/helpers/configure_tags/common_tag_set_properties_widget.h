#pragma once

// The "Properties" view of a tag set: a column of components, each
// committing its own edits, chosen by the set's kind: the options all sets
// share (switched on, manual override from control panels, the fade when the
// active tag changes), whether the schedule may change the tag and shows the
// default tag, a custom set's description and timeout (developer mode only),
// the time of day at which a type-of-day or season set moves on, an
// occupancy set's timeout and blink warning and an emergency set's fades.
// Kinds whose schedule is made from their rules keep the schedule-edit
// option loaded but hidden.

#include "helpers/configure_tags/configure_tag_set_widget.h"

#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FormComponent;
class QVBoxLayout;

class CommonTagSetPropertiesWidget : public ConfigureTagSetWidget
{
    Q_OBJECT

public:
    CommonTagSetPropertiesWidget(std::uint8_t tagSetType, const ConfigureTagsServices& services,
                                 QWidget* parent = nullptr);
    ~CommonTagSetPropertiesWidget() override;

    std::uint8_t getTagSetType() const override { return m_type; }
    void retranslate() override;
    // The shown component of that class; null when the kind has none.
    template <class Component>
    Component* component() const
    {
        for (const Shown& shown : m_components)
            if (auto* found = qobject_cast<Component*>(shown.component.get()))
                return found;
        return nullptr;
    }

    // Top to bottom, hidden ones included.
    std::vector<FormComponent*> components() const
    {
        std::vector<FormComponent*> all;
        for (const Shown& shown : m_components)
            all.push_back(shown.component.get());
        return all;
    }

protected:
    void loadTagSet(std::uint32_t tagSetId) override;
    void refresh(std::uint32_t tagSetId) override;

private:
    // A component and how it reads its value from a set.
    struct Shown
    {
        std::unique_ptr<FormComponent> component;
        std::function<QVariant(std::uint32_t tagSetId)> read;
    };
    void addComponents(std::uint8_t tagSetType);
    template <class Component>
    void add(std::function<QVariant(std::uint32_t)> read);

    std::uint8_t m_type;
    QVBoxLayout* m_column = nullptr;
    std::vector<Shown> m_components;
};
