#pragma once

// The visitor over the play actions of a playlist. It names the actions by forward declaration only, so the
// actions and the visitor do not include each other.

#include <cstdint>

namespace Wyx {

class JumpPlayAction;
class MediaPlayAction;
class DelayPlayAction;
class TriggerPlayAction;
class TimelinePlayAction;
class IntensityPlayAction;

class PlaylistVisitor
{
public:
    virtual ~PlaylistVisitor() = 0;
    virtual void visit(JumpPlayAction&) {}
    virtual void visit(MediaPlayAction&) {}
    virtual void visit(DelayPlayAction&) {}
    virtual void visit(TriggerPlayAction&) {}
    virtual void visit(TimelinePlayAction&) {}
    virtual void visit(IntensityPlayAction&) {}

    // The id of the action being visited.
    std::uint32_t currentActionId = 0xFFFFFFFFu;
};

} // namespace Wyx
