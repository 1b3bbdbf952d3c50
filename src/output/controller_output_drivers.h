#pragma once

// The output drivers of one controller: per output kind one driver with the
// count of universes attached to it. A driver is made when the first
// universe of its kind attaches and dropped with the last. Everything else
// is forwarded to the driver of the universe's kind.

#include "output/output_driver.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class FixtureModelElement;
class PatchRecord;
class PlayFixElement;
class Universe;

class ControllerOutputDrivers
{
public:
    // A null factory: createOutputDriver. The drivers' frames carry the
    // masks `liveMask` gives, which outlives these drivers.
    ControllerOutputDrivers(std::int32_t controllerId, OutputDriverFactory factory, const OutputLiveMask& liveMask);
    ~ControllerOutputDrivers();
    ControllerOutputDrivers(const ControllerOutputDrivers&) = delete;
    ControllerOutputDrivers& operator=(const ControllerOutputDrivers&) = delete;

    std::int32_t getControllerId() const { return m_controllerId; }

    void addUniverse(const Universe& universe, std::uint8_t flag);
    void removeUniverse(const Universe& universe);

    void patchElement(const Universe& universe, std::int32_t fixElementId, const FixtureModelElement& model,
                      const PatchRecord& record, const PlayFixElement& element);
    void unpatchElement(const Universe& universe, const PatchRecord& record);
    bool getChannels(const Universe& universe, const OutputChannel*& first, const OutputChannel*& end) const;
    void swapChannels(const Universe& universe, std::vector<OutputChannel>& channels);
    bool park(const Universe& universe, std::uint32_t channel, std::uint8_t value);
    void unpark(const Universe& universe, std::uint32_t channel);

    // Every driver's universes into the publication (engine thread).
    void publishAll(PublishedChannelValues::Publication& publication) const;
    // Every driver's channels whose live byte `retired` names lose their source.
    void unlinkSources(const std::function<bool(const std::uint8_t*)>& retired);
    // Every driver sends this tick, in ascending kind order; whether any holds universes.
    bool sendAll();
    // Every driver re-reads its controller's settings.
    void refreshAll();

    OutputDriver* getDriver(std::uint16_t kind) const;
    std::int32_t getUniverseCount(std::uint16_t kind) const;

private:
    struct Entry
    {
        std::unique_ptr<OutputDriver> driver;
        std::int32_t universes = 0;
    };

    OutputDriver* driverOf(const Universe& universe) const;

    std::int32_t m_controllerId;
    OutputDriverFactory m_factory;
    const OutputLiveMask& m_liveMask;
    std::map<std::uint16_t, Entry> m_drivers;
};

// The driver of each output kind this engine outputs (DMX, Art-Net, KiNET,
// sACN, the remote-IO DMX ports and the Ethernet-DMX nodes' DMX and SDI
// ports); null for the others.
std::unique_ptr<OutputDriver> createOutputDriver(std::int32_t controllerId, std::uint16_t kind,
                                                 const OutputLiveMask& liveMask);
