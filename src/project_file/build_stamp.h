#pragma once

// The program's build identity, stored as the user data of the project
// database (and so in the header of every binary member it writes), so that
// a later open can tell which program version wrote a project.

#include "pellin_core/software_version.h"

#include <QString>

#include <cstdint>

class QDataStream;

namespace Archive {
struct OpenInitialiser;
} // namespace Archive

struct BuildStamp
{
    static constexpr std::uint32_t CurrentStampVersion = 2;

    std::uint32_t stampVersion = CurrentStampVersion;
    SoftwareVersion programVersion;
    // A short hexadecimal commit identifier.
    QString sourceRevision;
    // The build's date in the compiler's date form ("May  5 2026"): the day
    // its build folder was configured (or the reproducible-build date).
    QString buildDate;

    // The running program's stamp.
    static BuildStamp current();
};

// Version, the program version as a 4-byte array, then (from stamp version 1)
// the source revision and (from 2) the build date.
QDataStream& writeBuildStamp(QDataStream& out, const BuildStamp& stamp);
QDataStream& readBuildStamp(QDataStream& in, BuildStamp& stamp);

// The running program's version.
SoftwareVersion runningProgramVersion();

// Puts the running program's stamp into the user data of a database load.
void stampBuildInfo(Archive::OpenInitialiser& load);
// The program version stored in a database's user data; 0.0.0 when it holds none.
SoftwareVersion readStoredProgramVersion(const QByteArray& userData);
