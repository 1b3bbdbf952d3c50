#pragma once

// Adds one four-port remote device to the project's main controller
// ("Create %1" with the type's name): a remote DMX node (type 114) with one
// universe per DMX port, ports 0 to 3, or a remote DALI unit (type 115) with
// one DALI interface per bus, buses 0 to 3, each with its universe and its
// endpoints in the interaction catalogue. The interfaces are made before the
// device, which records their ids; the node's universes after it, since
// their addresses name it. The device takes the lowest free number of its
// type. Every other type makes an invalid command that shows nothing. Room
// is checked before anything changes, one message at most: the device
// array, four devices of the type on the controller, the universes, then
// (for the DALI unit) the DALI interfaces. The new device is selected alone
// and announced once, on the first redo; later redos bring it back under the
// same id.

#include "commands/undo_data_command.h"

#include <cstdint>

class CreateRemoteDeviceCommand : public UndoDataCommand
{
public:
    CreateRemoteDeviceCommand(std::uint8_t hardwareType, const CommandServices& services,
                              QUndoCommand* parent = nullptr);

    bool isValid() const override;

    std::uint8_t hardwareType() const { return m_hardwareType; }
    // Four for the two creatable types, 0 for every other.
    std::uint64_t portCount() const { return m_portCount; }
    // -1 until the first redo.
    std::uint32_t newDeviceId() const { return m_newDeviceId; }

    // Devices of one type one controller takes.
    static constexpr std::uint32_t DevicesPerController = 4;

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    void refuse(const QString& text) const;

    std::uint8_t m_hardwareType;
    std::uint64_t m_portCount;
    std::uint32_t m_hostController = 0;
    std::uint32_t m_newDeviceId = 0xFFFFFFFFu;
};
