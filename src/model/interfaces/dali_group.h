#pragma once

// A DALI group: a name and the short addresses (0..63) of its members.

#include "archive/directory.h"
#include "archive/record_code.h"
#include "model/core/user_object_id.h"
#include "model/interfaces/dali_test_schedule.h"

#include <QString>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class DaliGroup
{
public:
    ARCHIVE_RECORD_CODE(DaliGroup, 132)

    DaliGroup() = default;
    DaliGroup(const QString& name, std::uint64_t members) : name(name), members(members) {}

    void setName(const QString& text) { name = text; }
    bool hasMember(std::uint8_t shortAddress) const { return shortAddress < 64 && (members >> shortAddress) & 1; }

    // The name, then the members as a bit set of eight bytes, short address 0
    // in the lowest bit of the first byte.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const DaliGroup&) const = default;

    QString name;
    std::uint64_t members = 0;
};
