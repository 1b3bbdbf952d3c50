#pragma once

// Static scenes: the fixed programmed state a scene of type Static plays, a
// look with the scene's number and name, its playback group and whether it
// may be recorded over.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"
#include "model/programming/look.h"

#include <QString>

#include <cstdint>

class StaticScene : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(191)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::StaticScene; }
    static constexpr std::uint32_t NoPlaybackGroup = 0xFFFFFFFFu;

    // A new static scene's look fades in no time.
    StaticScene();

    // Converts every older form; DALI elements that old data kept beside the
    // look go to the load record of the project being opened.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint32_t getPlaybackGroup() const { return playbackGroup; }
    void setPlaybackGroup(std::uint32_t groupId) { playbackGroup = groupId; }
    // The scene playback's priority in the engine.
    std::int16_t getExtraSetting() const { return extraSetting; }
    void setExtraSetting(std::int16_t value) { extraSetting = value; }
    const Look& getLook() const { return look; }
    Look& getLook() { return look; }
    bool isRecordable() const { return recordable; }
    void setRecordable(bool on) { recordable = on; }

    void removeElementsIn(const Pellin::Bitvector& mask) { look.removeElementsIn(mask); }

private:
    std::uint32_t playbackGroup = NoPlaybackGroup;
    std::int16_t extraSetting = 0;
    Look look;
    bool recordable = true;
};
