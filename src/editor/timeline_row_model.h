#pragma once

// The rows of the timeline the timeline editor shows, as far as the element
// commands keep them current: the times of each element it has read, read
// again or dropped as the commands report their changes, and the signals the
// editor's views repaint from. Elements a command created for the first time
// (not brought back by undo or redo) are handed on through `elementsCreated`,
// so that the editor can select them.
//
// Each row (a 64-bit key; its first byte is the row kind) has an index of
// the times where elements on it start or end, built on first use and
// dropped when a command changes the timeline; the editors snap to those
// edges, find the gap after a time and test whether a span is free.

#include "editor/timeline_el_edit_callback_interface.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class TimelineRowModel : public QObject, public TimelineElEditCallbackInterface
{
    Q_OBJECT

public:
    struct ElementTimes
    {
        std::int32_t start = 0;
        std::int32_t end = 0;
        std::int32_t fade = 0;
        std::int32_t release = 0;
        bool operator==(const ElementTimes&) const = default;
    };

    // Per boundary time: the element starting there and the one ending there
    // (-1 for none).
    using RowBoundaries = std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>>;

    explicit TimelineRowModel(QObject* parent = nullptr);
    ~TimelineRowModel() override;

    // The timeline shown; -1 for none. Changes of other timelines are ignored.
    void setTimeline(std::int32_t timelineId);
    std::int32_t timelineId() const { return m_timelineId; }
    // Reads the rows and forgets every row's edges; not while a command runs,
    // whose own report follows.
    void reloadTimeline();

    // 0 without a timeline.
    std::int64_t timelineLength() const;
    std::int64_t clampToTimeline(std::int64_t time) const;
    const std::vector<std::uint64_t>& rowKeys() const { return m_rows; }
    // Null for a key that is not a row.
    const RowBoundaries* rowBoundaries(std::uint64_t rowKey);
    // The first edge at or after the time, skipped by one when nothing
    // starts there; the timeline's length when there is none.
    std::int64_t nextStart(std::uint64_t rowKey, std::int64_t time);
    // Whether the span from a to b meets an element of the row (touching
    // does not).
    bool isSpanOccupied(std::uint64_t rowKey, std::int64_t a, std::int64_t b);
    // The edge of any row nearest to the time: per row the edges just before
    // and just after it, 0 counting as one and the length too unless noEnd;
    // an edge at excludeTime is skipped when exclude is set. 0 when none.
    std::int64_t nearestBoundary(std::int64_t time, std::int64_t excludeTime, bool exclude, bool noEnd);
    // The candidate when it lies closer than 5 pixels at the scale (pixels
    // per millisecond).
    static std::optional<std::int64_t> snapToBoundary(std::int64_t time, std::int64_t candidate, double scale);
    // While a command runs.
    bool isCommandActive() const { return m_commandActive; }
    // The element's times as last read from the current project; read now
    // when not cached; none for an element that does not exist.
    const ElementTimes* times(std::uint32_t index);
    bool isCached(std::uint32_t index) const { return m_cache.count(index) != 0; }

    void notifyCommandActive(bool active) override;
    void notifyStartTimesChanged(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyElementsMoved(std::uint32_t timelineId, const Indexes& indexes, std::int32_t earliestStart) override;
    void notifyEndTimesChanged(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyFadeTimesChanged(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyElementsAdded(std::uint32_t timelineId, const Indexes& indexes, bool restored) override;
    void notifyElementsDeleted(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyElementsModified(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyLinkedRowsChanged(std::uint32_t timelineId, std::uint32_t index) override;
    void notifyRowsUnlinked(std::uint32_t timelineId, std::uint32_t index, const Indexes& newIndexes) override;

signals:
    void elementsChanged(const std::vector<std::uint32_t>& indexes);
    void elementsAdded(const std::vector<std::uint32_t>& indexes);
    void elementsDeleted(const std::vector<std::uint32_t>& indexes);
    // Only for a first creation.
    void elementsCreated(const std::vector<std::uint32_t>& indexes);

protected:
    // The row keys of the shown timeline, in display order; none here.
    virtual std::vector<std::uint64_t> rows() const;

private:
    bool shows(std::uint32_t timelineId) const;
    void forgetBoundaries();
    void reread(const Indexes& indexes);
    void drop(const Indexes& indexes);

    std::int32_t m_timelineId = -1;
    bool m_commandActive = false;
    std::map<std::uint32_t, ElementTimes> m_cache;
    std::vector<std::uint64_t> m_rows;
    // Empty until the row is first asked about.
    std::map<std::uint64_t, std::optional<RowBoundaries>> m_boundaries;
};
