#pragma once

// The Ethernet sources: a project singleton, object 5 of object array 0.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <array>
#include <cstdint>

// Five Ethernet sources, each a type, an IPv4 address and a port.
class EthernetSources : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(106)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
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
