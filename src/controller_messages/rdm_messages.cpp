#include "controller_messages/rdm_messages.h"

#include "controller_messages/net_message.h"

namespace {

constexpr std::size_t UniverseAt = 13;
constexpr std::size_t DeviceAt = 19;

void writeHead(NetMessageWriter& writer, RdmKind kind, const Rdm::UniverseKey& universe)
{
    writer.u8(static_cast<std::uint8_t>(kind));
    writer.u16(static_cast<std::uint16_t>(universe.getKind()));
    writer.u32(universe.getNumber());
}

void writeDevice(NetMessageWriter& writer, const Rdm::DeviceId& device)
{
    writer.u16(device.manufacturer());
    writer.u16(device.subDevice());
    writer.u32(device.device());
}

Rdm::DeviceId readDevice(const NetMessageView& message, std::size_t at)
{
    return Rdm::DeviceId(message.u16(at), message.u16(at + 2), message.u32(at + 4));
}

bool isRdm(const NetMessageView& message, RdmKind kind)
{
    return message.is(MessageType::RDM, static_cast<std::uint8_t>(kind));
}

} // namespace

void buildRdmDiscovery(NetMessage& message, const Rdm::UniverseKey& universe, bool start)
{
    NetMessageWriter writer(message, MessageType::RDM);
    writeHead(writer, RdmKind::Discovery, universe);
    writer.u8(start ? 1 : 0);
    writer.finish();
}

void buildRdmDeviceFound(NetMessage& message, const Rdm::UniverseKey& universe, const Rdm::DeviceInfo& device)
{
    NetMessageWriter writer(message, MessageType::RDM);
    writeHead(writer, RdmKind::DeviceFound, universe);
    writeDevice(writer, device.device);
    writer.u16(device.deviceModel);
    writer.u8(device.personality);
    writer.u8(device.personalityCount);
    writer.u16(device.footprint);
    writer.u16(device.startAddress);
    writer.u16(device.flags);
    writer.u32(device.softwareVersion);
    writer.finish();
}

void buildRdmIdentify(NetMessage& message, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device, bool on)
{
    NetMessageWriter writer(message, MessageType::RDM);
    writeHead(writer, RdmKind::Identify, universe);
    writeDevice(writer, device);
    writer.u8(on ? 1 : 0);
    writer.finish();
}

void buildRdmStartAddress(NetMessage& message, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device,
                          std::uint16_t startAddress)
{
    NetMessageWriter writer(message, MessageType::RDM);
    writeHead(writer, RdmKind::StartAddress, universe);
    writeDevice(writer, device);
    writer.u16(startAddress);
    writer.finish();
}

void buildRdmPersonality(NetMessage& message, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device,
                         std::uint16_t personality)
{
    NetMessageWriter writer(message, MessageType::RDM);
    writeHead(writer, RdmKind::Personality, universe);
    writeDevice(writer, device);
    writer.u16(personality);
    writer.finish();
}

void buildRdmParameterDescription(NetMessage& message, const RdmParameterDescription& description)
{
    NetMessageWriter writer(message, MessageType::RDM);
    writer.u8(static_cast<std::uint8_t>(RdmKind::ParameterDescription));
    writer.zeros(6);
    writer.u16(description.manufacturer);
    writer.u16(description.deviceModel);
    writer.u32(description.softwareVersion);
    writer.u16(description.parameterId);
    writer.u8(description.personality ? 0 : 1);
    writer.u8(description.personality.value_or(0));
    const std::size_t taken = writer.block(description.description.constData(),
                                           std::min<std::size_t>(description.description.size(),
                                                                 RdmParameterDescription::DescriptionSize));
    writer.zeros(RdmParameterDescription::DescriptionSize - taken);
    writer.finish();
}

Rdm::UniverseKey readRdmUniverseKey(const NetMessageView& message)
{
    if (!message.is(MessageType::RDM) || !message.has(UniverseAt, 6))
        return Rdm::UniverseKey(-1, 0);
    return Rdm::UniverseKey(static_cast<std::int16_t>(message.u16(UniverseAt)), message.u32(UniverseAt + 2));
}

std::uint8_t readRdmKind(const NetMessageView& message)
{
    return message.is(MessageType::RDM) && message.has(12, 1) ? message.u8(12) : 0xFF;
}

bool readRdmDeviceInfo(const NetMessageView& message, Rdm::DeviceInfo& device)
{
    if (!isRdm(message, RdmKind::DeviceFound) || !message.has(12, 29))
        return false;
    Rdm::DeviceInfo read;
    read.device = readDevice(message, DeviceAt);
    read.deviceModel = message.u16(27);
    read.personality = message.u8(29);
    read.personalityCount = message.u8(30);
    read.footprint = message.u16(31);
    read.startAddress = message.u16(33);
    read.flags = message.u16(35);
    read.softwareVersion = message.u32(37);
    device = read;
    return true;
}

std::optional<Rdm::DeviceId> readRdmDeviceId(const NetMessageView& message)
{
    const std::uint8_t kind = readRdmKind(message);
    if (kind < 1 || kind > 4 || !message.has(DeviceAt, 8))
        return std::nullopt;
    return readDevice(message, DeviceAt);
}

bool readRdmParameterDescription(const NetMessageView& message, RdmParameterDescription& description)
{
    if (!isRdm(message, RdmKind::ParameterDescription) || !message.has(12, 19))
        return false;
    RdmParameterDescription read;
    read.manufacturer = message.u16(19);
    read.deviceModel = message.u16(21);
    read.softwareVersion = message.u32(23);
    read.parameterId = message.u16(27);
    if (message.u8(29) == 0)
        read.personality = message.u8(30);
    const std::size_t available =
        message.length() > 31 ? std::min<std::size_t>(message.length() - 31, RdmParameterDescription::DescriptionSize) : 0;
    if (available > 0)
        read.description = QByteArray(reinterpret_cast<const char*>(message.bytes(31, available)),
                                      static_cast<qsizetype>(available));
    description = read;
    return true;
}

bool isRdmDiscoveryEnd(const Rdm::DeviceInfo& device)
{
    return device.device.manufacturer() == 0xFFFF && device.device.device() == 0xFFFFFFFFu;
}
