#pragma once

// The root of the play actions, a family of its own (no object id). Nothing
// is made from its own code.

#include "archive/object_base.h"
#include "model/core/user_object_id.h"
#include "model/media_playback/wyx_project.h"

#include <cstdint>
#include <memory>

namespace Wyx {

class PlaylistVisitor;

class PlayAction
{
public:
    using ArchiveRoot = PlayAction;
    static constexpr std::uint32_t _getClassTag() { return 356; }

    enum Kind : int {
        Media = 0,
        Delay = 1,
        Jump = 2,
        Trigger = 3,
        Timeline = 4,
        Intensity = 5,
    };

    virtual ~PlayAction() = default;
    virtual void load(Archive::InStream& in) = 0;
    virtual void save(Archive::OutStream& out) const = 0;
    virtual std::uint32_t getInstanceTag() const = 0;
    std::unique_ptr<PlayAction> clone() const { return std::unique_ptr<PlayAction>(copy()); }
    virtual bool isImmediate() const = 0;
    virtual Kind kind() const = 0;
    virtual PlayAction* copy() const = 0;
    virtual void accept(PlaylistVisitor& visitor) = 0;
};

} // namespace Wyx
