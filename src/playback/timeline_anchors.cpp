#include "playback/timeline_anchors.h"

#include "model/programming/timeline.h"

#include <algorithm>

TimelineAnchors TimelineAnchors::fromTimeline(const Timeline* timeline)
{
    TimelineAnchors anchors;
    if (!timeline)
        return anchors;
    // The keys are marker codes (section << 16 | point): the sync events of
    // the compiled cues carry them. A section is a group: its start and end
    // bound the clock times it admits, its waypoints are the anchors.
    for (const Timeline::Mark& mark : timeline->getMarkers())
        anchors.addElement(mark.id, mark.time);
    for (const auto& [sectionId, section] : timeline->getWaypointSections()) {
        SyncGroup& group = anchors.sync[sectionId];
        group.windowStart = section.start;
        group.windowEnd = section.end;
        for (const auto& [point, waypoint] : section.waypoints)
            group.anchors[point] = Anchor{waypoint.byteValue, waypoint.value};
    }
    return anchors;
}

void TimelineAnchors::addElement(std::uint32_t key, std::int32_t startMs)
{
    startByKey[key] = startMs;
    const std::pair<std::int32_t, std::uint32_t> entry(startMs, key);
    byStart.insert(std::upper_bound(byStart.begin(), byStart.end(), entry), entry);
}
