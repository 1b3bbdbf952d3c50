#pragma once

// The half of an Advance editor that reads and writes one definition class:
// its order and content fields (named alike in every Advance definition) and
// its ordered list, through the getter and setter given, with the content
// value that means a custom list.

#include "helpers/configure_interaction_bindings/advance_transform_widget.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <typename Definition, auto List, auto SetList, int Custom>
class TypedAdvanceTransformWidget : public AdvanceTransformWidget
{
protected:
    using AdvanceTransformWidget::AdvanceTransformWidget;

    bool takeDefinition(const std::shared_ptr<InteractionTransformDefinition>& copy) override
    {
        m_definition = std::dynamic_pointer_cast<Definition>(copy);
        return bool(m_definition);
    }
    bool hasDefinition() const override { return bool(m_definition); }
    int customContent() const override { return Custom; }
    int mode() const override { return m_definition ? int(m_definition->getAdvanceMode()) : -1; }
    int content() const override { return m_definition ? int(m_definition->getAdvanceContent()) : -1; }
    void storeMode(int mode) override { m_definition->setAdvanceMode(std::uint8_t(mode)); }
    void storeContent(int content) override { m_definition->setAdvanceContent(std::uint8_t(content)); }
    std::vector<std::uint32_t> storedList() const override
    {
        return m_definition ? ((*m_definition).*List)() : std::vector<std::uint32_t>();
    }
    void storeList(std::vector<std::uint32_t> ids) override { ((*m_definition).*SetList)(std::move(ids)); }

private:
    std::shared_ptr<Definition> m_definition;
};
