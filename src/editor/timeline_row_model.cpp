/*
 * Shows one timeline as rows and answers time queries about a row from cached edges. A row's edges
 * are built on first use from the elements linked to it, as a map from a time to the element that
 * starts there and the one that ends there, -1 for none. The geometry queries search that map and
 * rely on the elements of a row not overlapping. After an edit a notify call empties the cached
 * edges it affects, reads the timeline again and emits the set of elements concerned. Modified and
 * deleted elements are looked up in the old timeline before it is replaced, because their former
 * rows are read from it.
 */
#include "editor/timeline_row_model.h"

#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline_el.h"
#include "pellin_core/gui/interface_scale.h"

#include <QMetaType>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

namespace {

// Boundary times are stored as 32-bit values; a query time beyond them
// lands on the nearest representable one.
std::int32_t key(std::int64_t time)
{
    // Without the clamp the cast would wrap: 3000000000 would become -1294967296 and sort before
    // every edge instead of after them.
    return std::int32_t(std::clamp<std::int64_t>(time, INT32_MIN, INT32_MAX));
}

double pixels(std::int64_t a, std::int64_t b, double scale)
{
    return double(a > b ? a - b : b - a) * scale;
}

} // namespace

std::int32_t TimelineRowModel::Neighbours::earlierElement() const
{
    if (!m_before)
        return -1;
    // Prefers the element that starts at the edge, since it reaches towards the queried time. With
    // element 4 at 0..1000 and 7 at 1000..2000, the edge at 1000 holds (7, 4), and a query just
    // after it gets 7. Where nothing starts, the element that ended there is the earlier one.
    return m_before->second.first != -1 ? m_before->second.first : m_before->second.second;
}

std::int32_t TimelineRowModel::Neighbours::laterElement() const
{
    if (!m_after)
        return -1;
    // The mirror case: an element that ends at this edge reaches back towards the queried time, so
    // it wins over one that only starts there.
    return m_after->second.second != -1 ? m_after->second.second : m_after->second.first;
}

TimelineRowModel::TimelineRowModel(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<Pellin::Bitvector>("bitvector");
}

TimelineRowModel::~TimelineRowModel() = default;

// ---- timeline and rows ----

void TimelineRowModel::readTimeline()
{
    m_timeline = m_timelineId < 0 ? Archive::ConstObjectPtr<Timeline>()
                                  : Archive::findObject<Timeline>(Archive::ObjectId(m_timelineId));
}

void TimelineRowModel::rebuildRows()
{
    m_rows.clear();
    m_boundaries.clear();
    m_members.reset();
    if (m_timeline)
        m_rows = rows();
    // An empty entry means a shown row whose edges are not built yet. The keys also serve as the
    // set of shown rows: rowMembers() and touch() skip links to rows that have no entry, so this
    // must run before either is used.
    for (const std::uint64_t rowKey : m_rows)
        m_boundaries.emplace(rowKey, std::nullopt);
}

void TimelineRowModel::setTimeline(std::int32_t timelineId)
{
    m_timelineId = timelineId < 0 ? -1 : timelineId;
    readTimeline();
    // An id that finds no timeline counts as none. This comes before the rows are rebuilt and the
    // signals go out, so listeners see an id, a timeline and rows that agree.
    if (!m_timeline)
        m_timelineId = -1;
    rebuildRows();
    m_labels.clear();
    emit timelineChanged();
    emit modelReset();
}

void TimelineRowModel::clearTimeline()
{
    m_timelineId = -1;
    // Dropped before the rebuild, because rebuildRows() asks for rows only while a timeline is
    // held; this way it leaves none.
    m_timeline = Archive::ConstObjectPtr<Timeline>();
    rebuildRows();
    emit timelineChanged();
    emit modelReset();
}

void TimelineRowModel::reloadTimeline()
{
    // Ignored while a command is active: the notify calls then read the timeline again themselves
    // and empty only what changed, where a reload would throw away every row and reset the
    // listeners.
    if (m_timelineId < 0 || m_commandActive)
        return;
    readTimeline();
    rebuildRows();
    emit modelReset();
}

std::vector<std::uint64_t> TimelineRowModel::rows() const
{
    return {};
}

std::int32_t TimelineRowModel::timelineId() const
{
    // The stored id alone is not enough. After a reload that no longer finds the timeline,
    // m_timelineId keeps its value, so a later reload can find it again, but until then callers
    // get -1.
    return m_timeline ? m_timelineId : -1;
}

std::int64_t TimelineRowModel::timelineLength() const
{
    if (!m_timeline)
        return 0;
    return std::clamp<std::int64_t>(m_timeline->getLength(), Timeline::MinLength, Timeline::MaxLength);
}

std::int64_t TimelineRowModel::clampToTimeline(std::int64_t time) const
{
    // Without a timeline the length is 0, so every time becomes 0.
    return std::clamp<std::int64_t>(time, 0, timelineLength());
}

std::uint32_t TimelineRowModel::elementCount() const
{
    return m_timeline ? m_timeline->getElementCount() : 0;
}

Pellin::Bitvector TimelineRowModel::allElementIds() const
{
    return m_timeline ? m_timeline->getElementIdSet() : Pellin::Bitvector();
}

std::optional<std::size_t> TimelineRowModel::rowIndexOf(std::uint64_t rowKey) const
{
    const auto found = std::find(m_rows.begin(), m_rows.end(), rowKey);
    if (found == m_rows.end())
        return std::nullopt;
    return std::size_t(found - m_rows.begin());
}

const std::uint64_t* TimelineRowModel::rowKeyAt(std::size_t i) const
{
    return i < m_rows.size() ? &m_rows[i] : nullptr;
}

const TimelineRowModel::RowBoundaries* TimelineRowModel::rowBoundaries(std::uint64_t rowKey)
{
    const auto found = m_boundaries.find(rowKey);
    // Null means that the row is not shown; a shown row without elements gives an empty map.
    // Callers test for both. The pointer holds only until a notify call or a rebuild empties the
    // entry.
    if (found == m_boundaries.end())
        return nullptr;
    if (found->second)
        return &*found->second;
    RowBoundaries& edges = found->second.emplace();
    if (!m_timeline)
        return &edges;
    // Each element of the row enters its start and its end; elements that
    // touch share the entry of their common time.
    const Timeline& timeline = *m_timeline;
    for (const std::uint32_t id : rowMembers()[rowKey]) {
        const TimelineFragment* fragment = timeline.findFragment(id);
        if (!fragment)
            continue;
        // try_emplace keeps an entry that exists, and each line writes only its own half, so the
        // order of the elements does not matter. Element 4 at 0..1000 and 7 at 1000..2000 give 0:
        // (4, -1), 1000: (7, 4), 2000: (-1, 7).
        edges.try_emplace(fragment->getStart(), -1, -1).first->second.first = std::int32_t(id);
        edges.try_emplace(fragment->getEnd(), -1, -1).first->second.second = std::int32_t(id);
    }
    return &edges;
}

std::map<std::uint64_t, std::set<std::uint32_t>>& TimelineRowModel::rowMembers()
{
    if (m_members)
        return *m_members;
    // One pass over all elements fills the members of every shown row, so building further rows
    // needs no new scan. touch() then keeps the sets up to date until a rebuild or a link change
    // drops them.
    auto& members = m_members.emplace();
    if (!m_timeline)
        return members;
    const Timeline& timeline = *m_timeline;
    timeline.forEachElement([&](std::uint32_t id) {
        const TimelineFragment* fragment = timeline.findFragment(id);
        if (!fragment)
            return;
        for (const FixOrGroupKey& row : fragment->getTimelineEl().linkedRows)
            if (m_boundaries.count(row.toUInt64()) != 0)
                members[row.toUInt64()].insert(id);
    });
    return members;
}

const TimelineRowModel::RowBoundaries* TimelineRowModel::rowBoundariesAt(std::size_t i)
{
    return i < m_rows.size() ? rowBoundaries(m_rows[i]) : nullptr;
}

bool TimelineRowModel::isRowBuilt(std::uint64_t rowKey) const
{
    const auto found = m_boundaries.find(rowKey);
    return found != m_boundaries.end() && found->second.has_value();
}

// ---- elements ----

const TimelineFragment& TimelineRowModel::fragment(std::uint32_t index) const
{
    if (!m_timeline)
        throw std::runtime_error("element doesn't exist");
    return m_timeline->getFragment(index);
}

const TimelineEl& TimelineRowModel::element(std::uint32_t index) const
{
    return fragment(index).getTimelineEl();
}

std::int64_t TimelineRowModel::elementStart(std::uint32_t index) const
{
    return fragment(index).getStart();
}

std::int64_t TimelineRowModel::elementEnd(std::uint32_t index) const
{
    return fragment(index).getEnd();
}

std::int64_t TimelineRowModel::elementDuration(std::uint32_t index) const
{
    const TimelineFragment& f = fragment(index);
    // Widened first, so the subtraction is done in 64 bits and cannot overflow.
    return std::int64_t(f.getEnd()) - f.getStart();
}

std::int64_t TimelineRowModel::elementFadeTime(std::uint32_t index) const
{
    // Called only for its check: it throws without a timeline, before the next line uses the
    // pointer.
    fragment(index);
    // One 64-bit value carries both times, the fade time in the low half and the release time in
    // the high half. 0x000001F4000003E8 gives a fade time of 1000 and a release time of 500.
    return std::int32_t(m_timeline->getElementFadeTime(index) & 0xFFFFFFFFu);
}

std::int64_t TimelineRowModel::elementReleaseTime(std::uint32_t index) const
{
    fragment(index);
    return std::int32_t(m_timeline->getElementFadeTime(index) >> 32);
}

TimelineRowModel::Label& TimelineRowModel::labelOf(std::uint32_t index)
{
    // Checked before the resize, so a wild index cannot make the list huge. Growing the list may
    // move the labels, so a returned reference should not be kept across a call for a higher
    // index.
    if (index >= Timeline::MaxElements)
        throw std::runtime_error("element doesn't exist");
    if (index >= m_labels.size())
        m_labels.resize(std::size_t(index) + 1);
    return m_labels[index];
}

const QIcon& TimelineRowModel::elementIcon(std::uint32_t index)
{
    Label& label = labelOf(index);
    // Only a non-null icon is really cached; if the hook returns a null one, the next call asks it
    // again. Names work the same way with the empty string.
    if (label.icon.isNull())
        label.icon = createElementIcon(index);
    label.made = true;
    return label.icon;
}

const QString& TimelineRowModel::elementName(std::uint32_t index)
{
    Label& label = labelOf(index);
    if (label.name.isEmpty())
        label.name = createElementName(index);
    label.made = true;
    return label.name;
}

QIcon TimelineRowModel::createElementIcon(std::uint32_t)
{
    return {};
}

QString TimelineRowModel::createElementName(std::uint32_t)
{
    return {};
}

void TimelineRowModel::selectAddedElements(const Pellin::Bitvector&) {}

// ---- row geometry ----

std::int64_t TimelineRowModel::previousEnd(std::uint64_t rowKey, std::int64_t time)
{
    const RowBoundaries* edges = rowBoundaries(rowKey);
    if (!edges || edges->empty())
        return 0;
    // Finds the first edge at or after the time. With elements at 0..1000 and 2000..3000, time
    // 1200 finds the start at 2000 and steps back to 1000. Inside an element the edge found is its
    // own end, so 2500 gives 3000, a result later than the time asked for.
    const auto b = edges->lower_bound(key(time));
    if (b == edges->begin())
        return 0;
    // Past the last boundary the last element's end is the one before.
    if (b == edges->end())
        return std::prev(b)->first;
    if (b->second.second != -1)
        return b->first;
    return std::prev(b)->first;
}

std::int64_t TimelineRowModel::nextStart(std::uint64_t rowKey, std::int64_t time)
{
    const RowBoundaries* edges = rowBoundaries(rowKey);
    if (!edges || edges->empty())
        return timelineLength();
    auto next = edges->lower_bound(key(time));
    // An edge where an element only ends is passed over; the one after it is a start. With
    // elements at 0..1000 and 2000..3000, time 500 gives 2000, and 2000 gives itself.
    if (next != edges->end() && next->second.first == -1)
        ++next;
    return next == edges->end() ? timelineLength() : next->first;
}

std::int32_t TimelineRowModel::elementAt(std::uint64_t rowKey, std::int64_t time)
{
    const RowBoundaries* edges = rowBoundaries(rowKey);
    if (!edges)
        return -1;
    const auto next = edges->lower_bound(key(time));
    // The next edge ends an element only if the time lies within it. A start does not count as
    // inside, an end does: with 4 at 0..1000 and 7 at 1000..2000, time 0 gives -1, 1000 gives 4
    // and 1001 gives 7.
    return next == edges->end() ? -1 : next->second.second;
}

std::optional<TimelineRowModel::HitResult> TimelineRowModel::hitTest(std::uint64_t rowKey, std::int64_t time,
                                                                     double scale)
{
    const RowBoundaries* edges = rowBoundaries(rowKey);
    if (!edges || edges->empty())
        return std::nullopt;
    const double tolerance = Pellin::dpiScaled(5);
    const auto next = edges->lower_bound(key(time));
    const bool hasPrev = next != edges->begin();
    std::int32_t g = -1;
    std::int64_t lt = 0;
    if (hasPrev) {
        const auto prev = std::prev(next);
        // g is the element reaching right from the previous edge and h the one reaching left from
        // the next. Inside an element both name it; in a gap they differ, or one is -1 beyond the
        // outer edges. They cannot both be -1, as the row has at least one edge.
        g = prev->second.first != -1 ? prev->second.first : prev->second.second;
        lt = prev->first;
    }
    std::int32_t h = -1;
    std::int64_t nt = NoTimeAfter;
    if (next != edges->end()) {
        h = next->second.second != -1 ? next->second.second : next->second.first;
        nt = next->first;
    }
    if (g != h) {
        // In a gap or on a junction: the earlier element's end wins.
        if (g != -1 && pixels(lt, time, scale) < tolerance)
            return HitResult{g, lt, HitResult::EndEdge};
        if (h != -1 && pixels(nt, time, scale) < tolerance)
            return HitResult{h, nt, HitResult::StartEdge};
        return std::nullopt;
    }
    // Inside element g: its end edge wins over its start edge.
    if (nt != NoTimeAfter && pixels(nt, time, scale) < tolerance)
        return HitResult{g, nt, HitResult::EndEdge};
    if (hasPrev && pixels(lt, time, scale) < tolerance)
        return HitResult{g, lt, HitResult::StartEdge};
    return HitResult{g, time, HitResult::Body};
}

bool TimelineRowModel::isSpanOccupied(std::uint64_t rowKey, std::int64_t a, std::int64_t b)
{
    const RowBoundaries* edges = rowBoundaries(rowKey);
    if (!edges || edges->empty())
        return false;
    // Edges exactly at a or b do not count, so a span may touch its neighbours: between elements
    // at 0..1000 and 2000..3000, the span 1000..2000 is free. Expects a < b; an empty span lying
    // on an edge is reported as occupied.
    const auto afterA = edges->upper_bound(key(a)); // first edge after a
    const auto fromB = edges->lower_bound(key(b));  // first edge at or after b
    const auto beforeB = fromB == edges->begin() ? edges->end() : std::prev(fromB);
    const auto upToA = afterA == edges->begin() ? edges->end() : std::prev(afterA);
    if (upToA != beforeB || afterA != fromB)
        return true; // an edge lies between a and b
    if (upToA != edges->end() && upToA->second.first != -1)
        return true; // a lies inside an element
    return afterA != edges->end() && afterA->second.second != -1;
}

std::int64_t TimelineRowModel::nearestBoundary(std::int64_t time, std::int64_t excludeTime, bool exclude, bool noEnd)
{
    std::int64_t best = NoTimeAfter;
    std::int64_t result = 0;
    const std::int64_t length = timelineLength();
    const auto consider = [&](std::int64_t candidate) {
        // An excluded edge is skipped without trying the one beyond it in that row. If nothing is
        // left to consider, the result stays 0.
        if (exclude && candidate == excludeTime)
            return;
        const std::int64_t distance = candidate > time ? candidate - time : time - candidate;
        // Strictly closer, so on a tie the candidate seen first wins: the earlier row, and within
        // a row the earlier edge.
        if (distance < best) {
            best = distance;
            result = candidate;
        }
    };
    for (const std::uint64_t rowKey : m_rows) {
        const RowBoundaries* edges = rowBoundaries(rowKey);
        if (!edges || edges->empty()) {
            consider(0);
            if (!noEnd)
                consider(length);
            continue;
        }
        const auto next = edges->lower_bound(key(time));
        consider(next == edges->begin() ? 0 : std::prev(next)->first);
        if (next != edges->end())
            consider(next->first);
        else if (!noEnd)
            consider(length);
    }
    return result;
}

std::optional<std::int64_t> TimelineRowModel::snapToBoundary(std::int64_t time, std::int64_t candidate, double scale)
{
    // The limit is in screen pixels, so the reach in time shrinks as the view zooms in. At 0.1
    // pixels per millisecond and a limit of 5, a distance of 49 ms snaps and 50 ms does not.
    if (pixels(candidate, time, scale) < Pellin::dpiScaled(5))
        return candidate;
    return std::nullopt;
}

TimelineRowModel::Neighbours TimelineRowModel::neighbours(std::uint64_t rowKey, std::int64_t time, bool inclusive)
{
    const RowBoundaries* edges = rowBoundaries(rowKey);
    if (!edges)
        return Neighbours(std::nullopt, std::nullopt);
    // Decides on which side an edge exactly at the time falls. With edges at 0, 1000 and 2000,
    // time 1000 gives 0 and 1000 when inclusive, otherwise 1000 and 2000.
    const auto after = inclusive ? edges->lower_bound(key(time)) : edges->upper_bound(key(time));
    std::optional<Neighbours::Entry> before;
    if (after != edges->begin())
        before = *std::prev(after);
    std::optional<Neighbours::Entry> later;
    if (after != edges->end())
        later = *after;
    return Neighbours(std::move(before), std::move(later));
}

// ---- what the commands report ----

bool TimelineRowModel::shows(std::uint32_t timelineId) const
{
    return m_timeline && std::uint32_t(m_timelineId) == timelineId;
}

bool TimelineRowModel::touch(std::uint32_t index, Membership membership, Pellin::Bitvector& set)
{
    // An element that is gone, or an index no timeline can hold, is ignored.
    const TimelineFragment* fragment = m_timeline && index < ChangeSetSize ? m_timeline->findFragment(index) : nullptr;
    if (!fragment)
        return false;
    for (const FixOrGroupKey& row : fragment->getTimelineEl().linkedRows) {
        const auto found = m_boundaries.find(row.toUInt64());
        if (found == m_boundaries.end())
            continue;
        found->second.reset();
        // Members not collected yet need no correction, since rowMembers() will read them from the
        // timeline held then. Keep is for edits that leave the links alone.
        if (!m_members || membership == Membership::Keep)
            continue;
        std::set<std::uint32_t>& members = (*m_members)[row.toUInt64()];
        if (membership == Membership::Leave)
            members.erase(index);
        else
            members.insert(index);
    }
    // Set even if none of the element's rows is shown, so the signals name it all the same.
    set.set(index);
    return true;
}

Pellin::Bitvector TimelineRowModel::touchAll(const Indexes& indexes, Membership membership)
{
    Pellin::Bitvector set(ChangeSetSize);
    for (const std::uint32_t index : indexes)
        touch(index, membership, set);
    return set;
}

void TimelineRowModel::dropLabels(const Pellin::Bitvector& set)
{
    for (auto index = set.find_first(); index != Pellin::Bitvector::npos; index = set.find_next(index))
        if (index < m_labels.size())
            m_labels[index] = Label();
}

void TimelineRowModel::timesChanged(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    // The rows an element lay on before the edit are those it lies on now:
    // a time edit does not move an element to another row.
    readTimeline();
    const Pellin::Bitvector set = touchAll(indexes, Membership::Keep);
    if (set.any())
        emit elementsChanged(set);
}

void TimelineRowModel::notifyCommandActive(bool active)
{
    m_commandActive = active;
}

void TimelineRowModel::notifyStartTimesChanged(std::uint32_t timelineId, const Indexes& indexes)
{
    timesChanged(timelineId, indexes);
}

void TimelineRowModel::notifyElementsMoved(std::uint32_t timelineId, const Indexes& indexes, std::int32_t)
{
    timesChanged(timelineId, indexes);
}

void TimelineRowModel::notifyEndTimesChanged(std::uint32_t timelineId, const Indexes& indexes)
{
    timesChanged(timelineId, indexes);
}

void TimelineRowModel::notifyFadeTimesChanged(std::uint32_t timelineId, const Indexes& indexes)
{
    timesChanged(timelineId, indexes);
}

void TimelineRowModel::notifyElementsModified(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    // A modification may move an element to other rows: empty the rows it
    // lay on as well as those it lies on now.
    touchAll(indexes, Membership::Leave);
    // Must stand between the two passes: Leave needs the old links and Join the new ones. An
    // element moved from one row to another thus leaves the first, joins the second, and both
    // rows' edges are rebuilt on next use.
    readTimeline();
    const Pellin::Bitvector set = touchAll(indexes, Membership::Join);
    dropLabels(set);
    if (set.any())
        emit elementsChanged(set);
}

void TimelineRowModel::notifyElementsAdded(std::uint32_t timelineId, const Indexes& indexes, bool restored)
{
    if (!shows(timelineId))
        return;
    // Read first, because the old timeline does not hold the new elements and touch() would ignore
    // them.
    readTimeline();
    const Pellin::Bitvector set = touchAll(indexes, Membership::Join);
    if (set.none())
        return;
    emit elementsAdded(set);
    // Comes after the signal, so listeners already know the elements when they become selected.
    // Restored ones do not reach this hook.
    if (!restored)
        selectAddedElements(set);
}

void TimelineRowModel::notifyElementsDeleted(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    // The rows of the deleted elements are known only from the old timeline.
    const Pellin::Bitvector set = touchAll(indexes, Membership::Leave);
    readTimeline();
    dropLabels(set);
    if (set.any())
        emit elementsDeleted(set);
}

// A change of links moves an element between rows: the timeline is read
// again and every row rebuilt on its next use.
void TimelineRowModel::notifyLinkedRowsChanged(std::uint32_t timelineId, std::uint32_t index)
{
    if (!shows(timelineId))
        return;
    readTimeline();
    for (auto& entry : m_boundaries)
        entry.second.reset();
    m_members.reset();
    Pellin::Bitvector set(ChangeSetSize);
    if (index < ChangeSetSize && m_timeline->hasElement(index)) {
        set.set(index);
        emit elementsChanged(set);
    }
}

void TimelineRowModel::notifyRowsUnlinked(std::uint32_t timelineId, std::uint32_t index, const Indexes& newIndexes)
{
    if (!shows(timelineId))
        return;
    // Reads the timeline again and empties every row, so the new elements need no touch() of their
    // own. The changed element is announced before the added ones.
    notifyLinkedRowsChanged(timelineId, index);
    Pellin::Bitvector added(ChangeSetSize);
    for (const std::uint32_t made : newIndexes)
        if (made < ChangeSetSize && m_timeline->hasElement(made))
            added.set(made);
    if (added.any())
        emit elementsAdded(added);
}
