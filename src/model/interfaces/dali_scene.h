#pragma once

// A DALI scene, object array 13: the arc level of each fixture in it. Its
// scene number (0..15) is its number in the DALI-scene directory.

#include "archive/directory.h"
#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

class DaliScene : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(133)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::DaliScene; }

    // A fixture that is not part of the scene.
    static constexpr std::uint8_t NotInScene = 255;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // 255 when the fixture is not in the scene.
    std::uint8_t level(std::uint32_t fixtureId) const;
    void setLevel(std::uint32_t fixtureId, std::uint8_t level) { m_levels[fixtureId] = level; }
    const std::map<std::uint32_t, std::uint8_t>& getLevels() const { return m_levels; }
    void setLevels(std::map<std::uint32_t, std::uint8_t> levels) { m_levels = std::move(levels); }

private:
    QString m_name;
    std::map<std::uint32_t, std::uint8_t> m_levels;
};

// Numbers the DALI scenes of object array 13 (scene numbers 0..15).
using DaliSceneDirectory = ArchiveDirectory<DaliScene, 13u, 201>;
