#pragma once

// Three project singletons of object array 0: the audio bus slots (object 4),
// the Ethernet sources (object 5) and the controller addresses entered for
// direct connection (object 13).

#include "archive/object_base.h"

#include <QString>

#include <array>
#include <cstdint>
#include <set>

// Four audio bus slots (buses 200 to 203). An audio unit in its audio mode
// claims the slot of its bus and copies its frequency-band setting into it.
class AudioBuses : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(105)
    static constexpr Archive::ArrayId _getArrayId() { return 0; }
    static constexpr Archive::ObjectId SingletonId = 4;
    static constexpr int SlotCount = 4;

    struct Slot
    {
        bool isUsed = false;
        std::uint8_t bandCount = 0;
        bool operator==(const Slot&) const = default;
    };

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Slots out of range: getters give 0, setters do nothing. Claiming a used
    // slot or releasing a free one is reported, then carried out.
    void markUsed(int slot);
    void release(int slot);
    bool isUsed(int slot) const;
    std::uint8_t getBandCount(int slot) const;
    void setBandCount(int slot, std::uint8_t bandCount);
    void clearAll();

private:
    std::array<Slot, SlotCount> m_slots{};
};

// Five Ethernet sources, each a type, an IPv4 address and a port.
class EthernetSources : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(106)
    static constexpr Archive::ArrayId _getArrayId() { return 0; }
    static constexpr Archive::ObjectId SingletonId = 5;
    static constexpr int EntryCount = 5;

    struct Entry
    {
        std::int32_t type = 0;
        // First octet in the most significant byte: 224.0.0.1.
        std::uint32_t address = 0xE0000001u;
        std::uint16_t port = 0;
        bool operator==(const Entry&) const = default;
    };

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Entries out of range: getters give 0, setters do nothing.
    std::int32_t getType(int index) const;
    void setType(int index, std::int32_t type);
    std::uint32_t getAddress(int index) const;
    void setAddress(int index, std::uint32_t address);
    std::uint16_t getPort(int index) const;
    void setPort(int index, std::uint16_t port);
    void resetAll();

private:
    std::array<Entry, EntryCount> m_entries{};
};

// Controller addresses in dotted decimal form, ascending, without duplicates.
// The commands that call these validate the texts.
class DirectConnectAddresses : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(212)
    static constexpr Archive::ArrayId _getArrayId() { return 0; }
    static constexpr Archive::ObjectId SingletonId = 13;

    // Archive version 30 and older stored the addresses as uint32 values.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    void addAddress(const QString& address) { m_addresses.insert(address); }
    void removeAddress(const QString& address) { m_addresses.erase(address); }
    bool hasAddress(const QString& address) const { return m_addresses.count(address) != 0; }
    const std::set<QString>& getAddresses() const { return m_addresses; }

private:
    std::set<QString> m_addresses;
};
