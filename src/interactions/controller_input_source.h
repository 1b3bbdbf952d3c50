#pragma once

// One input of the project's controller as a binding reads it: a digital
// input (On while pressed) or an analog input (a level). In the simulation
// its state comes from the controller the project runs on, which reports its
// inputs as they change; the last reported state is offered once.

#include "interactions/cached_value_interaction_source.h"

#include <cstdint>

class ControllerInputSource : public CachedValueInteractionSource<unsigned int>
{
public:
    // The full scale of an analog input's level.
    static constexpr unsigned int FullLevel = 255;

    // `digital` chooses the Digital Input or the Analog Input property of the
    // input with the zero-based number `input`.
    ControllerInputSource(std::uint32_t controllerId, std::uint32_t input, bool digital);

    bool isDigital() const { return m_digital; }

protected:
    void describe(unsigned int value, QStringList& messages) override;
    InteractionValue toValue(unsigned int value) const override;

private:
    bool m_digital;
};
