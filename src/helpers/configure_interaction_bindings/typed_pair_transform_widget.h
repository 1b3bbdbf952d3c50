#pragma once

// The half of a Toggle editor between two objects that reads and writes one
// definition class: the object of each side through the getters and setters
// given.

#include "helpers/configure_interaction_bindings/pair_transform_widget.h"

#include <cstdint>
#include <memory>

template <typename Definition, auto GetOff, auto GetOn, auto SetOff, auto SetOn>
class TypedPairTransformWidget : public PairTransformWidget
{
protected:
    using PairTransformWidget::PairTransformWidget;

    bool takeDefinition(const std::shared_ptr<InteractionTransformDefinition>& copy) override
    {
        m_definition = std::dynamic_pointer_cast<Definition>(copy);
        return bool(m_definition);
    }
    std::uint32_t stored(Side side) const override
    {
        return side == Off ? ((*m_definition).*GetOff)() : ((*m_definition).*GetOn)();
    }
    void store(Side side, std::uint32_t id) override
    {
        if (side == Off)
            ((*m_definition).*SetOff)(id);
        else
            ((*m_definition).*SetOn)(id);
    }

private:
    std::shared_ptr<Definition> m_definition;
};
