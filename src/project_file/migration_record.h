#pragma once

// The ".migration" member of a controller package: which controller the
// package was made for and one further value of the save options.

#include <cstdint>

class FileArchive;

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

struct MigrationRecord
{
    static constexpr std::uint32_t Magic = 0x4B6F6C6D; // "Kolm"
    static constexpr std::uint16_t CurrentVersion = 1;

    bool valid = true;
    std::uint16_t version = CurrentVersion;
    std::int32_t firstValue = -1;
    std::int32_t secondValue = 0;
};

// Magic, version 1, the two values.
void writeMigrationRecord(Archive::OutStream& out, const MigrationRecord& record);
// Marks the record invalid for another magic or a version other than 0 and 1;
// version 0 has no second value (it reads as 0).
void readMigrationRecord(Archive::InStream& in, MigrationRecord& record);

// Adds the record as the member ".migration"; false when the member could not be added.
bool writeMigrationMember(FileArchive& archive, std::int32_t controllerId, std::int32_t secondValue);
