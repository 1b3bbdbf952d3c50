#pragma once

// The non-visual editor behind the timeline widgets: the selection of
// elements of the timeline its row model shows, time queries about single
// elements and about the selection, snapping of times to element edges or to
// the time grid, and the three mouse drags of the selection: move, set start
// and set end. A drag keeps every selected element between 0 and the
// timeline's length, clear of its row's neighbours and at least 100 ms long.
//
// It never edits the archive itself: every edit goes to a virtual hook, which
// the application's subclass turns into one undo command; here the hooks
// change nothing and answer 0 or false.

#include "editor/timeline_row_model.h"
#include "pellin_core/id_set.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class TimelineEl;

class TimelineElEditor : public QObject
{
    Q_OBJECT

public:
    enum SelectFlag : int { Select = 1, Deselect = 2, ClearFirst = 4 };
    static constexpr std::uint32_t NoElement = 0xFFFFFFFFu;
    // No drag leaves a selected element shorter.
    static constexpr std::int64_t MinimumDuration = 100;
    // The merge keys (kinds of edit) lie in three disjoint ranges: those
    // subclasses take from the counter (takeMergeKeys) below
    // NamedMergeKeyBase; the fixed ones that the models over this editor
    // name, from NamedMergeKeyBase up to ReservedMergeKeyLimit; and those
    // made of other numbers (a preset property's) from ReservedMergeKeyLimit
    // up. So two kinds of edit never share a key.
    static constexpr std::int32_t ReservedMergeKeyLimit = 0x40000000;
    static constexpr std::int32_t NamedMergeKeyCount = 256;
    static constexpr std::int32_t NamedMergeKeyBase = ReservedMergeKeyLimit - NamedMergeKeyCount;

    // Where an element would lie if the drag ended now.
    struct ElementTimes
    {
        std::uint32_t index = NoElement;
        std::int64_t start = 0;
        std::int64_t end = 0;
        bool operator==(const ElementTimes&) const = default;
    };
    using ElementTimesList = std::vector<ElementTimes>;

    class AbstractDragOperation
    {
    public:
        AbstractDragOperation(TimelineElEditor* editor, std::int64_t origin, std::int64_t minimumOffset,
                              std::int64_t maximumOffset);
        virtual ~AbstractDragOperation();
        virtual ElementTimes elementTimes(std::uint32_t index) const = 0;

        TimelineElEditor* editor;
        // The grabbed element's start (move, set start) or end (set end).
        std::int64_t origin;
        std::int64_t minimumOffset;
        std::int64_t maximumOffset;
        std::int64_t offset = 0;
    };
    class MoveOperation final : public AbstractDragOperation
    {
    public:
        using AbstractDragOperation::AbstractDragOperation;
        ElementTimes elementTimes(std::uint32_t index) const override;
    };
    class SetStartOperation final : public AbstractDragOperation
    {
    public:
        using AbstractDragOperation::AbstractDragOperation;
        ElementTimes elementTimes(std::uint32_t index) const override;
    };
    class SetEndOperation final : public AbstractDragOperation
    {
    public:
        using AbstractDragOperation::AbstractDragOperation;
        ElementTimes elementTimes(std::uint32_t index) const override;
    };

    // The elements of a set that the timeline holds, in ascending index
    // order, each as its index and its element. The range keeps the
    // committed timeline it reads alive while the archive changes.
    class SelectedRange
    {
    public:
        using Value = std::pair<std::uint32_t, const TimelineEl&>;
        class iterator
        {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Value;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = Value;

            iterator() = default;
            Value operator*() const;
            iterator& operator++();
            iterator operator++(int);
            bool operator==(const iterator& other) const { return m_index == other.m_index; }

        private:
            friend class SelectedRange;
            iterator(const SelectedRange* range, std::size_t index);
            void skipMissing();

            const SelectedRange* m_range = nullptr;
            std::size_t m_index = Pellin::Bitvector::npos;
        };

        SelectedRange(Archive::ConstObjectPtr<Timeline> timeline, Pellin::Bitvector set);
        iterator begin() const;
        iterator end() const { return iterator(); }

    private:
        Archive::ConstObjectPtr<Timeline> m_timeline;
        Pellin::Bitvector m_set;
    };

    // The model is not owned and outlives the editor.
    explicit TimelineElEditor(TimelineRowModel* model);
    ~TimelineElEditor() override;

    TimelineRowModel* rowModel() const { return m_model; }

    // ---- element queries (throw "element doesn't exist" for a free index) ----

    // -1 for none.
    std::int32_t timelineId() const;
    const TimelineEl& element(std::uint32_t index) const;
    std::int64_t elementStart(std::uint32_t index) const;
    std::int64_t elementEnd(std::uint32_t index) const;
    std::int64_t elementDuration(std::uint32_t index) const;
    std::int64_t elementFadeTime(std::uint32_t index) const;
    std::int64_t elementReleaseTime(std::uint32_t index) const;

    // ---- the selection (each change tells selectionChanged, then the hook) ----

    bool isSelected(std::uint32_t index) const;
    const Pellin::Bitvector& selection() const { return m_selection; }
    // ClearFirst keeps the set's size; Select grows it; Select wins over Deselect.
    void select(std::uint32_t index, int flags);
    void setSelection(const Pellin::Bitvector& selection);
    void selectAll();
    void deselect(const Pellin::Bitvector& elements);
    void clearSelection();
    void notifySelectionChanged();
    SelectedRange selectedElements() const;
    SelectedRange selectedElements(const Pellin::Bitvector& set) const;

    // ---- the selection's extent (for a non-empty selection) ----

    std::uint32_t earliestSelectedElement() const;
    std::uint32_t latestSelectedElement() const;
    std::int64_t shortestSelectedDuration() const;
    // The smallest free time before (after) a selected element on its first
    // row; the largest int64 for an empty selection.
    std::int64_t smallestGapBefore() const;
    std::int64_t smallestGapAfter() const;

    // ---- snapping (scale: pixels per millisecond) ----

    std::int64_t gridSnap(std::int64_t time, double scale) const;
    // The nearest element edge, 0 or the length when closer than 5 pixels
    // and snapping to presets is on.
    std::optional<std::int64_t> presetSnap(std::int64_t time, double scale) const;
    std::int64_t snapTime(std::int64_t time, double scale) const;

    // ---- drags ----

    // Selects the grabbed element alone unless it is selected; a start edge
    // sets the start, a body moves, an end edge sets the end.
    void beginDrag(const TimelineRowModel::HitResult& hit);
    bool isDragging() const { return activeDrag() != nullptr; }
    bool isDraggedElement(std::uint32_t index) const { return isDragging() && isSelected(index); }
    // delta: the time under the pointer now minus at the press. The anchor
    // snaps and the offset is held within the drag's limits; the new anchor.
    std::int64_t dragTo(std::int64_t delta, double scale);
    // Only while dragging.
    ElementTimes draggedTimes(std::uint32_t index) const;
    const AbstractDragOperation* activeDrag() const;
    // Hands every selected element's times to the hook of the drag's kind.
    void finishDrag();
    // Ends the drag without any edit.
    void cancelDrag();

    // ---- hooks ----

    virtual bool isSnapToPresetsEnabled() const;
    // Applies the function to a copy of every selected element and commits
    // the changed copies as one edit named by the text; mergeKey -1 merges
    // with nothing. False when nothing changed.
    using ElementModifier = std::function<void(std::uint32_t index, TimelineEl& element)>;
    virtual bool modifySelectedElements(const QString& text, const ElementModifier& modify, int mergeKey);
    // Set that time on every selected element as one edit; 0 when nothing
    // changed. The duration sets end = start + duration.
    virtual unsigned setSelectedStartTime(std::int64_t ms);
    virtual unsigned setSelectedEndTime(std::int64_t ms);
    virtual unsigned setSelectedDuration(std::int64_t ms);
    virtual unsigned setSelectedFadeTime(std::int64_t ms);
    virtual unsigned setSelectedReleaseTime(std::int64_t ms);
    // After the row model switched to another timeline (or to none).
    virtual void onTimelineChanged();
    // Right after every selectionChanged.
    virtual void onSelectionChanged();
    // A finished drag: every selected element, unchanged ones too.
    virtual unsigned applyMove(const ElementTimesList& times);
    virtual unsigned applySetStart(const ElementTimesList& times);
    virtual unsigned applySetEnd(const ElementTimesList& times);

signals:
    void selectionChanged();

protected:
    // Reserves count consecutive merge keys; the first.
    std::int32_t takeMergeKeys(std::int32_t count);
    std::int32_t nextMergeKey() const { return m_nextMergeKey; }

private:
    using Drag = std::variant<std::monostate, MoveOperation, SetStartOperation, SetEndOperation>;

    void onModelTimelineChanged();
    AbstractDragOperation* drag();
    // The element's first row: its smallest row key.
    static std::optional<std::uint64_t> firstRow(const TimelineEl& element);

    TimelineRowModel* m_model;
    Pellin::Bitvector m_selection;
    Drag m_drag;
    std::int32_t m_nextMergeKey = 1;
};
