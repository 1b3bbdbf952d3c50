#pragma once

// One program build that saved the project. Owners frame it with tag 366.

#include "archive/record_code.h"
#include "model/core/layout.h"
#include "model/core/locale_location.h"
#include "pellin_core/software_version.h"

#include <QString>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class ProvenanceRecord
{
public:
    ARCHIVE_RECORD_CODE(ProvenanceRecord, 366)

    ProvenanceRecord() = default;
    ProvenanceRecord(const SoftwareVersion& version, const QString& revision, std::uint16_t archiveVersion,
                     const QString& system)
        : version(version)
        , revision(revision)
        , archiveVersion(archiveVersion)
        , system(system)
    {
    }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const ProvenanceRecord& other) const;
    bool operator!=(const ProvenanceRecord& other) const { return !(*this == other); }

    SoftwareVersion version;
    // Source revision of the build, a short hexadecimal text.
    QString revision;
    std::uint16_t archiveVersion = 0;
    // The operating system's pretty product name.
    QString system;
};
