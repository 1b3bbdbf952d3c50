#pragma once

// The output set of one controller: per output kind one driver with the
// count of universes attached to it. A driver is made when the first
// universe of its kind attaches and dropped with the last.

#include "output/output_driver.h"

#include <cstdint>
#include <map>
#include <memory>

class Universe;

class ControllerOutputs
{
public:
    ControllerOutputs(std::uint32_t controllerId, OutputDriverFactory factory);
    ~ControllerOutputs();
    ControllerOutputs(const ControllerOutputs&) = delete;
    ControllerOutputs& operator=(const ControllerOutputs&) = delete;

    std::uint32_t getControllerId() const { return m_controllerId; }

    void attachUniverse(const Universe& universe, bool flag);
    void detachUniverse(const Universe& universe);
    // Every driver sends its output for this tick.
    void update();
    // Every driver re-reads its controller's settings.
    void reconfigure();

    OutputDriver* getDriver(std::uint32_t kind) const;
    std::uint32_t getUniverseCount(std::uint32_t kind) const;

private:
    struct Entry
    {
        std::unique_ptr<OutputDriver> driver;
        std::uint32_t universes = 0;
    };

    std::uint32_t m_controllerId;
    OutputDriverFactory m_factory;
    std::map<std::uint32_t, Entry> m_drivers;
};

// The driver of each output kind this engine has; none yet.
std::unique_ptr<OutputDriver> createOutputDriver(std::uint32_t controllerId, std::uint32_t kind);
