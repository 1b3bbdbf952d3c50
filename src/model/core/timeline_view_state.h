#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"
#include "model/core/abstract_tab_bar_state.h"
#include "model/core/timeline_transform_data.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The open timelines and their visible ranges. Object 8.
class TimelineViewState : public AbstractTabBarState
{
public:
    ARCHIVE_TYPE_CODE(267)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<TimelineViewState>(*this); }

    const std::map<std::uint32_t, TimelineTransformData>& getTimelineTransforms() const
    {
        return m_timelineTransforms;
    }
    void setTimelineTransforms(std::map<std::uint32_t, TimelineTransformData> transforms)
    {
        m_timelineTransforms = std::move(transforms);
    }
    std::optional<TimelineTransformData> getTimelineTransform(std::uint32_t timelineId) const;
    void setTimelineTransform(std::uint32_t timelineId, const TimelineTransformData& transform);
    void removeTimelineTransform(std::uint32_t timelineId);
    // After a timeline's length became `length`: a visible range ending
    // beyond it is moved back to end there, its start moving by the same
    // amount but not below 0. A shorter range stays as it is.
    void fitTimelineTransform(std::uint32_t timelineId, std::int32_t length);

    // Read widened; written as their low 16 bits.
    std::vector<int> getExtraSizes() const;
    void setExtraSizes(const std::vector<int>& sizes);
    const std::vector<std::uint32_t>& getExtraIds() const { return m_extraIds; }
    void setExtraIds(std::vector<std::uint32_t> ids) { m_extraIds = std::move(ids); }

    // The tab bar; the transforms by uint32 timeline id, framed by tag 192;
    // uint16 sizes (from archive version 106); uint32 ids (from 180).
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    std::map<std::uint32_t, TimelineTransformData> m_timelineTransforms;
    std::vector<std::uint16_t> m_extraSizes;
    std::vector<std::uint32_t> m_extraIds;
};
