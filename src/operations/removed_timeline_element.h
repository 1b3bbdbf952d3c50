#pragma once

// The undo record of one removed timeline element, or of one row removed
// from an element that keeps its other rows (then the element is a default
// one of type -1 whose row set holds the removed key).

#include "archive/object_base.h"
#include "model/programming/timeline_el.h"

#include <QString>

#include <cstdint>
#include <map>

namespace TarnelOperations {

class RemovedTimelineElement
{
public:
    RemovedTimelineElement() = default;
    RemovedTimelineElement(const TimelineEl& element, std::int32_t start, std::int32_t end, std::int32_t fade,
                           std::int32_t release)
        : element(element)
        , start(start)
        , end(end)
        , fade(fade)
        , release(release)
    {
    }

    bool isRemovedRow() const { return element.getType() == TimelineElNone; }

    TimelineEl element;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t fade = 0;
    std::int32_t release = 0;
    std::int32_t frameArrayId = -1;
    // The removed frame array; null when none was removed.
    Archive::PointerBase frameArray;
    QString name;
};

// Timeline id to element index to record, both ascending.
using RemovedTimelineElements = std::map<std::uint32_t, std::map<std::uint32_t, RemovedTimelineElement>>;

} // namespace TarnelOperations
