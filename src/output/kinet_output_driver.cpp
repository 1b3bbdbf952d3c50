#include "output/kinet_output_driver.h"

#include "archive/committed_objects.h"
#include "model/output/kinet_power_supply.h"
#include "output/dmx_output_event.h"
#include "output/live_output.h"
#include "output/live_output_frame.h"

#include <cstring>

namespace {

constexpr std::uint32_t MaxSupplyId = 80;
constexpr std::uint16_t NoPort = 0xFFFF;

} // namespace

std::uint32_t KinetOutputDriver::getOutputUniverseKey(const Universe::Address& address) const
{
    return address.getNumber() * 16 + (address.getPort() % 16);
}

bool KinetOutputDriver::acceptsAddress(const Universe::Address& address) const
{
    return address.getNumber() < MaxSupplyId && address.getPort() != NoPort;
}

void KinetOutputDriver::addUniverse(const Universe& universe, std::uint8_t)
{
    insertEntry(universe, LiveOutputFrame::ValueCount);
}

void KinetOutputDriver::removeUniverse(const Universe& universe)
{
    eraseEntry(universe);
}

bool KinetOutputDriver::send()
{
    for (const auto& [key, entry] : m_universes) {
        const std::uint32_t supplyId = key / 16;
        const Archive::ConstObjectPtr<KinetPowerSupply> supply = findCommittedObject<KinetPowerSupply>(supplyId);
        if (!supply)
            continue;
        std::uint8_t values[512];
        resolve(entry, values);
        if (!OutputLive::isLiveOutputOn())
            continue;
        QByteArray frame = startFrame(entry);
        auto* bytes = reinterpret_cast<std::uint8_t*>(frame.data());
        bytes[66] = supply->getProtocolVersion();
        bytes[67] = supply->isChromasic() ? 1 : 0;
        bytes[68] = static_cast<std::uint8_t>(key % 16);
        LiveOutputFrame::putUint16(bytes, 69, static_cast<std::uint16_t>(supplyId));
        LiveOutputFrame::putUint32(bytes, 71, supply->getIpAddress());
        std::memcpy(bytes + LiveOutputFrame::KinetValuesOffset, values, sizeof values);
        OutputLive::postDmxOutput(static_cast<std::uint32_t>(getControllerId()), frame);
    }
    return !m_universes.empty();
}
