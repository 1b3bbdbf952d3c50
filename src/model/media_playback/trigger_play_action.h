/*
 * Declares a play action made of a target name and number, which a PlaylistVisitor reaches through
 * accept.
 */
#pragma once

// TriggerPlayAction: the trigger play action, one kind of PlayAction.

#include "archive/object_base.h"
#include "model/media_playback/play_action.h"
#include "model/media_playback/wyx_project.h"

#include <QString>

#include <cstdint>

namespace Wyx {

class PlaylistVisitor;

class TriggerPlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(360)
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    bool isImmediate() const override { return true; }
    Kind kind() const override { return Trigger; }
    // The caller owns the raw pointer; PlayAction::clone() wraps it in a unique_ptr at once, so
    // that is the simpler call.
    PlayAction* copy() const override { return new TriggerPlayAction(*this); }
    void accept(PlaylistVisitor& visitor) override;

    QString targetName;
    std::uint32_t targetNumber = 0xFFFFFFFFu;
};

} // namespace Wyx
