#include "output/live_output_frame.h"

#include "controller_messages/transfer_messages.h"
#include "model/interfaces/object_lookup.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"

#include <cstring>

namespace LiveOutputFrame {

QByteArray create(std::uint16_t kind)
{
    QByteArray frame(Size, '\0');
    putUint16(reinterpret_cast<std::uint8_t*>(frame.data()), KindOffset, kind);
    return frame;
}

void putUint16(std::uint8_t* frame, int offset, std::uint16_t value)
{
    frame[offset] = static_cast<std::uint8_t>(value >> 8);
    frame[offset + 1] = static_cast<std::uint8_t>(value);
}

void putUint32(std::uint8_t* frame, int offset, std::uint32_t value)
{
    putUint16(frame, offset, static_cast<std::uint16_t>(value >> 16));
    putUint16(frame, offset + 2, static_cast<std::uint16_t>(value));
}

int valuesOffset(std::uint16_t kind)
{
    // The layout is the live-output message's: controllers read it too.
    return liveOutputValuesOffset(kind);
}

void initFrame(std::uint8_t* frame, std::uint16_t kind, bool maskOn)
{
    putUint16(frame, KindOffset, kind);
    std::memset(frame + MaskOffset, maskOn ? 0xFF : 0, MaskBytes);
    // The values' place and count are the live-output message's layout.
    const int offset = valuesOffset(kind);
    if (offset >= 0)
        std::memset(frame + offset, 0, std::size_t(liveOutputValueCount(kind)));
}

void fillFrameHeader(std::uint8_t* frame, Archive::ObjectId universeId, std::uint8_t outputIndex)
{
    const Archive::ConstObjectPtr<Universe> universe = Tarnel::lookUpCurrent<Universe>(universeId);
    if (!universe)
        return;
    const Universe::Address& address = universe->getAddress();
    const auto kind = static_cast<OutputProtocol>((std::uint16_t(frame[0]) << 8) | frame[1]);
    switch (kind) {
    case OutputProtocol::Dmx:
    case OutputProtocol::Wendlorn:
    case OutputProtocol::ArtNet:
    case OutputProtocol::Sacn:
        putUint16(frame, 66, address.getUniverseNumber());
        break;
    case OutputProtocol::Kinet: {
        putUint16(frame, 69, static_cast<std::uint16_t>(address.getNumber()));
        frame[68] = static_cast<std::uint8_t>(address.getPort());
        const Archive::ConstObjectPtr<KinetPowerSupply> supply =
            Tarnel::lookUpCurrent<KinetPowerSupply>(address.getNumber());
        if (supply) {
            frame[66] = supply->getProtocolVersion();
            frame[67] = supply->isChromasic() ? 1 : 0;
            putUint32(frame, 71, supply->getIpAddress());
        }
        break;
    }
    case OutputProtocol::QvnDmx:
        putUint16(frame, 66, static_cast<std::uint16_t>(address.getNodeId()));
        break;
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
        putUint16(frame, 66, static_cast<std::uint16_t>(address.getNodeId()));
        putUint16(frame, 68, address.getUniverseNumber());
        frame[70] = outputIndex;
        break;
    default:
        break;
    }
}

} // namespace LiveOutputFrame
