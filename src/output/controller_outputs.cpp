/*
 * Keeps one driver per output kind for a controller and counts the universes attached to it.
 * Attaching makes the driver on demand, detaching drops it at zero, and update() and reconfigure()
 * reach the drivers in ascending kind order.
 */
#include "output/controller_outputs.h"

#include "model/output/universe.h"

ControllerOutputs::ControllerOutputs(std::uint32_t controllerId, OutputDriverFactory factory)
    : m_controllerId(controllerId)
    , m_factory(factory ? factory : &createOutputDriver)
{
}

ControllerOutputs::~ControllerOutputs() = default;

void ControllerOutputs::attachUniverse(const Universe& universe, bool /*flag*/)
{
    const auto kind = static_cast<std::uint32_t>(universe.getProtocol());
    // The lookup inserts an empty entry for a new kind. It must be erased again when the factory
    // gives no driver, since update() and reconfigure() call through each entry's pointer
    // unchecked.
    Entry& entry = m_drivers[kind];
    if (!entry.driver) {
        entry.driver = m_factory(m_controllerId, kind);
        if (!entry.driver) {
            m_drivers.erase(kind);
            return;
        }
    }
    entry.driver->addUniverse(universe);
    ++entry.universes;
}

void ControllerOutputs::detachUniverse(const Universe& universe)
{
    const auto kind = static_cast<std::uint32_t>(universe.getProtocol());
    auto it = m_drivers.find(kind);
    if (it == m_drivers.end())
        return;
    // The driver is told of each removal, the last one included, before its entry is erased.
    it->second.driver->removeUniverse(universe);
    if (--it->second.universes == 0)
        m_drivers.erase(it);
}

void ControllerOutputs::update()
{
    for (auto& [kind, entry] : m_drivers)
        entry.driver->sendOutput();
}

void ControllerOutputs::reconfigure()
{
    for (auto& [kind, entry] : m_drivers)
        entry.driver->controllerChanged();
}

OutputDriver* ControllerOutputs::getDriver(std::uint32_t kind) const
{
    auto it = m_drivers.find(kind);
    return it == m_drivers.end() ? nullptr : it->second.driver.get();
}

std::uint32_t ControllerOutputs::getUniverseCount(std::uint32_t kind) const
{
    auto it = m_drivers.find(kind);
    return it == m_drivers.end() ? 0 : it->second.universes;
}

// With this default factory attachUniverse() keeps no entry, so update() has nothing to send.
std::unique_ptr<OutputDriver> createOutputDriver(std::uint32_t /*controllerId*/, std::uint32_t /*kind*/)
{
    return nullptr;
}
