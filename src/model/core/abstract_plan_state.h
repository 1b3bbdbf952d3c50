#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "model/core/abstract_tab_bar_state.h"
#include "model/core/plan_transform_data.h"

#include <QPointF>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

// A row of tabs of plans, with the zoom and position of each plan. Stream
// form: the tab bar, then the transforms as a map of uint32 key to records
// framed by tag 165, in ascending key order.
class AbstractPlanState : public AbstractTabBarState
{
public:
    const std::map<std::uint32_t, PlanTransformData>& getPlanTransforms() const { return m_planTransforms; }
    std::optional<PlanTransformData> getPlanTransform(std::uint32_t key) const;
    void setPlanTransform(std::uint32_t key, const PlanTransformData& transform);
    // Both create the record with its defaults when it is absent.
    void setViewPosition(std::uint32_t key, const QPointF& position);
    void setZoomPercent(std::uint32_t key, std::int32_t percent);
    void removePlanTransform(std::uint32_t key);

    void setPlanTransforms(std::map<std::uint32_t, PlanTransformData> transforms)
    {
        m_planTransforms = std::move(transforms);
    }

protected:
    void loadPlanState(Archive::InStream& in);
    void savePlanState(Archive::OutStream& out) const;

private:
    std::map<std::uint32_t, PlanTransformData> m_planTransforms;
};
