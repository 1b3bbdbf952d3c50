#include "playback/timeline_anchors.h"

#include "model/programming/timeline.h"

#include <algorithm>

TimelineAnchors TimelineAnchors::fromTimeline(const Timeline* timeline)
{
    TimelineAnchors anchors;
    if (!timeline)
        return anchors;
    const std::uint32_t count = timeline->getElementCount();
    std::uint32_t found = 0;
    for (std::uint32_t id = 0; id < Timeline::MaxElements && found < count; ++id) {
        if (const TimelineFragment* fragment = timeline->findFragment(id)) {
            anchors.addElement(id, fragment->getStart());
            ++found;
        }
    }
    return anchors;
}

void TimelineAnchors::addElement(std::uint32_t key, std::int32_t startMs)
{
    startByKey[key] = startMs;
    const std::pair<std::int32_t, std::uint32_t> entry(startMs, key);
    byStart.insert(std::upper_bound(byStart.begin(), byStart.end(), entry), entry);
}
