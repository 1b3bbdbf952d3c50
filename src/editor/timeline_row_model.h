#pragma once

// A read-only, row-by-row view of one committed timeline for the timeline
// editors: the rows (64-bit keys the application assigns), for each row an
// index of the times where its elements start and end (built on first use,
// dropped per row when an edit touches an element of that row), hit tests,
// snapping candidates, free gaps and overlap tests on those edges, the
// elements' times, and each element's icon and name, made once.
//
// The timeline element commands report their edits through the callback
// interface: the model then reads the committed timeline afresh and tells the
// views precisely which elements changed (a set of one bit per possible
// element index), instead of resetting. While a command runs, the archive's
// general change signal does not reload the model.
//
// The application's subclass supplies the rows, the icons and names, and
// what happens to newly created elements (it selects them).

#include "archive/object_base.h"
#include "editor/timeline_el_edit_callback_interface.h"
#include "model/programming/timeline.h"
#include "pellin_core/id_set.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class TimelineEl;

class TimelineRowModel : public QObject, public TimelineElEditCallbackInterface
{
    Q_OBJECT

public:
    // Per boundary time: {the element starting there, the element ending
    // there}, -1 for none. Elements that touch share one entry.
    using RowBoundaries = std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>>;
    // Every change set has one bit per possible element index.
    static constexpr std::size_t ChangeSetSize = Timeline::MaxElements;
    static constexpr std::int64_t NoTimeAfter = std::numeric_limits<std::int64_t>::max();

    struct HitResult
    {
        enum Kind : std::int32_t { StartEdge = 0, Body = 1, EndEdge = 2 };
        std::int32_t element = -1;
        std::int64_t time = 0;
        std::int32_t kind = Body;
        bool operator==(const HitResult&) const = default;
    };

    // The boundaries either side of a time on one row.
    class Neighbours
    {
    public:
        using Entry = std::pair<std::int32_t, std::pair<std::int32_t, std::int32_t>>;
        Neighbours(std::optional<Entry> before, std::optional<Entry> after)
            : m_before(std::move(before))
            , m_after(std::move(after))
        {
        }
        const std::optional<Entry>& before() const { return m_before; }
        const std::optional<Entry>& after() const { return m_after; }
        // The element at the earlier boundary: the one starting there, else
        // the one ending there; -1 when none.
        std::int32_t earlierElement() const;
        // The element at the later boundary: the one ending there, else the
        // one starting there; -1 when none.
        std::int32_t laterElement() const;
        // 0 when there is no earlier boundary.
        std::int64_t earlierTime() const { return m_before ? m_before->first : 0; }
        // NoTimeAfter when there is no later boundary.
        std::int64_t laterTime() const { return m_after ? m_after->first : NoTimeAfter; }

    private:
        std::optional<Entry> m_before;
        std::optional<Entry> m_after;
    };

    explicit TimelineRowModel(QObject* parent = nullptr);
    ~TimelineRowModel() override;

    // ---- timeline and rows ----

    // Shows the timeline (none when the id names none), rebuilds the rows,
    // forgets every element's icon and name; tells timelineChanged, then
    // modelReset.
    void setTimeline(std::int32_t timelineId);
    // Shows none; the icons and names stay.
    void clearTimeline();
    // Reads the same timeline again and rebuilds the rows; nothing while a
    // command runs (its own report follows) or without a timeline.
    void reloadTimeline();

    // -1 for none.
    std::int32_t timelineId() const;
    // The committed timeline shown; null for none.
    const Archive::ConstObjectPtr<Timeline>& timeline() const { return m_timeline; }
    // 0 without a timeline; else within 100 .. 86,400,000 ms.
    std::int64_t timelineLength() const;
    // Within 0 .. length; 0 without a timeline.
    std::int64_t clampToTimeline(std::int64_t time) const;
    std::uint32_t elementCount() const;
    // One bit per element of the timeline.
    Pellin::Bitvector allElementIds() const;

    const std::vector<std::uint64_t>& rowKeys() const { return m_rows; }
    std::size_t rowCount() const { return m_rows.size(); }
    std::optional<std::size_t> rowIndexOf(std::uint64_t rowKey) const;
    // Null when out of range.
    const std::uint64_t* rowKeyAt(std::size_t i) const;
    // Built on first use; null for a key that is not a row.
    const RowBoundaries* rowBoundaries(std::uint64_t rowKey);
    const RowBoundaries* rowBoundariesAt(std::size_t i);
    // Whether the row's boundaries are built now (for tests and benchmarks).
    bool isRowBuilt(std::uint64_t rowKey) const;

    // ---- elements ----
    //
    // Each throws std::runtime_error "element doesn't exist" for an index
    // without an element (or without a timeline).

    const TimelineEl& element(std::uint32_t index) const;
    std::int64_t elementStart(std::uint32_t index) const;
    std::int64_t elementEnd(std::uint32_t index) const;
    std::int64_t elementDuration(std::uint32_t index) const;
    std::int64_t elementFadeTime(std::uint32_t index) const;
    std::int64_t elementReleaseTime(std::uint32_t index) const;
    // Made by the subclass on first use and kept until the element is
    // modified or deleted or another timeline is set; an empty name is asked
    // for again.
    const QIcon& elementIcon(std::uint32_t index);
    const QString& elementName(std::uint32_t index);
    bool hasCachedLabel(std::uint32_t index) const { return index < m_labels.size() && m_labels[index].made; }

    // ---- row geometry ----

    // The end of the element before the time on the row; 0 when none.
    std::int64_t previousEnd(std::uint64_t rowKey, std::int64_t time);
    // The first boundary at or after the time where an element starts (one
    // boundary further when none starts at the first); the length when none.
    std::int64_t nextStart(std::uint64_t rowKey, std::int64_t time);
    // The element covering the time, its end counting as inside and its
    // start as outside; -1 when none.
    std::int32_t elementAt(std::uint64_t rowKey, std::int64_t time);
    // The edge within 5 pixels (the end edge when both are), else the body
    // under the time, at the scale (pixels per millisecond).
    std::optional<HitResult> hitTest(std::uint64_t rowKey, std::int64_t time, double scale);
    // Whether the span from a to b meets an element of the row (touching
    // does not).
    bool isSpanOccupied(std::uint64_t rowKey, std::int64_t a, std::int64_t b);
    // The edge of any row nearest to the time: per row the edges just before
    // and just after it, 0 counting as one and the length too unless noEnd;
    // an edge at excludeTime is skipped when exclude is set. Ties keep the
    // earlier row and the earlier edge; 0 when there is none.
    std::int64_t nearestBoundary(std::int64_t time, std::int64_t excludeTime, bool exclude, bool noEnd);
    // The candidate when it lies closer than 5 pixels at the scale.
    static std::optional<std::int64_t> snapToBoundary(std::int64_t time, std::int64_t candidate, double scale);
    // inclusive: a boundary at the time counts as the later one.
    Neighbours neighbours(std::uint64_t rowKey, std::int64_t time, bool inclusive);

    bool isCommandActive() const { return m_commandActive; }

    // ---- what the commands report ----

    void notifyCommandActive(bool active) override;
    void notifyStartTimesChanged(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyElementsMoved(std::uint32_t timelineId, const Indexes& indexes, std::int32_t earliestStart) override;
    void notifyEndTimesChanged(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyFadeTimesChanged(std::uint32_t timelineId, const Indexes& indexes) override;
    // restored: brought back by undo or redo; only new elements are selected.
    void notifyElementsAdded(std::uint32_t timelineId, const Indexes& indexes, bool restored) override;
    void notifyElementsDeleted(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyElementsModified(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyLinkedRowsChanged(std::uint32_t timelineId, std::uint32_t index) override;
    void notifyRowsUnlinked(std::uint32_t timelineId, std::uint32_t index, const Indexes& newIndexes) override;

signals:
    void timelineChanged();
    void modelReset();
    void elementsAdded(const Pellin::Bitvector& elementIds);
    void elementsDeleted(const Pellin::Bitvector& elementIds);
    void elementsChanged(const Pellin::Bitvector& elementIds);

protected:
    // The row keys of the shown timeline, in display order; none here.
    virtual std::vector<std::uint64_t> rows() const;
    virtual QIcon createElementIcon(std::uint32_t index);
    virtual QString createElementName(std::uint32_t index);
    // New elements a command created; the application selects them.
    virtual void selectAddedElements(const Pellin::Bitvector& elementIds);

private:
    struct Label
    {
        QIcon icon;
        QString name;
        bool made = false;
    };
    // The element's cached label, made empty on first use.
    Label& labelOf(std::uint32_t index);

    // What a report does to the rows' element lists.
    enum class Membership { Keep, Leave, Join };

    bool shows(std::uint32_t timelineId) const;
    void readTimeline();
    void rebuildRows();
    // The elements of every shown row, in one pass over the timeline.
    std::map<std::uint64_t, std::set<std::uint32_t>>& rowMembers();
    // Empties the boundaries of every row the element lies on in the shown
    // timeline, updates the rows' element lists and sets its bit; false for
    // an index without an element.
    bool touch(std::uint32_t index, Membership membership, Pellin::Bitvector& set);
    Pellin::Bitvector touchAll(const Indexes& indexes, Membership membership);
    void timesChanged(std::uint32_t timelineId, const Indexes& indexes);
    void dropLabels(const Pellin::Bitvector& set);
    const TimelineFragment& fragment(std::uint32_t index) const;

    std::int32_t m_timelineId = -1;
    Archive::ConstObjectPtr<Timeline> m_timeline;
    bool m_commandActive = false;
    std::vector<std::uint64_t> m_rows;
    // Empty until the row is first asked about.
    std::map<std::uint64_t, std::optional<RowBoundaries>> m_boundaries;
    // The elements on each shown row, so that one row's edges are built from
    // its own elements and not from a walk over the whole timeline; made on
    // first use and kept current by the reports.
    std::optional<std::map<std::uint64_t, std::set<std::uint32_t>>> m_members;
    // By element id (below the timeline's element limit): a paint looks up
    // every visible element's label, which a tree of them made slow.
    std::vector<Label> m_labels;
};
