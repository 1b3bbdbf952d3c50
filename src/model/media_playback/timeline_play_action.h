#pragma once

// TimelinePlayAction: the timeline play action, one kind of PlayAction.

#include "archive/object_base.h"
#include "model/media_playback/play_action.h"
#include "model/media_playback/wyx_project.h"

#include <QString>

#include <cstdint>

namespace Wyx {

class PlaylistVisitor;

class TimelinePlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(361)

    enum Mode : std::int32_t {
        Start = 0,
        Stop = 1,
        Toggle = 2,
    };

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    bool isImmediate() const override { return true; }
    Kind kind() const override { return Timeline; }
    PlayAction* copy() const override { return new TimelinePlayAction(*this); }
    void accept(PlaylistVisitor& visitor) override;

    // "Start", "Stop" or "Toggle"; empty for other modes.
    QString modeText() const;

    QString targetName;
    std::uint32_t targetNumber = 0xFFFFFFFFu;
    std::int32_t mode = Start;
};

} // namespace Wyx
