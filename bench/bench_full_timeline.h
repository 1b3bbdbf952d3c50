#pragma once

// A timeline at its element limit for the timeline editor's benchmarks:
// 16,384 colour elements in 64 rows (fixture keys 1 to 64), one element per
// row every 5 s, each 4 s long, committed to the current database, and the
// row model over those 64 rows.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "editor/timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BenchSupport {

constexpr std::uint32_t FullTimelineRows = 64;
constexpr std::uint32_t FullTimelineElements = Timeline::MaxElements;
constexpr std::int32_t FullTimelineSlot = 5000;

inline std::uint64_t fullTimelineRowKey(std::uint32_t row)
{
    return FixOrGroupKey::makeFixture(std::uint16_t(row + 1)).toUInt64();
}

class FullTimelineRowModel : public TimelineRowModel
{
protected:
    std::vector<std::uint64_t> rows() const override
    {
        std::vector<std::uint64_t> keys;
        for (std::uint32_t row = 0; row < FullTimelineRows; ++row)
            keys.push_back(fullTimelineRowKey(row));
        return keys;
    }
};

// The timeline's id.
inline Archive::ObjectId addFullTimeline()
{
    Archive::EditContext edit;
    auto timeline = std::make_shared<Timeline>();
    timeline->setLength(Timeline::MaxLength);
    TimelineOperations ops;
    for (std::uint32_t i = 0; i < FullTimelineElements; ++i) {
        TimelineEl element;
        element.setType(TimelineElColour);
        element.linkedRows.insert(FixOrGroupKey::fromUInt64(fullTimelineRowKey(i % FullTimelineRows)));
        const std::int32_t start = std::int32_t(i / FullTimelineRows) * FullTimelineSlot;
        timeline->addElement(element, start, start + 4000, 0, 0, Timeline::NoId, -1, ops);
    }
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline));
    edit.commit();
    return id;
}

} // namespace BenchSupport
