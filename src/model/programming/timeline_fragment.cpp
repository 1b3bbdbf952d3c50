/*
 * Streams, retimes and edits one timeline block. Times and element are mostly changed separately,
 * but setEnd shortens a step time that no longer fits the block, and applyEdit tells the caller
 * when the frame array no longer matches the element.
 */
#include "model/programming/timeline_fragment.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/chase_2d_parameters.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/random_parameters.h"

TimelineFragment::TimelineFragment(const TimelineEl& element, std::int32_t frameArrayId, std::int32_t start,
                                   std::int32_t end, std::int32_t fade, std::int32_t release)
    : m_start(start)
    , m_end(end)
    , m_fade(fade)
    , m_release(release)
    , m_element(element)
    , m_frameArrayId(frameArrayId)
{
}

std::unique_ptr<Pellin::sortvector_el> TimelineFragment::clone() const
{
    return std::make_unique<TimelineFragment>(*this);
}

void TimelineFragment::load(Archive::InStream& in)
{
    in >> m_start >> m_end >> m_fade >> m_release;
    // Older streams can hold a negative start; only the start is raised to 0, so such a block gets
    // shorter.
    if (in.version <= 200 && m_start < 0)
        m_start = 0;
    Archive::readRecord(in, m_element);
    std::uint32_t frameArrayId = 0;
    in >> frameArrayId >> m_value;
    // The id travels unsigned: -1 is saved as 4294967295 and this cast brings back -1.
    m_frameArrayId = static_cast<std::int32_t>(frameArrayId);
}

void TimelineFragment::save(Archive::OutStream& out) const
{
    out << m_start << m_end << m_fade << m_release;
    Archive::writeRecord(out, m_element);
    out << static_cast<std::uint32_t>(m_frameArrayId) << m_value;
}

void TimelineFragment::setEnd(std::int32_t t)
{
    m_end = t;
    // Stepped effects keep every step inside the element: a step time too
    // long for the new length is cut to an equal share.
    std::uint32_t steps = 0;
    std::int32_t* stepTime = nullptr;
    const auto chaseSteps = [](const auto& record) {
        const auto colours = static_cast<std::uint32_t>(record.colours.size());
        // With mode 2, five colours make 2 * 5 - 2 = 8 steps. A single colour counts as 1, since
        // the formula would give 0 and skip the fitting below.
        return record.mode == 2 && colours >= 2 ? 2 * colours - 2 : colours;
    };
    switch (m_element.getType()) {
    case TimelineElRandom:
        if (auto* record = m_element.parametersAs<RandomParameters>()) {
            steps = record->count;
            stepTime = &record->stepTime;
        }
        break;
    case TimelineElChase:
        if (auto* record = m_element.parametersAs<ChaseParameters>()) {
            steps = chaseSteps(*record);
            stepTime = &record->stepTime;
        }
        break;
    case TimelineElChase2D:
        if (auto* record = m_element.parametersAs<Chase2DParameters>()) {
            steps = chaseSteps(*record);
            stepTime = &record->stepTime;
        }
        break;
    default: break;
    }
    if (!stepTime || steps == 0)
        return;
    const auto length = static_cast<std::uint32_t>(m_end - m_start);
    // Eight steps of 200 in a block of 1000 need 1600, so the step time becomes 1000 / 8 = 125;
    // one that already fits is left alone, never stretched.
    if (static_cast<std::uint32_t>(*stepTime) * steps > length)
        *stepTime = static_cast<std::int32_t>(length / steps);
}

bool TimelineFragment::sharesRow(const TimelineFragment& other) const
{
    const auto& mine = m_element.linkedRows;
    const auto& theirs = other.m_element.linkedRows;
    const auto& smaller = mine.size() <= theirs.size() ? mine : theirs;
    const auto& larger = mine.size() <= theirs.size() ? theirs : mine;
    for (const FixOrGroupKey& key : smaller)
        if (larger.count(key) != 0)
            return true;
    return false;
}

bool TimelineFragment::applyEdit(const TimelineEl& edit, std::int32_t newFrameArrayId)
{
    bool outOfDate = false;
    if (edit.getType() == m_element.getType()) {
        // Compared before apply overwrites the old values; with no frame array (-1) there is
        // nothing to go stale.
        outOfDate = m_frameArrayId != -1 && m_element.parametersNeedRebuild(edit);
    } else if (edit.getType() != TimelineElNone) {
        // A type change discards the old record, so the caller's frame array id takes over; an
        // edit of type TimelineElNone skips this and keeps both.
        m_element.resetParameters(edit.getType());
        m_frameArrayId = newFrameArrayId;
        outOfDate = newFrameArrayId != -1;
    }
    m_element.apply(edit);
    return outOfDate;
}

void TimelineFragment::moveTo(std::int32_t t)
{
    // The end goes first because it needs the old start: 1000 to 1500 moved to 3000 ends at 3500.
    // The length stays the same, so step times need no refitting.
    m_end = t + (m_end - m_start);
    m_start = t;
}
