#pragma once

// DelayPlayAction: the delay play action, one kind of PlayAction.

#include "archive/object_base.h"
#include "model/media_playback/play_action.h"
#include "model/media_playback/wyx_project.h"

#include <cstdint>

namespace Wyx {

class PlaylistVisitor;

class DelayPlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(359)
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    bool isImmediate() const override { return false; }
    Kind kind() const override { return Delay; }
    PlayAction* copy() const override { return new DelayPlayAction(*this); }
    void accept(PlaylistVisitor& visitor) override;

    std::int32_t delay = 0;
};

} // namespace Wyx
