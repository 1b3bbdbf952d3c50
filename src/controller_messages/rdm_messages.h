#pragma once

// RDM (type 43): discovery on a controller's universe, the devices it finds,
// identify, start address and personality changes, and parameter
// descriptions. Universe keys travel as kind (16-bit) and value (32-bit),
// device ids as manufacturer, sub-device and device number, all big-endian.

#include "model/output/universe_key.h"
#include "model/output/rdm_device_id.h"
#include "model/output/rdm_device_info.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

class NetMessage;
class NetMessageView;

enum class RdmKind : std::uint8_t {
    Discovery = 0,
    DeviceFound = 1,
    Identify = 2,
    StartAddress = 3,
    Personality = 4,
    ParameterDescription = 5,
};

// A parameter description as it travels: the device variant (manufacturer,
// model, software version), the parameter and, for personality descriptions,
// the personality number; the 32 raw description bytes.
struct RdmParameterDescription
{
    static constexpr std::uint16_t DeviceModelDescription = 0x0080;
    static constexpr std::uint16_t PersonalityDescription = 0x00E1;
    static constexpr std::size_t DescriptionSize = 32;

    std::uint16_t manufacturer = 0;
    std::uint16_t deviceModel = 0;
    std::uint32_t softwareVersion = 0;
    std::uint16_t parameterId = 0;
    std::optional<std::uint8_t> personality;
    QByteArray description;
};

void buildRdmDiscovery(NetMessage& message, const Rdm::UniverseKey& universe, bool start); // 20 bytes
void buildRdmDeviceFound(NetMessage& message, const Rdm::UniverseKey& universe, const Rdm::DeviceInfo& device); // 41
void buildRdmIdentify(NetMessage& message, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device, bool on); // 28
void buildRdmStartAddress(NetMessage& message, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device,
                          std::uint16_t startAddress); // 29, 1-based
void buildRdmPersonality(NetMessage& message, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device,
                         std::uint16_t personality); // 29
// 63 bytes: the layout's length (the 32 description bytes end at 63).
void buildRdmParameterDescription(NetMessage& message, const RdmParameterDescription& description);

// Kind 0xFFFF (-1) and value 0 for another type or a short message.
Rdm::UniverseKey readRdmUniverseKey(const NetMessageView& message);
std::uint8_t readRdmKind(const NetMessageView& message); // 0xFF for another type
// Sub-kind 1 of at least 41 bytes; false (the record untouched) otherwise.
bool readRdmDeviceInfo(const NetMessageView& message, Rdm::DeviceInfo& device);
// Sub-kinds 1 to 4; none otherwise.
std::optional<Rdm::DeviceId> readRdmDeviceId(const NetMessageView& message);
// Sub-kind 5 with its fixed fields; the description bytes as far as the
// length holds them (at most 32).
bool readRdmParameterDescription(const NetMessageView& message, RdmParameterDescription& description);
// The device-found report that ends a discovery: manufacturer 0xFFFF and
// device number 0xFFFFFFFF.
bool isRdmDiscoveryEnd(const Rdm::DeviceInfo& device);
