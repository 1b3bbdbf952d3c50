#pragma once

// The IO registry of one IO-module runtime: which analog inputs, digital
// inputs and digital outputs are bound, by which object, their current values,
// and the callbacks of bound inputs. A resource is bound by at most one object
// at a time, and only that object reads, sets or releases it, so an object
// that closed stays off a resource another object bound since. update() is
// the heartbeat step where a hardware source would set levels and conditions
// and call the callbacks; this system has none, so inputs keep the values
// they got at binding.

#include "io_modules/objects/iom_hardware_resources.h"

#include <cstdint>
#include <functional>
#include <map>

class IoMGpioRegistry
{
public:
    using LevelCallback = std::function<void(std::uint8_t)>;
    using StateCallback = std::function<void(bool)>;
    // The object a binding belongs to.
    using Owner = const void*;

    bool bindAnalogInput(const AnalogInputResource& resource, Owner owner, LevelCallback levelChanged);
    void unbindAnalogInput(const AnalogInputResource& resource, Owner owner);
    bool analogInputLevel(const AnalogInputResource& resource, Owner owner, std::uint8_t& level) const;

    bool bindDigitalInput(const DigitalInputResource& resource, Owner owner, StateCallback stateChanged,
                          StateCallback held, StateCallback repeat);
    void unbindDigitalInput(const DigitalInputResource& resource, Owner owner);
    // Condition codes: 1 reads as state, 2 and 3 as held, others as neither.
    bool digitalInputState(const DigitalInputResource& resource, Owner owner, bool& state, bool& held) const;

    bool bindDigitalOutput(const DigitalOutputResource& resource, Owner owner);
    void unbindDigitalOutput(const DigitalOutputResource& resource, Owner owner);
    void setDigitalOutputState(const DigitalOutputResource& resource, Owner owner, bool state);
    bool digitalOutputState(const DigitalOutputResource& resource, Owner owner, bool& state) const;

    // The heartbeat step; nothing to take in this system.
    void update();

    // Releases every binding of owner (an object being destroyed), so no
    // callback outlives its object and no resource stays held by it.
    void unbindAllOf(Owner owner);

    std::size_t boundCount() const { return m_analog.size() + m_digitalInputs.size() + m_outputs.size(); }

private:
    struct AnalogBinding
    {
        Owner owner = nullptr;
        std::uint8_t level = 0;
        LevelCallback levelChanged;
    };
    struct DigitalInputBinding
    {
        Owner owner = nullptr;
        std::int32_t condition = 0;
        StateCallback stateChanged;
        StateCallback held;
        StateCallback repeat;
    };
    struct OutputBinding
    {
        Owner owner = nullptr;
        std::uint8_t state = 0;
    };

    std::map<AnalogInputResource, AnalogBinding> m_analog;
    std::map<DigitalInputResource, DigitalInputBinding> m_digitalInputs;
    std::map<DigitalOutputResource, OutputBinding> m_outputs;
};
