#pragma once

// The driver of one output kind of one controller (DMX ports, Art-Net, sACN,
// KiNET, the node devices): it keeps the universes of its kind attached to
// the controller, links their channels to the fixture elements patched to
// them and sends their channel values once per engine tick.

#include "output/output_channel.h"
#include "output/published_channel_values.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FixtureModelElement;
class OutputLiveMask;
class PatchRecord;
class PlayFixElement;
class Universe;

class OutputDriver
{
public:
    explicit OutputDriver(std::int32_t controllerId) : m_controllerId(controllerId) {}
    virtual ~OutputDriver() = default;
    OutputDriver(const OutputDriver&) = delete;
    OutputDriver& operator=(const OutputDriver&) = delete;

    std::int32_t getControllerId() const { return m_controllerId; }

    // The output kind (the universe address's 16-bit kind).
    virtual std::uint16_t type() const = 0;
    virtual void addUniverse(const Universe& universe, std::uint8_t flag) = 0;
    virtual void removeUniverse(const Universe& universe) = 0;
    // Resolves every channel and, while live output is on, posts one frame
    // per universe; whether the driver holds universes.
    virtual bool send() = 0;
    // The controller's settings changed.
    virtual void refreshConfiguration() {}

    // Links the record's channels to the element's parameters, constants and
    // duplicates; a record that does not fit or overlaps a patch changes nothing.
    virtual void patchElement(const Universe& universe, std::int32_t fixElementId, const FixtureModelElement& model,
                              const PatchRecord& record, const PlayFixElement& element) = 0;
    virtual void unpatchElement(const Universe& universe, const PatchRecord& record) = 0;
    virtual bool getChannels(const Universe&, const OutputChannel*& first, const OutputChannel*& end) const
    {
        first = end = nullptr;
        return false;
    }
    // Exchanges the universe's channel array with the caller's.
    virtual void swapChannels(const Universe&, std::vector<OutputChannel>&) {}
    virtual bool park(const Universe&, std::uint32_t /*channel*/, std::uint8_t /*value*/) { return false; }
    virtual void unpark(const Universe&, std::uint32_t /*channel*/) {}
    // Resolves every universe's channels into the publication for readers
    // on other threads (engine thread).
    virtual void publishValues(PublishedChannelValues::Publication&) const {}
    // Channels whose live byte `retired` names lose their source, keeping
    // their parks: the parameter it belongs to is about to go.
    virtual void unlinkSources(const std::function<bool(const std::uint8_t*)>& /*retired*/) {}

private:
    std::int32_t m_controllerId;
};

// The driver of a universe kind for a controller, made by an output-driver
// factory with the live masks its frames carry; null for a kind without a
// driver here.
using OutputDriverFactory = std::unique_ptr<OutputDriver> (*)(std::int32_t controllerId, std::uint16_t kind,
                                                              const OutputLiveMask& liveMask);
