#pragma once

// What the panorama view showed last: the plan state of the plan views.

#include "archive/object_base.h"
#include "model/core/abstract_plan_state.h"
#include "model/media_playback/wyx_project.h"

namespace Wyx {

class PanoramaViewState : public AbstractPlanState
{
public:
    ARCHIVE_TYPE_CODE(352)

    void load(Archive::InStream& in) override { loadPlanState(in); }
    void save(Archive::OutStream& out) const override { savePlanState(out); }
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};

} // namespace Wyx
