#include "output/dmx_output_driver.h"

#include "output/dmx_output_event.h"
#include "output/live_output.h"
#include "output/live_output_frame.h"

#include <cstring>
#include <iterator>

namespace {

constexpr std::uint32_t ShortFrameSlots = 340;
// Every port below the highest one leaves each tick, so a crafted port number
// must not make the driver fill in tens of thousands of ports.
constexpr std::uint32_t MaxPorts = 256;

} // namespace

DmxOutputDriver::DmxOutputDriver(std::int32_t controllerId, const OutputLiveMask& liveMask)
    : UniverseBasedOutputDriver(controllerId, liveMask)
    , m_channelCount(readChannelCount())
{
}

std::uint32_t DmxOutputDriver::readChannelCount() const
{
    return controllerUsesShortFrames() ? ShortFrameSlots : LiveOutputFrame::ValueCount;
}

bool DmxOutputDriver::acceptsAddress(const Universe::Address& address) const
{
    return address.getNumber() < MaxPorts;
}

void DmxOutputDriver::addUniverse(const Universe& universe, std::uint8_t)
{
    if (!acceptsAddress(universe.getAddress()))
        return;
    const std::uint32_t key = getOutputUniverseKey(universe.getAddress());
    auto it = m_universes.find(key);
    if (it != m_universes.end() && it->second.universeId < 0) {
        // The zero port the driver filled in below a higher one becomes this universe.
        it->second.universeId = static_cast<std::int32_t>(universe.getObjectId());
    } else if (it == m_universes.end()) {
        insertEntry(universe, m_channelCount);
    } else {
        return; // the port already has its universe
    }
    ++m_universeCount;
}

void DmxOutputDriver::removeUniverse(const Universe& universe)
{
    if (!acceptsAddress(universe.getAddress()))
        return;
    auto it = m_universes.find(getOutputUniverseKey(universe.getAddress()));
    if (it == m_universes.end() || it->second.universeId != static_cast<std::int32_t>(universe.getObjectId()))
        return;
    m_universes.erase(it);
    --m_universeCount;
    // Zero ports above the highest universe left are no longer sent.
    while (!m_universes.empty() && m_universes.rbegin()->second.universeId < 0)
        m_universes.erase(std::prev(m_universes.end()));
}

void DmxOutputDriver::refreshConfiguration()
{
    m_channelCount = readChannelCount();
    for (auto& [key, entry] : m_universes)
        entry.channels.resize(m_channelCount);
}

bool DmxOutputDriver::send()
{
    if (m_universeCount == 0)
        return true;
    // Every port up to the highest one holding a universe; the ones between
    // without a universe leave as zeros.
    const std::uint32_t lastPort = m_universes.rbegin()->first;
    for (std::uint32_t port = 0; port <= lastPort; ++port) {
        auto it = m_universes.find(port);
        if (it == m_universes.end()) {
            DriverUniverse filler;
            filler.key = port;
            filler.channels.resize(m_channelCount);
            it = m_universes.emplace(port, std::move(filler)).first;
        }
        std::uint8_t values[512];
        resolve(it->second, values);
        if (!OutputLive::isLiveOutputOn())
            continue;
        QByteArray frame = startFrame(it->second);
        auto* bytes = reinterpret_cast<std::uint8_t*>(frame.data());
        LiveOutputFrame::putUint16(bytes, LiveOutputFrame::HeaderOffset, static_cast<std::uint16_t>(port));
        std::memcpy(bytes + LiveOutputFrame::ValuesOffset, values, sizeof values);
        OutputLive::postDmxOutput(static_cast<std::uint32_t>(getControllerId()), frame);
    }
    return true;
}
