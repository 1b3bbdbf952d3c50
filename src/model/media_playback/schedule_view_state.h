#pragma once

// What the schedule view showed last: its location.

#include "archive/object_base.h"
#include "model/core/abstract_plan_state.h"
#include "model/core/locale_location.h"
#include "model/media_playback/wyx_project.h"

namespace Wyx {

class ScheduleViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(379)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    LocationData location;
};

} // namespace Wyx
