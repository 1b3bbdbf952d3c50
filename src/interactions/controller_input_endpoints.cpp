/*
 * Creates a digital and an analog source for every controller input and keeps them registered with
 * the binding runtime for its own lifetime. Reported states are routed by input number to the
 * matching source, whose cache decides whether the value counts as a change.
 */
#include "interactions/controller_input_endpoints.h"

#include "interactions/controller_input_source.h"
#include "interactions/interaction_binding_runtime.h"
#include "model/interfaces/interaction_properties.h"

#include <algorithm>

ControllerInputEndpoints::ControllerInputEndpoints(InteractionBindingRuntime& runtime, std::uint32_t controllerId)
    : m_runtime(&runtime)
{
    // Sources are added in input order, so the index in each list is the input number that the
    // setters use.
    for (std::uint32_t input = 0; input < InteractionProperties::ControllerInputs; ++input) {
        m_digital.push_back(std::make_shared<ControllerInputSource>(controllerId, input, true));
        m_analog.push_back(std::make_shared<ControllerInputSource>(controllerId, input, false));
        m_runtime->registerSource(m_digital.back());
        m_runtime->registerSource(m_analog.back());
    }
}

// The runtime is used here through a plain pointer, so it must still exist when the endpoints are
// destroyed.
ControllerInputEndpoints::~ControllerInputEndpoints()
{
    for (const auto& source : m_digital)
        m_runtime->unregisterSource(source);
    for (const auto& source : m_analog)
        m_runtime->unregisterSource(source);
}

bool ControllerInputEndpoints::setPressed(std::uint32_t input, bool pressed)
{
    if (input >= m_digital.size())
        return false;
    m_digital[input]->updateValue(pressed ? 1u : 0u);
    return true;
}

bool ControllerInputEndpoints::setLevel(std::uint32_t input, unsigned int level)
{
    if (input >= m_analog.size())
        return false;
    // Clamped before caching, so going from 255 to 300 is stored as 255 again and is not offered
    // as a change.
    m_analog[input]->updateValue(std::min(level, ControllerInputSource::FullLevel));
    return true;
}
