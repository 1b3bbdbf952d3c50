#pragma once

// An imported capture of DMX output that a timeline plays back: where it came
// from, which universes it recorded and which project universe each of them
// plays on. The frames themselves live in a frame array rendered from it.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "pellin_core/id_set.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>

class DmxRecording : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(621)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::DmxRecordings; }

    static constexpr std::uint32_t NoUniverseTarget = 0xFFFFFFFFu;
    static constexpr std::uint16_t NoRecordedUniverse = 0xFFFF;

    // Archive version 702 on stores the universe mapping; older mappings are
    // read and dropped.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<DmxRecording>(*this); }

    // The name of the recording of that id in the current database: its own
    // name, or when it has none the file name of its path (without the last
    // suffix when `baseName` is set); `usedFileName` tells which. Empty for
    // -1 and for a recording that does not exist.
    static QString displayName(Archive::ObjectId recordingId, bool baseName, bool* usedFileName = nullptr);

    bool isRecorded(std::uint16_t universe) const;
    // Maps a recorded universe; a universe the recording lacks is not mapped.
    void setUniverseTarget(std::uint16_t universe, std::uint32_t universeId);
    void removeUniverseTarget(std::uint16_t universe);
    // The project universe a recorded universe plays on, NoUniverseTarget when none.
    std::uint32_t universeTarget(std::uint16_t universe) const;
    // The lowest recorded universe mapped to the project universe, NoRecordedUniverse when none.
    std::uint16_t findUniverseForTarget(std::uint32_t universeId) const;
    bool usesTarget(std::uint32_t universeId) const;
    // Unmaps every recorded universe that plays on the project universe.
    void removeTarget(std::uint32_t universeId);

    QString name;
    QString secondText;
    QUuid uuidA;
    quint64 value64 = 0;
    std::uint16_t value16 = 0xFFFF;
    Pellin::Bitvector recordedUniverses;
    double valueReal = 0;
    QUuid uuidB;
    QString filePath;
    std::map<std::uint16_t, std::uint32_t> universeMap;
};
