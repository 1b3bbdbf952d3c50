#pragma once

// The inputs of the project's controller that bindings can read, as sources
// of the binding runtime: for each input both its Digital Input and its
// Analog Input property, so that a binding made for either reading of the
// input finds its source whatever the controller's set-up. The playback
// engine holds them while a project is active.

#include <cstdint>
#include <memory>
#include <vector>

class ControllerInputSource;
class InteractionBindingRuntime;

class ControllerInputEndpoints
{
public:
    ControllerInputEndpoints(InteractionBindingRuntime& runtime, std::uint32_t controllerId);
    ~ControllerInputEndpoints();
    ControllerInputEndpoints(const ControllerInputEndpoints&) = delete;
    ControllerInputEndpoints& operator=(const ControllerInputEndpoints&) = delete;

    // A digital input pressed (true) or released; false for an input that
    // bindings cannot read.
    bool setPressed(std::uint32_t input, bool pressed);
    // An analog input's level, 0 to ControllerInputSource::FullLevel (more is
    // full); false for an input that bindings cannot read.
    bool setLevel(std::uint32_t input, unsigned int level);

private:
    InteractionBindingRuntime* m_runtime;
    // One of each per input, by its number.
    std::vector<std::shared_ptr<ControllerInputSource>> m_digital;
    std::vector<std::shared_ptr<ControllerInputSource>> m_analog;
};
