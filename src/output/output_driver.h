#pragma once

// The driver of one output kind of one controller (DMX ports, Art-Net, sACN,
// KiNET, the node devices): it keeps the universes of its kind attached to
// the controller and sends their channel values once per engine tick.

#include <cstdint>
#include <memory>

class Universe;

class OutputDriver
{
public:
    virtual ~OutputDriver() = default;

    virtual std::uint32_t universeKind() const = 0;
    virtual void addUniverse(const Universe& universe) = 0;
    virtual void removeUniverse(const Universe& universe) = 0;
    // Sends this tick's values; false when the driver has no universe.
    virtual bool sendOutput() = 0;
    // The controller's settings changed.
    virtual void controllerChanged() {}
};

// The driver of a universe kind for a controller, made by an output-driver
// factory; null for a kind without a driver here.
using OutputDriverFactory = std::unique_ptr<OutputDriver> (*)(std::uint32_t controllerId, std::uint32_t kind);
