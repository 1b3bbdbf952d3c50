/*
 * Keeps which elements of the model's timeline are selected and turns a drag on one of them into
 * new times for the whole selection. The selection is a bit set by element index; changes to it
 * end in notifySelectionChanged, and loops read it through SelectedRange. A drag runs from
 * beginDrag, which fixes its limits, through dragTo, which only updates an offset, to finishDrag
 * or cancelDrag. Nothing is written to the timeline here: finishDrag hands the new times to an
 * apply hook, which a subclass overrides along with the other edit hooks.
 */
#include "editor/timeline_el_editor.h"

#include "editor/timescale_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline_el.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// Starting value of the searches for a minimum, and their result for an empty selection. Its
// negation, as beginDrag takes it of a gap, still fits in 64 bits.
constexpr std::int64_t Unlimited = std::numeric_limits<std::int64_t>::max();

} // namespace

// ---- drag operations ----

TimelineElEditor::AbstractDragOperation::AbstractDragOperation(TimelineElEditor* owner, std::int64_t anchor,
                                                               std::int64_t minimum, std::int64_t maximum)
    : editor(owner)
    , origin(anchor)
    , minimumOffset(minimum)
    , maximumOffset(maximum)
{
}

TimelineElEditor::AbstractDragOperation::~AbstractDragOperation() = default;

// Each drag operation adds its offset to the times the editor reports at that moment, so those
// must stay the uncommitted ones while the drag runs. Moving shifts both ends and keeps the
// duration.
TimelineElEditor::ElementTimes TimelineElEditor::MoveOperation::elementTimes(std::uint32_t index) const
{
    return {index, editor->elementStart(index) + offset, editor->elementEnd(index) + offset};
}

// The end stays, so a positive offset shortens the element: 1000 to 3000 with offset 500 becomes
// 1500 to 3000.
TimelineElEditor::ElementTimes TimelineElEditor::SetStartOperation::elementTimes(std::uint32_t index) const
{
    return {index, editor->elementStart(index) + offset, editor->elementEnd(index)};
}

TimelineElEditor::ElementTimes TimelineElEditor::SetEndOperation::elementTimes(std::uint32_t index) const
{
    return {index, editor->elementStart(index), editor->elementEnd(index) + offset};
}

// ---- selected ranges ----

TimelineElEditor::SelectedRange::SelectedRange(Archive::ConstObjectPtr<Timeline> timeline, Pellin::Bitvector set)
    : m_timeline(std::move(timeline))
    , m_set(std::move(set))
{
}

TimelineElEditor::SelectedRange::iterator TimelineElEditor::SelectedRange::begin() const
{
    // skipMissing looks elements up in the timeline, so without one the range has to be empty
    // whatever the set holds.
    if (!m_timeline)
        return end();
    return iterator(this, m_set.find_first());
}

TimelineElEditor::SelectedRange::iterator::iterator(const SelectedRange* range, std::size_t index)
    : m_range(range)
    , m_index(index)
{
    // The first selected index may itself have no element, so skipping is needed here as well as
    // after each step; otherwise dereferencing begin() could ask for an element that is gone.
    skipMissing();
}

// A selected index whose element is gone is passed over.
void TimelineElEditor::SelectedRange::iterator::skipMissing()
{
    while (m_index != Pellin::Bitvector::npos && !m_range->m_timeline->hasElement(std::uint32_t(m_index)))
        m_index = m_range->m_set.find_next(m_index);
}

TimelineElEditor::SelectedRange::Value TimelineElEditor::SelectedRange::iterator::operator*() const
{
    const auto index = std::uint32_t(m_index);
    return {index, m_range->m_timeline->getElement(index)};
}

TimelineElEditor::SelectedRange::iterator& TimelineElEditor::SelectedRange::iterator::operator++()
{
    m_index = m_range->m_set.find_next(m_index);
    skipMissing();
    return *this;
}

TimelineElEditor::SelectedRange::iterator TimelineElEditor::SelectedRange::iterator::operator++(int)
{
    iterator before = *this;
    ++*this;
    return before;
}

// ---- the editor ----

TimelineElEditor::TimelineElEditor(TimelineRowModel* model)
    : m_model(model)
{
    connect(m_model, &TimelineRowModel::timelineChanged, this, &TimelineElEditor::onModelTimelineChanged);
}

TimelineElEditor::~TimelineElEditor() = default;

// The selection is emptied before the hook runs, because its indexes belong to the former timeline
// and could name unrelated elements in the new one. The size counts bits, set or not, so a set
// that was only reset to zeros is cleared and reported too.
void TimelineElEditor::onModelTimelineChanged()
{
    if (m_selection.size() != 0) {
        m_selection.clear();
        notifySelectionChanged();
    }
    onTimelineChanged();
}

std::int32_t TimelineElEditor::timelineId() const
{
    return m_model->timelineId();
}

const TimelineEl& TimelineElEditor::element(std::uint32_t index) const
{
    return m_model->element(index);
}

std::int64_t TimelineElEditor::elementStart(std::uint32_t index) const
{
    return m_model->elementStart(index);
}

std::int64_t TimelineElEditor::elementEnd(std::uint32_t index) const
{
    return m_model->elementEnd(index);
}

std::int64_t TimelineElEditor::elementDuration(std::uint32_t index) const
{
    return m_model->elementDuration(index);
}

std::int64_t TimelineElEditor::elementFadeTime(std::uint32_t index) const
{
    return m_model->elementFadeTime(index);
}

std::int64_t TimelineElEditor::elementReleaseTime(std::uint32_t index) const
{
    return m_model->elementReleaseTime(index);
}

// ---- selection ----

bool TimelineElEditor::isSelected(std::uint32_t index) const
{
    return index < m_selection.size() && m_selection.test(index);
}

// Select wins when Deselect is given as well. Selecting index 5 in a set of 3 bits first grows it
// to 6, as a bit past the end cannot be set; deselecting past the end has no effect. The change is
// reported even if the selection ends up the same.
void TimelineElEditor::select(std::uint32_t index, int flags)
{
    if (flags & ClearFirst)
        m_selection.reset();
    if (flags & Select) {
        if (m_selection.size() <= index)
            m_selection.resize(std::size_t(index) + 1);
        m_selection.set(index);
    } else if ((flags & Deselect) && index < m_selection.size()) {
        m_selection.reset(index);
    }
    notifySelectionChanged();
}

void TimelineElEditor::setSelection(const Pellin::Bitvector& selection)
{
    m_selection = selection;
    notifySelectionChanged();
}

void TimelineElEditor::selectAll()
{
    m_selection = m_model->allElementIds();
    notifySelectionChanged();
}

void TimelineElEditor::deselect(const Pellin::Bitvector& elements)
{
    // Indexes come in ascending order, so the loop can stop at the first one past the selection's
    // size: no later one can be selected.
    for (auto index = elements.find_first(); index != Pellin::Bitvector::npos && index < m_selection.size();
         index = elements.find_next(index))
        m_selection.reset(index);
    notifySelectionChanged();
}

void TimelineElEditor::clearSelection()
{
    m_selection.reset();
    notifySelectionChanged();
}

// Slots connected directly to the signal run before the subclass's own hook.
void TimelineElEditor::notifySelectionChanged()
{
    emit selectionChanged();
    onSelectionChanged();
}

// The range holds its own copy of the set, so a change of selection during a loop does not disturb
// the iteration.
TimelineElEditor::SelectedRange TimelineElEditor::selectedElements() const
{
    return SelectedRange(m_model->timeline(), m_selection);
}

TimelineElEditor::SelectedRange TimelineElEditor::selectedElements(const Pellin::Bitvector& set) const
{
    return SelectedRange(m_model->timeline(), set);
}

// ---- the selection's extent ----

std::uint32_t TimelineElEditor::earliestSelectedElement() const
{
    std::uint32_t found = NoElement;
    std::int64_t earliest = Unlimited;
    for (const auto& [index, element] : selectedElements()) {
        const std::int64_t start = elementStart(index);
        // The strict comparison gives the lowest index when several elements start together; the
        // search for the latest end settles ties the same way.
        if (start < earliest) {
            earliest = start;
            found = index;
        }
    }
    return found;
}

std::uint32_t TimelineElEditor::latestSelectedElement() const
{
    std::uint32_t found = NoElement;
    std::int64_t latest = std::numeric_limits<std::int64_t>::min();
    for (const auto& [index, element] : selectedElements()) {
        const std::int64_t end = elementEnd(index);
        if (end > latest) {
            latest = end;
            found = index;
        }
    }
    return found;
}

std::int64_t TimelineElEditor::shortestSelectedDuration() const
{
    std::int64_t shortest = Unlimited;
    for (const auto& [index, element] : selectedElements())
        shortest = std::min(shortest, elementDuration(index));
    return shortest;
}

// Finds the smallest row key by comparing them all, so the order of linkedRows does not matter.
// The gap searches measure an element's neighbours on this one row.
std::optional<std::uint64_t> TimelineElEditor::firstRow(const TimelineEl& element)
{
    std::optional<std::uint64_t> first;
    for (const FixOrGroupKey& row : element.linkedRows)
        if (!first || row.toUInt64() < *first)
            first = row.toUInt64();
    return first;
}

// How far the starts of all selected elements can move earlier together. With starts 1000 and 500,
// where the first has a neighbour ending at 800 and the second is on no row, the gaps are 200 and
// 500, so the result is 200.
std::int64_t TimelineElEditor::smallestGapBefore() const
{
    std::int64_t smallest = Unlimited;
    for (const auto& [index, element] : selectedElements()) {
        const std::int64_t start = elementStart(index);
        const auto row = firstRow(element);
        // An element on no row is bounded by 0 only.
        const std::int64_t before = row ? m_model->previousEnd(*row, start) : 0;
        smallest = std::min(smallest, start - before);
    }
    return smallest;
}

std::int64_t TimelineElEditor::smallestGapAfter() const
{
    std::int64_t smallest = Unlimited;
    for (const auto& [index, element] : selectedElements()) {
        const std::int64_t end = elementEnd(index);
        const auto row = firstRow(element);
        // An element on no row can grow up to the end of the timeline.
        const std::int64_t after = row ? m_model->nextStart(*row, end) : m_model->timelineLength();
        smallest = std::min(smallest, after - end);
    }
    return smallest;
}

// ---- snapping ----

std::int64_t TimelineElEditor::gridSnap(std::int64_t time, double scale) const
{
    return TimescaleModel::snapTime(m_model->clampToTimeline(time), scale);
}

// Gives no value when snapping to presets is off or snapToBoundary finds nothing to snap to;
// callers then fall back to the grid.
std::optional<std::int64_t> TimelineElEditor::presetSnap(std::int64_t time, double scale) const
{
    if (!isSnapToPresetsEnabled())
        return std::nullopt;
    return TimelineRowModel::snapToBoundary(time, m_model->nearestBoundary(time, 0, false, false), scale);
}

std::int64_t TimelineElEditor::snapTime(std::int64_t time, double scale) const
{
    if (const auto snapped = presetSnap(time, scale))
        return *snapped;
    return gridSnap(time, scale);
}

// ---- drags ----

void TimelineElEditor::beginDrag(const TimelineRowModel::HitResult& hit)
{
    if (hit.kind < TimelineRowModel::HitResult::StartEdge || hit.kind > TimelineRowModel::HitResult::EndEdge
        || hit.element < 0)
        return;
    const auto grabbed = std::uint32_t(hit.element);
    // Grabbing an element that is already selected keeps the selection, so all of it is dragged.
    // This comes before the limits below, which are worked out from the selection.
    if (!isSelected(grabbed))
        select(grabbed, Select | ClearFirst);
    switch (hit.kind) {
    case TimelineRowModel::HitResult::StartEdge:
        // The start can go back to the nearest neighbour and forward until the shortest element
        // has MinimumDuration left, so that one offset suits each selected element.
        m_drag.emplace<SetStartOperation>(this, elementStart(grabbed), -smallestGapBefore(),
                                          shortestSelectedDuration() - MinimumDuration);
        break;
    case TimelineRowModel::HitResult::Body:
        // A move is limited by the timeline's ends and not by neighbours: a selection from 1000 to
        // 4500 in a timeline of 10000 may shift by -1000 to 5500.
        m_drag.emplace<MoveOperation>(this, elementStart(grabbed), -elementStart(earliestSelectedElement()),
                                      m_model->timelineLength() - elementEnd(latestSelectedElement()));
        break;
    default:
        // Mirrors the start edge: the negative limit keeps MinimumDuration in the shortest
        // element, and the positive one is the smallest gap to what follows.
        m_drag.emplace<SetEndOperation>(this, elementEnd(grabbed), MinimumDuration - shortestSelectedDuration(),
                                        smallestGapAfter());
        break;
    }
}

// The pointer leads into m_drag itself, so it must not be used once m_drag has been assigned to or
// moved from. Null means that no drag is running.
TimelineElEditor::AbstractDragOperation* TimelineElEditor::drag()
{
    return std::visit(
        [](auto& operation) -> AbstractDragOperation* {
            if constexpr (std::is_same_v<std::decay_t<decltype(operation)>, std::monostate>)
                return nullptr;
            else
                return &operation;
        },
        m_drag);
}

const TimelineElEditor::AbstractDragOperation* TimelineElEditor::activeDrag() const
{
    return const_cast<TimelineElEditor*>(this)->drag();
}

// The delta counts from where the drag began, not from the last call, as each call replaces the
// offset. The grabbed edge is snapped and the limits are applied afterwards, so they win over
// snapping: with origin 1000 and delta 180, a snap to 1200 gives offset 200, but a maximum of 150
// makes it 150 and the result 1150.
std::int64_t TimelineElEditor::dragTo(std::int64_t delta, double scale)
{
    AbstractDragOperation* operation = drag();
    if (!operation)
        return 0;
    const std::int64_t raw = operation->origin + delta;
    const auto preset = presetSnap(raw, scale);
    const std::int64_t snapped = preset ? *preset : TimescaleModel::snapTime(m_model->clampToTimeline(raw), scale);
    // When the limits cross, the minimum wins.
    operation->offset = std::max(operation->minimumOffset, std::min(operation->maximumOffset, snapped - operation->origin));
    return operation->origin + operation->offset;
}

// The index is not checked against the selection: during a drag an unselected element would get
// shifted times too, so callers should ask for selected ones.
TimelineElEditor::ElementTimes TimelineElEditor::draggedTimes(std::uint32_t index) const
{
    const AbstractDragOperation* operation = activeDrag();
    if (!operation)
        return {index, elementStart(index), elementEnd(index)};
    return operation->elementTimes(index);
}

void TimelineElEditor::finishDrag()
{
    const AbstractDragOperation* operation = activeDrag();
    if (!operation)
        return;
    // The times are gathered while the operation is still in m_drag, since the pointer is of no
    // use after the move below.
    ElementTimesList times;
    for (const auto& [index, element] : selectedElements())
        times.push_back(operation->elementTimes(index));
    // The drag ends before the hook runs: its command's notifications
    // already show the committed times.
    const Drag finished = std::move(m_drag);
    // Moving from a variant leaves it holding the same alternative, so without this assignment
    // drag() would still report a running drag.
    m_drag = std::monostate();
    if (std::holds_alternative<MoveOperation>(finished))
        applyMove(times);
    else if (std::holds_alternative<SetStartOperation>(finished))
        applySetStart(times);
    else
        applySetEnd(times);
}

// Nothing has to be restored, because the offset lived only in the operation and the elements kept
// their times.
void TimelineElEditor::cancelDrag()
{
    m_drag = std::monostate();
}

// ---- hooks ----

bool TimelineElEditor::isSnapToPresetsEnabled() const
{
    return false;
}

// The base editor does not run the modifier, so a caller must not count on its side effects.
bool TimelineElEditor::modifySelectedElements(const QString&, const ElementModifier&, int)
{
    return false;
}

unsigned TimelineElEditor::setSelectedStartTime(std::int64_t)
{
    return 0;
}

unsigned TimelineElEditor::setSelectedEndTime(std::int64_t)
{
    return 0;
}

unsigned TimelineElEditor::setSelectedDuration(std::int64_t)
{
    return 0;
}

unsigned TimelineElEditor::setSelectedFadeTime(std::int64_t)
{
    return 0;
}

unsigned TimelineElEditor::setSelectedReleaseTime(std::int64_t)
{
    return 0;
}

void TimelineElEditor::onTimelineChanged() {}

void TimelineElEditor::onSelectionChanged() {}

// finishDrag does not look at the result of the apply hooks, and it calls them even when the
// offset is zero. Without an override a finished drag leaves the elements where they were.
unsigned TimelineElEditor::applyMove(const ElementTimesList&)
{
    return 0;
}

unsigned TimelineElEditor::applySetStart(const ElementTimesList&)
{
    return 0;
}

unsigned TimelineElEditor::applySetEnd(const ElementTimesList&)
{
    return 0;
}

// Reserves count consecutive keys and returns the first. If the limit were 1000 and the next key
// 990, a request for 10 would get 990 to 999, while one for 11 would get -1 and leave the counter
// alone, so a smaller request could still succeed. Comparing with the limit minus count avoids a
// sum that might overflow.
std::int32_t TimelineElEditor::takeMergeKeys(std::int32_t count)
{
    const std::int32_t first = m_nextMergeKey;
    // Past its range the keys would meet the named ones and those made of
    // other numbers: the counter stops there and hands out "merges with
    // nothing".
    if (count <= 0 || m_nextMergeKey > NamedMergeKeyBase - count)
        return -1;
    m_nextMergeKey += count;
    return first;
}
