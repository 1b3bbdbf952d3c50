#pragma once

// IntensityPlayAction: the intensity play action, one kind of PlayAction.

#include "archive/object_base.h"
#include "model/media_playback/play_action.h"
#include "model/media_playback/wyx_project.h"

#include <cstdint>

namespace Wyx {

class PlaylistVisitor;

class IntensityPlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(362)
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    bool isImmediate() const override { return true; }
    Kind kind() const override { return Intensity; }
    PlayAction* copy() const override { return new IntensityPlayAction(*this); }
    void accept(PlaylistVisitor& visitor) override;

    std::uint32_t getLevel() const { return m_level; }
    // A percentage; a level above 100 is ignored.
    void setLevel(std::uint32_t level);

private:
    std::uint32_t m_level = 100;
};

} // namespace Wyx
