#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"

#include <QMetaType>

#include <cstdint>

// Inverts the sink's on/off state on the chosen input change.
class FlipBoolTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(FlipBoolTransformDefinition, 691)

    enum Trigger : std::uint8_t {
        OnInputOn = 0,
        OnInputOff = 1,
        OnAnyInput = 2,
    };

    Trigger getTrigger() const { return static_cast<Trigger>(m_trigger); }
    void setTrigger(Trigger trigger) { m_trigger = trigger; }

private:
    std::uint8_t m_trigger = OnInputOn;
};

// Travels in a QVariant (a segment's data, for instance); compared and
// streamed as its one-byte value.
Q_DECLARE_METATYPE(FlipBoolTransformDefinition::Trigger)
