#pragma once

// JumpPlayAction: the jump play action, one kind of PlayAction.

#include "archive/object_base.h"
#include "model/media_playback/play_action.h"
#include "model/media_playback/wyx_project.h"

#include <cstdint>

namespace Wyx {

class PlaylistVisitor;

class JumpPlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(357)
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    bool isImmediate() const override { return true; }
    Kind kind() const override { return Jump; }
    PlayAction* copy() const override { return new JumpPlayAction(*this); }
    void accept(PlaylistVisitor& visitor) override;

    std::int32_t targetPosition = 0x7FFFFFFF;
};

} // namespace Wyx
