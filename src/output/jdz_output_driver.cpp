#include "output/jdz_output_driver.h"

#include "output/dmx_output_event.h"
#include "output/live_output.h"
#include "output/live_output_frame.h"
#include "output/output_live_mask.h"
#include "pellin_core/log_message.h"

#include <cstring>

namespace {

constexpr int NodeOffset = 66;
constexpr int PortOffset = 68;
constexpr int PartOffset = 70;
constexpr int ValuesOffset = 72;
constexpr std::uint32_t PartChannels = 512;
constexpr std::uint32_t NoKey = 0xFFFFFFFFu;

} // namespace

JdzOutputDriver::JdzOutputDriver(std::int32_t controllerId, const OutputLiveMask& liveMask, Mode mode)
    : UniverseBasedOutputDriver(controllerId, liveMask)
    , m_dmxMode(mode == Dmx ? 1 : 0)
    , m_channelCount(readChannelCount())
{
}

std::uint16_t JdzOutputDriver::type() const
{
    return static_cast<std::uint16_t>(m_dmxMode ? OutputProtocol::JdzDmx : OutputProtocol::JdzSdi);
}

std::uint32_t JdzOutputDriver::readChannelCount() const
{
    const bool shortFrames = controllerUsesShortFrames();
    if (m_dmxMode)
        return shortFrames ? 340 : 512;
    return shortFrames ? 1020 : 1536;
}

std::uint32_t JdzOutputDriver::getOutputUniverseKey(const Universe::Address& address) const
{
    return (address.getNodeId() << 8) | (address.getPort() & 0xFFu);
}

bool JdzOutputDriver::acceptsAddress(const Universe::Address& address) const
{
    return address.getNodeId() <= 0xFFFFFFu && address.getPort() <= 0xFFu && getOutputUniverseKey(address) != NoKey;
}

void JdzOutputDriver::addUniverse(const Universe& universe, std::uint8_t)
{
    if (!insertEntry(universe, m_channelCount))
        logMessage(LogCategory::Output, LogLevel::Normal,
                   "[output] universe %u: node %u port %u is no port of a JDZ node, not output\n",
                   static_cast<unsigned>(universe.getObjectId()), static_cast<unsigned>(universe.getAddress().getNodeId()),
                   static_cast<unsigned>(universe.getAddress().getPort()));
}

void JdzOutputDriver::removeUniverse(const Universe& universe)
{
    eraseEntry(universe);
}

void JdzOutputDriver::refreshConfiguration()
{
    m_channelCount = readChannelCount();
    for (auto& [key, entry] : m_universes)
        entry.channels.resize(m_channelCount);
}

bool JdzOutputDriver::send()
{
    if (!OutputLive::isLiveOutputOn())
        return !m_universes.empty();
    for (const auto& [key, entry] : m_universes) {
        // One 512-bit mask: every 512-channel part of the universe uses it.
        const auto mask = liveMask().channelMask(static_cast<Archive::ObjectId>(entry.universeId)).toBytes();
        for (std::uint32_t part = 0; std::size_t(part) * PartChannels < entry.channels.size(); ++part) {
            QByteArray frame = LiveOutputFrame::create(type());
            auto* bytes = reinterpret_cast<std::uint8_t*>(frame.data());
            std::memcpy(bytes + LiveOutputFrame::MaskOffset, mask.data(), mask.size());
            LiveOutputFrame::putUint16(bytes, NodeOffset, static_cast<std::uint16_t>(key >> 8));
            LiveOutputFrame::putUint16(bytes, PortOffset, static_cast<std::uint16_t>(key & 0xFFu));
            bytes[PartOffset] = static_cast<std::uint8_t>(part);
            std::uint8_t values[PartChannels];
            resolvePart(entry, std::size_t(part) * PartChannels, values);
            std::memcpy(bytes + ValuesOffset, values, sizeof values);
            OutputLive::postDmxOutput(static_cast<std::uint32_t>(getControllerId()), frame);
        }
    }
    return !m_universes.empty();
}
