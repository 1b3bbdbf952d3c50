#pragma once

// MediaPlayAction: the media play action, one kind of PlayAction.

#include "archive/object_base.h"
#include "model/media_playback/play_action.h"
#include "model/media_playback/wyx_project.h"

#include <cstdint>

namespace Wyx {

class PlaylistVisitor;

class MediaPlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(358)
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    bool isImmediate() const override { return false; }
    Kind kind() const override { return Media; }
    PlayAction* copy() const override { return new MediaPlayAction(*this); }
    void accept(PlaylistVisitor& visitor) override;

    std::uint32_t mediaId = 0xFFFFFFFFu;
};

} // namespace Wyx
