/*
 * Sends one frame for each universe held, with the entry's key written into it as the device
 * number, followed by the resolved channel values. The channel count is read from the controller
 * at construction and again in refreshConfiguration, which resizes the held entries to match; the
 * base class keeps the entries and their channel sources.
 */
#include "output/qvn_dmx_output_driver.h"

#include "output/dmx_output_event.h"
#include "output/live_output.h"
#include "output/live_output_frame.h"
#include "output/output_live_mask.h"

#include <cstring>

namespace {

constexpr int DeviceOffset = 66;

} // namespace

QvnDmxOutputDriver::QvnDmxOutputDriver(std::int32_t controllerId, const OutputLiveMask& liveMask)
    : UniverseBasedOutputDriver(controllerId, liveMask)
    , m_channelCount(readChannelCount())
{
}

std::uint32_t QvnDmxOutputDriver::readChannelCount() const
{
    return controllerUsesShortFrames() ? 340 : LiveOutputFrame::ValueCount;
}

std::uint32_t QvnDmxOutputDriver::getOutputUniverseKey(const Universe::Address& address) const
{
    switch (address.getProtocol()) {
    case OutputProtocol::QvnDmx:
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
        return address.getNumber();
    default:
        return 0;
    }
}

void QvnDmxOutputDriver::addUniverse(const Universe& universe, std::uint8_t)
{
    insertEntry(universe, m_channelCount);
}

void QvnDmxOutputDriver::removeUniverse(const Universe& universe)
{
    eraseEntry(universe);
}

void QvnDmxOutputDriver::refreshConfiguration()
{
    m_channelCount = readChannelCount();
    // Channels that remain keep their sources: going from 512 to 340 drops channels 340 to 511,
    // and going back adds them without their former sources.
    for (auto& [key, entry] : m_universes)
        entry.channels.resize(m_channelCount);
}

bool QvnDmxOutputDriver::send()
{
    if (!OutputLive::isLiveOutputOn())
        return !m_universes.empty();
    for (const auto& [key, entry] : m_universes) {
        QByteArray frame = startFrame(entry);
        auto* bytes = reinterpret_cast<std::uint8_t*>(frame.data());
        LiveOutputFrame::putUint16(bytes, DeviceOffset, static_cast<std::uint16_t>(key));
        std::uint8_t values[LiveOutputFrame::ValueCount];
        // The array is filled whole even for a 340-channel entry: the values behind its last
        // channel are zero.
        resolve(entry, values);
        std::memcpy(bytes + LiveOutputFrame::ValuesOffset, values, sizeof values);
        OutputLive::postDmxOutput(static_cast<std::uint32_t>(getControllerId()), frame);
    }
    return !m_universes.empty();
}
