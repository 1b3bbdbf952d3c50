#pragma once

// The "Properties" view every kind starts with: the options all tag sets
// share (switched on, manual override from control panels, the fade when the
// active tag changes), plus an occupancy set's timeout and blink warning and
// an emergency set's fades, as components that each commit their edits.
// Kinds with editors of their own file a widget of their own in its place.

#include "helpers/configure_tags/configure_tag_set_widget.h"

#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FormComponent;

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
    template <class Component>
    void add(std::function<QVariant(std::uint32_t)> read);

    std::uint8_t m_type;
    std::vector<Shown> m_components;
};
