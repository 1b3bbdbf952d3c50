/*
 * Sends one frame for each sACN universe held, with its key in the header and 512 resolved values.
 * Entries are made and erased by the base class, which uses acceptsAddress to turn away universes
 * out of range.
 */
#include "output/sacn_output_driver.h"

#include "output/dmx_output_event.h"
#include "output/live_output.h"
#include "output/live_output_frame.h"

#include <cstring>

bool SacnOutputDriver::acceptsAddress(const Universe::Address& address) const
{
    // sACN universes 1-63999.
    return address.getNumber() <= 63998;
}

void SacnOutputDriver::addUniverse(const Universe& universe, std::uint8_t)
{
    insertEntry(universe, LiveOutputFrame::ValueCount);
}

void SacnOutputDriver::removeUniverse(const Universe& universe)
{
    eraseEntry(universe);
}

bool SacnOutputDriver::send()
{
    // Nobody listens: not even the channels are resolved.
    if (!OutputLive::isLiveOutputOn())
        return !m_universes.empty();
    for (const auto& [key, entry] : m_universes) {
        std::uint8_t values[512];
        resolve(entry, values);
        // Asked again for each universe: if live output goes off during the loop, no further frame
        // is built or posted.
        if (!OutputLive::isLiveOutputOn())
            continue;
        QByteArray frame = startFrame(entry);
        auto* bytes = reinterpret_cast<std::uint8_t*>(frame.data());
        LiveOutputFrame::putUint16(bytes, LiveOutputFrame::HeaderOffset, static_cast<std::uint16_t>(key));
        std::memcpy(bytes + LiveOutputFrame::ValuesOffset, values, sizeof values);
        OutputLive::postDmxOutput(static_cast<std::uint32_t>(getControllerId()), frame);
    }
    return !m_universes.empty();
}
