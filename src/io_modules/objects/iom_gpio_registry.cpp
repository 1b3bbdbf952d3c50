#include "io_modules/objects/iom_gpio_registry.h"

namespace {

template <class Map, class Resource>
auto findOwned(Map& map, const Resource& resource, IoMGpioRegistry::Owner owner)
{
    auto found = map.find(resource);
    return found != map.end() && found->second.owner == owner ? found : map.end();
}

template <class Map>
void eraseOwnedBy(Map& map, IoMGpioRegistry::Owner owner)
{
    std::erase_if(map, [owner](const auto& entry) { return entry.second.owner == owner; });
}

} // namespace

bool IoMGpioRegistry::bindAnalogInput(const AnalogInputResource& resource, Owner owner, LevelCallback levelChanged)
{
    return m_analog.try_emplace(resource, AnalogBinding{owner, 0, std::move(levelChanged)}).second;
}

void IoMGpioRegistry::unbindAnalogInput(const AnalogInputResource& resource, Owner owner)
{
    const auto found = findOwned(m_analog, resource, owner);
    if (found != m_analog.end())
        m_analog.erase(found);
}

bool IoMGpioRegistry::analogInputLevel(const AnalogInputResource& resource, Owner owner, std::uint8_t& level) const
{
    const auto found = findOwned(m_analog, resource, owner);
    if (found == m_analog.end())
        return false;
    level = found->second.level;
    return true;
}

bool IoMGpioRegistry::bindDigitalInput(const DigitalInputResource& resource, Owner owner, StateCallback stateChanged,
                                       StateCallback held, StateCallback repeat)
{
    return m_digitalInputs
        .try_emplace(resource, DigitalInputBinding{owner, 0, std::move(stateChanged), std::move(held), std::move(repeat)})
        .second;
}

void IoMGpioRegistry::unbindDigitalInput(const DigitalInputResource& resource, Owner owner)
{
    const auto found = findOwned(m_digitalInputs, resource, owner);
    if (found != m_digitalInputs.end())
        m_digitalInputs.erase(found);
}

bool IoMGpioRegistry::digitalInputState(const DigitalInputResource& resource, Owner owner, bool& state, bool& held) const
{
    state = false;
    held = false;
    const auto found = findOwned(m_digitalInputs, resource, owner);
    if (found == m_digitalInputs.end())
        return false;
    const std::int32_t condition = found->second.condition;
    state = condition == 1;
    held = condition == 2 || condition == 3;
    return true;
}

bool IoMGpioRegistry::bindDigitalOutput(const DigitalOutputResource& resource, Owner owner)
{
    return m_outputs.try_emplace(resource, OutputBinding{owner, 0}).second;
}

void IoMGpioRegistry::unbindDigitalOutput(const DigitalOutputResource& resource, Owner owner)
{
    const auto found = findOwned(m_outputs, resource, owner);
    if (found != m_outputs.end())
        m_outputs.erase(found);
}

void IoMGpioRegistry::setDigitalOutputState(const DigitalOutputResource& resource, Owner owner, bool state)
{
    const auto found = findOwned(m_outputs, resource, owner);
    if (found != m_outputs.end())
        found->second.state = state ? 1 : 0;
}

bool IoMGpioRegistry::digitalOutputState(const DigitalOutputResource& resource, Owner owner, bool& state) const
{
    const auto found = findOwned(m_outputs, resource, owner);
    if (found == m_outputs.end())
        return false;
    state = found->second.state != 0;
    return true;
}

void IoMGpioRegistry::update() {}

void IoMGpioRegistry::unbindAllOf(Owner owner)
{
    eraseOwnedBy(m_analog, owner);
    eraseOwnedBy(m_digitalInputs, owner);
    eraseOwnedBy(m_outputs, owner);
}
