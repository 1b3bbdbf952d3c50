#pragma once

// One block of a timeline: where an element sits in time (start, end, fade
// and release in milliseconds), the element it plays and the frame array it
// was rendered into. The timeline keeps its fragments in an indexed intrusive
// list; the fragment's list id is its element id and is never streamed.

#include "model/programming/timeline_el.h"
#include "pellin_core/containers/sortvector.h"

#include <cstdint>
#include <limits>
#include <memory>

class TimelineFragment : public Pellin::sortvector_el
{
public:
    ARCHIVE_RECORD_CODE(TimelineFragment, 196)

    static constexpr std::int32_t Unset = std::numeric_limits<std::int32_t>::max();

    TimelineFragment() = default;
    TimelineFragment(const TimelineEl& element, std::int32_t frameArrayId, std::int32_t start, std::int32_t end,
                     std::int32_t fade, std::int32_t release);

    std::unique_ptr<Pellin::sortvector_el> clone() const override;

    // Start, end, fade, release, the element (tag 193), frame array id, value.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    const TimelineEl& getTimelineEl() const { return m_element; }
    TimelineEl& getTimelineEl() { return m_element; }

    std::int32_t getStart() const { return m_start; }
    std::int32_t getEnd() const { return m_end; }
    std::int32_t getDuration() const { return m_end - m_start; }
    std::int32_t getFade() const { return m_fade; }
    std::int32_t getRelease() const { return m_release; }
    std::int32_t getFrameArrayId() const { return m_frameArrayId; }
    std::uint32_t getValue() const { return m_value; }

    void setStart(std::int32_t t) { m_start = t; }
    // The end, with the step time of stepped element types fitted into the new length.
    void setEnd(std::int32_t t);
    // Moves the whole fragment, keeping its length.
    void moveTo(std::int32_t t);
    void setFade(std::int32_t ms) { m_fade = ms; }
    void setRelease(std::int32_t ms) { m_release = ms; }
    void setFrameArrayId(std::int32_t id) { m_frameArrayId = id; }

    // The rows of the element; adding a row held or removing one not held changes nothing.
    void addRow(const FixOrGroupKey& key) { m_element.linkedRows.insert(key); }
    void removeRow(const FixOrGroupKey& key) { m_element.linkedRows.erase(key); }
    bool hasRow(const FixOrGroupKey& key) const { return m_element.linkedRows.count(key) != 0; }
    // A row in common; false when either has none.
    bool sharesRow(const TimelineFragment& other) const;
    void setElementValue4(std::int32_t value) { m_element.value4 = value; }
    // Applies an edited element; true when the rendered frames are out of date.
    bool applyEdit(const TimelineEl& edit, std::int32_t newFrameArrayId);

private:
    std::int32_t m_start = Unset;
    std::int32_t m_end = Unset;
    std::int32_t m_fade = Unset;
    std::int32_t m_release = Unset;
    TimelineEl m_element;
    std::int32_t m_frameArrayId = -1;
    std::uint32_t m_value = 30;
};
