#pragma once

// Output universes: a block of output channels that one controller sends out
// on one physical or network output, with the fixture channels patched into
// it, and the address record that says which output it is.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/project_arrays.h"
#include "model/output/hmz_patch_record.h"
#include "model/output/patch_record.h"

#include <QString>

#include <array>
#include <cstdint>
#include <set>

// The kind of output of a universe: one bit per protocol, so sets of
// protocols can be tested as masks.
enum class OutputProtocol : std::uint16_t {
    Dmx = 1,            // number: the controller's DMX port, 0-based
    Wendlorn = 2,       // number: universe number - 1
    ArtNet = 4,         // number: the 15-bit port address
    Kinet = 8,          // number: KiNET power supply id; port: its port
    Sacn = 16,          // number: universe number - 1
    Dvi = 32,           // number: a 16-bit number
    QvnDmx = 64,        // number: remote device id
    JdzDmx = 128,       // number: remote device id; port: its DMX port
    JdzSdi = 256,       // number: remote device id; port: its SDI port
    Dali = 512,         // number: DALI interface id
    CorvaneBrevlox = 1024,
    None = 0xFFFF,
};

// "net/sub-net/universe (port address)" in decimal, e.g. "1/2/3 (291)" for 0x0123.
QString artNetPortAddressText(std::uint16_t portAddress);

// An output universe, object array 30.
class Universe : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(189)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Universe; }

    static constexpr std::size_t ChannelPriorityCount = 512;
    // A channel without a per-address priority.
    static constexpr std::uint8_t NoChannelPriority = 255;

    // Which output a universe is. The 16-bit kinds keep only the low 16 bits
    // of `number` meaningful.
    class Address
    {
    public:
        ARCHIVE_RECORD_CODE(Address, 190)

        Address() = default;
        Address(OutputProtocol protocol, std::uint32_t number, std::uint16_t port = 0)
            : protocol(protocol), number(number), port(port)
        {
        }

        OutputProtocol getProtocol() const { return protocol; }
        std::uint32_t getNumber() const { return number; }
        // The device id of QvnDmx, JdzDmx and JdzSdi addresses, else 0.
        std::uint32_t getNodeId() const;
        // The port of Kinet, JdzDmx and JdzSdi addresses, else 0.
        std::uint16_t getPort() const;
        // The universe number the output drivers send: the low 16 bits of the
        // number, the port for the ported kinds, the user number of the DALI
        // interface (read from the current database; 0 when it does not exist),
        // 0 for QvnDmx and unknown kinds.
        std::uint16_t getUniverseNumber() const;
        // 1536 for SDI ports, 64 for DALI, 16 for Corvane Brevlox, else 512.
        std::uint32_t getChannelCapacity() const;

        // uint32 protocol; then uint32 number and uint16 port for the ported
        // kinds, uint32 number for QvnDmx and Dali, else the low 16 bits of
        // the number as uint16 (a load keeps the high 16 bits as they were).
        void load(Archive::InStream& in);
        void save(Archive::OutStream& out) const;

        bool operator==(const Address&) const = default;

        OutputProtocol protocol = OutputProtocol::None;
        std::uint32_t number = 0;
        std::uint16_t port = 0;
    };

    // What the registry makes: no protocol, to be filled by a load.
    Universe() = default;
    // sACN universes start with priority 100, no per-address priorities and
    // option 3; Art-Net universes with option 0.
    Universe(std::uint32_t controllerId, const Address& address);

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint32_t getControllerId() const { return m_controllerId; }
    void setControllerId(std::uint32_t controllerId) { m_controllerId = controllerId; }
    const Address& getAddress() const { return m_address; }
    OutputProtocol getProtocol() const { return m_address.protocol; }
    std::uint32_t getChannelCapacity() const { return m_address.getChannelCapacity(); }

    // The number the user sees: number + 1 for Dmx, Wendlorn and sACN; port + 1
    // for the ported kinds; the DALI interface's user number; otherwise the low
    // 16 bits of the number (Art-Net shows its port address).
    std::uint16_t getDisplayNumber() const;
    // The inverse for the kinds it covers; DALI universes take their number
    // from the interface and ignore it, as do unknown kinds.
    void setDisplayNumber(std::uint16_t number);
    void setRawNumber(std::uint16_t number);
    // Only switches a node port between JdzDmx and JdzSdi.
    void setProtocol(OutputProtocol protocol);

    // sACN: the option byte; Art-Net: the byte it shares with the sACN priority; else 0 / no change.
    std::uint8_t getProtocolOption() const;
    void setProtocolOption(std::uint8_t option);
    // sACN only.
    std::uint8_t getPriority() const { return m_priority; }
    void setPriority(std::uint8_t priority);
    const std::array<std::uint8_t, ChannelPriorityCount>& getChannelPriorities() const { return m_channelPriorities; }
    void setChannelPriority(std::size_t index, std::uint8_t priority);
    void setChannelPriorities(const std::array<std::uint8_t, ChannelPriorityCount>& priorities);

    const std::set<std::uint32_t>& getReservedIds() const { return m_reservedIds; }
    bool hasReservedId(std::uint32_t id) const { return m_reservedIds.count(id) != 0; }
    void setReservedIds(const std::set<std::uint32_t>& ids) { m_reservedIds = ids; }

    const std::set<PatchRecord>& getPatchRecords() const { return m_patchRecords; }
    void addPatchRecord(const PatchRecord& record) { m_patchRecords.insert(record); }
    bool removePatchRecord(const PatchRecord& record) { return m_patchRecords.erase(record) != 0; }
    const std::set<HmzPatchRecord>& getHmzPatchRecords() const { return m_hmzPatchRecords; }
    void addHmzPatchRecord(const HmzPatchRecord& record) { m_hmzPatchRecords.insert(record); }
    bool removeHmzPatchRecord(const HmzPatchRecord& record) { return m_hmzPatchRecords.erase(record) != 0; }

    // A 32-bit identity of the physical output, equal for universes on the
    // same output. Referenced devices are read from the current database; one
    // that does not exist counts as user number 0, or hardware type 255 and
    // device number 0.
    std::uint32_t getOutputKey() const;

    // Drops every patch record that overlaps channels taken by a record
    // walked before it (patch records first, then the Hmz records, each in
    // set order) or that ends past the channel capacity; the upgrade of older
    // projects runs it on every universe. Returns the number removed.
    std::size_t removeInvalidPatchRecords();

private:
    std::uint32_t m_controllerId = 0xFFFFFFFFu;
    Address m_address;
    // The sACN priority; Art-Net keeps its protocol option here.
    std::uint8_t m_priority = 0;
    std::array<std::uint8_t, ChannelPriorityCount> m_channelPriorities = filledPriorities();
    std::uint8_t m_protocolOption = 0;
    std::set<std::uint32_t> m_reservedIds;
    std::set<PatchRecord> m_patchRecords;
    std::set<HmzPatchRecord> m_hmzPatchRecords;

    static std::array<std::uint8_t, ChannelPriorityCount> filledPriorities();
};
