#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"
#include "model/core/abstract_plan_state.h"

// The open layouts (tabs are layout ids) and the transforms of their plans
// by layout id. Object 2.
class LayoutManagerState : public AbstractPlanState
{
public:
    ARCHIVE_TYPE_CODE(261)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<LayoutManagerState>(*this);
    }
    void load(Archive::InStream& in) override { loadPlanState(in); }
    void save(Archive::OutStream& out) const override { savePlanState(out); }
};
