#pragma once

// The common part of the drivers that hold their universes as channel arrays
// in a map by their own key of the universe: patching, parks and channel
// access, once for all of them, and the resolution of a universe's channels
// into a frame on the live-output road.

#include "model/output/universe.h"
#include "output/driver_universe.h"
#include "output/output_driver.h"

#include <QByteArray>

#include <cstdint>
#include <map>

class OutputLiveMask;

class UniverseBasedOutputDriver : public OutputDriver
{
public:
    // The frames carry the live masks `liveMask` gives, which outlives the driver.
    UniverseBasedOutputDriver(std::int32_t controllerId, const OutputLiveMask& liveMask)
        : OutputDriver(controllerId)
        , m_liveMask(liveMask)
    {
    }

    void patchElement(const Universe& universe, std::int32_t fixElementId, const FixtureModelElement& model,
                      const PatchRecord& record, const PlayFixElement& element) override;
    void unpatchElement(const Universe& universe, const PatchRecord& record) override;
    bool getChannels(const Universe& universe, const OutputChannel*& first, const OutputChannel*& end) const override;
    void swapChannels(const Universe& universe, std::vector<OutputChannel>& channels) override;
    bool park(const Universe& universe, std::uint32_t channel, std::uint8_t value) override;
    void unpark(const Universe& universe, std::uint32_t channel) override;
    void publishValues(PublishedChannelValues::Publication& publication) const override;
    void unlinkSources(const std::function<bool(const std::uint8_t*)>& retired) override;

    // This driver's key of a universe address: by default its universe number.
    virtual std::uint32_t getOutputUniverseKey(const Universe::Address& address) const;
    // Whether the driver outputs the address at all; one it refuses gets no entry.
    virtual bool acceptsAddress(const Universe::Address&) const { return true; }

    const std::map<std::uint32_t, DriverUniverse>& getUniverses() const { return m_universes; }

protected:
    DriverUniverse* findEntry(const Universe& universe);
    const DriverUniverse* findEntry(const Universe& universe) const;
    // Inserts an entry of `channelCount` zero records unless the key has one; false when refused.
    bool insertEntry(const Universe& universe, std::uint32_t channelCount);
    bool eraseEntry(const Universe& universe);

    // Resolves the channels into the first `values.size()` bytes (the rest zero).
    static void resolve(const DriverUniverse& entry, std::uint8_t (&values)[512]);
    // The same for the 512 channels from `first` on (zero beyond the last).
    static void resolvePart(const DriverUniverse& entry, std::size_t first, std::uint8_t (&values)[512]);
    // The controller is set to short frames (340 slots a DMX universe).
    bool controllerUsesShortFrames() const;
    // A zero-filled frame of this driver's kind with the live mask of the
    // entry's universe (none for an entry without universe).
    QByteArray startFrame(const DriverUniverse& entry) const;

    const OutputLiveMask& liveMask() const { return m_liveMask; }

    std::map<std::uint32_t, DriverUniverse> m_universes;

private:
    const OutputLiveMask& m_liveMask;
};
