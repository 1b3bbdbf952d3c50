#pragma once

// The fixed header in front of a project file's container: the magic "Tarn",
// the header version, the project's identity, a content code, the save
// revision, and which product and edition wrote the file. Big-endian; 22 to
// 29 bytes long by header version (0 to 4). The writer always writes
// version 4.

#include <QString>
#include <QUuid>

#include <cstdint>

class QIODevice;

class ProjectFileHeader
{
public:
    static constexpr std::uint32_t Magic = 0x5461726E; // "Tarn"
    static constexpr std::uint16_t CurrentVersion = 4;
    static constexpr int CurrentLength = 29;
    // Results of read besides the header length.
    static constexpr int Failed = -1;
    static constexpr int Truncated = -2;

    // Writes the 29 bytes of a version-4 header. Returns true: a failed write
    // shows when the file is committed.
    bool write(QIODevice* device) const;
    // The header length (22, 23, 27, 28 or 29), Truncated when the data ends
    // inside the header, or Failed with the error text set. Fields an older
    // header lacks keep their values, except product kind and edition, which
    // take the values such a header implies.
    int read(QIODevice* device, QString& error);

    // The version of the header read; 0 in a new project.
    std::uint16_t headerVersion = 0;
    QUuid projectUuid;
    // Carried unchanged from the file read (4 in controller exports).
    std::uint8_t contentCode = 0;
    std::uint32_t saveRevision = 0;
    // 2 for this program; 1 for files of headers before version 3.
    std::uint8_t productKind = 0;
    // The edition that wrote the file: 1 default, 3 and 4 the partner editions.
    std::uint8_t flavour = 0;
};
