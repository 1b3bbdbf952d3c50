#include "model/programming/timeline.h"

#include "model/programming/timeline_time.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

bool isDaliInterfaceRow(const FixOrGroupKey& key)
{
    return key.getKind() == 6;
}

bool sharesRow(TimelineRowMemo* rows, std::uint32_t id, const TimelineFragment& fragment, std::uint32_t otherId,
               const TimelineFragment& other)
{
    return rows ? rows->sharesRow(id, fragment, otherId, other) : other.sharesRow(fragment);
}

// One request of a group move, in ascending id order: the element, where it
// is asked to start, whether it has had its turn (moved or left where it is)
// and whether it is in the chain of blockers that are to move first.
struct MoveRequest
{
    std::uint32_t id = 0;
    std::int32_t start = 0;
    bool done = false;
    bool inChain = false;
    bool moved = false;
    std::int32_t oldStart = 0;
};

// A request of a move whose blocker is to move first, and the times its
// blocker search looks at, joined with those of the links before it.
struct BlockerLink
{
    std::size_t request = 0;
    std::int64_t hullLow = 0;
    std::int64_t hullHigh = 0;
};

// Each element id below `idLimit` to the index of its request, -1 for none.
std::vector<std::int32_t> requestIndexById(const std::vector<MoveRequest>& pending, std::uint32_t idLimit)
{
    std::vector<std::int32_t> byId(idLimit, -1);
    for (std::size_t i = 0; i < pending.size(); ++i)
        if (pending[i].id < idLimit)
            byId[pending[i].id] = static_cast<std::int32_t>(i);
    return byId;
}

// The index of the element's request, or -1: from `byId` unless it is empty.
std::int32_t findRequest(const std::vector<MoveRequest>& pending, const std::vector<std::int32_t>& byId,
                         std::uint32_t id)
{
    if (!byId.empty())
        return id < byId.size() ? byId[id] : -1;
    const auto it = std::lower_bound(pending.begin(), pending.end(), id,
                                     [](const MoveRequest& request, std::uint32_t key) { return request.id < key; });
    return it != pending.end() && it->id == id ? static_cast<std::int32_t>(it - pending.begin()) : -1;
}

BlockerLink blockerLink(std::size_t index, const MoveRequest& request, const TimelineFragment& fragment,
                        const BlockerLink* previous)
{
    // A move to the right looks from the element's end up to its new end, a
    // move to the left from its new (rounded) start up to its start: the
    // span from the lowest to the highest of these times holds either.
    const std::int64_t requested = request.start;
    const std::int64_t low = std::min({std::int64_t(fragment.getStart()), requested,
                                       std::int64_t(TimelineTime::roundDownToHundredth(request.start))});
    const std::int64_t high = std::max(std::int64_t(fragment.getEnd()), requested + fragment.getDuration());
    if (!previous)
        return {index, low, high};
    return {index, std::min(previous->hullLow, low), std::max(previous->hullHigh, high)};
}

// Writes the outcome of each request that had its turn, in the requests'
// (ascending) id order: placed at the end, each entry costs a constant time
// and the map's nodes follow each other in memory, where the move's own
// order scattered them.
template <class Value, class Pick>
void writeOutcomes(const std::vector<MoveRequest>& pending, std::map<std::uint32_t, Value>& map, Pick pick)
{
    for (const MoveRequest& request : pending)
        if (request.moved)
            map.insert_or_assign(map.end(), request.id, pick(request));
}

// Hands the keys gathered over a move to the set at once: sorted and without
// repeats they go in at its end one after another, where one insertion per
// key and edge walked and rebalanced the set's scattered nodes each time.
void addKeys(std::vector<std::uint32_t>& keys, TimelineOperations& ops)
{
    // Most keys come several times (an element's old end is where the next
    // one on its row started, and every row shares the times): a small table
    // of the keys last seen drops most repeats in one pass over the list, so
    // that only a few keys are left to sort. No key is 0 (no kind 0). The
    // table has a slot per key gathered (within bounds): a fixed small one
    // let the distinct keys of a large move, thousands of times, evict each
    // other, and the repeats it kept made the sort grow faster than the move.
    constexpr std::uint32_t MinSeenBits = 12;
    constexpr std::uint32_t MaxSeenBits = 17;
    std::uint32_t seenBits = MinSeenBits;
    while (seenBits < MaxSeenBits && (std::size_t(1) << seenBits) < keys.size())
        ++seenBits;
    std::vector<std::uint32_t> seen(std::size_t(1) << seenBits, 0);
    const auto kept = std::remove_if(keys.begin(), keys.end(), [&](std::uint32_t key) {
        std::uint32_t& slot = seen[(key * 2654435761u) >> (32 - seenBits)];
        if (slot == key)
            return true;
        slot = key;
        return false;
    });
    keys.erase(kept, keys.end());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    ops.insert(keys.begin(), keys.end());
}

} // namespace

// ---- rules for where an edge may go ----

bool Timeline::fitStartTime(const TimelineFragment& fragment, std::int32_t& start, std::uint32_t* blocker) const
{
    return fitStartTime(fragment, fragment.getId(), start, blocker, nullptr, nullptr);
}

bool Timeline::fitStartTime(const TimelineFragment& fragment, std::uint32_t fragmentId, std::int32_t& start,
                            std::uint32_t* blocker, TimelineRowMemo* rows, const Sequence::iterator* finger) const
{
    const std::int32_t current = fragment.getStart();
    const std::int32_t end = fragment.getEnd();
    std::int32_t fitted = TimelineTime::roundDownToHundredth(start);
    if (fitted > MaxLength)
        fitted = MaxLength - fragment.getDuration();
    start = fitted;
    if (fitted == current)
        return false;
    if (fitted >= current) {
        if (end - MinLength == current)
            return false;
        if (fitted > end - MinLength)
            fitted = end - MinLength;
        start = fitted;
        return true;
    }
    const auto point = finger ? findPointNear(Sequence::const_iterator(*finger), current) : sequence.find(current);
    if (point == sequence.end() || point == sequence.begin())
        return true;
    // Back from the current start: the first element on a shared row that ends on the way stops the move.
    for (auto it = std::make_reverse_iterator(std::next(point)); it != sequence.rend() && it->first > fitted; ++it) {
        for (std::uint32_t id : it->second.ends) {
            if (rows && rows->knownApart(fragmentId, id))
                continue;
            const TimelineFragment* other = elements.find(id);
            if (other && other != &fragment && sharesRow(rows, fragmentId, fragment, id, *other)) {
                if (blocker)
                    *blocker = id;
                start = it->first;
                return true;
            }
        }
    }
    start = fitted;
    return true;
}

bool Timeline::fitEndTime(const TimelineFragment& fragment, std::int32_t& end, std::uint32_t* blocker) const
{
    // Without a finger or a row memo the fit only reads: the edit-side
    // overload serves the question as it is.
    return const_cast<Timeline*>(this)->fitEndTime(fragment, fragment.getId(), end, blocker, nullptr, nullptr);
}

bool Timeline::fitEndTime(const TimelineFragment& fragment, std::uint32_t fragmentId, std::int32_t& end,
                          std::uint32_t* blocker, TimelineRowMemo* rows, Sequence::iterator* finger)
{
    const std::int32_t current = fragment.getEnd();
    const std::int32_t start = fragment.getStart();
    std::int32_t fitted = TimelineTime::roundDownToHundredth(end);
    end = fitted;
    // An end past the timeline's length stretches it, but only once the end
    // is applied (holdEnd): a fit that an element stops, or a mere question
    // of what blocks, leaves the length alone.
    if (fitted > properties.getLength()) {
        fitted = std::max(std::min(fitted, MaxLength), MinLength);
        end = fitted;
    }
    if (fitted == current)
        return false;
    if (fitted <= current) {
        if (fragment.getDuration() == MinLength)
            return false;
        if (fitted < start + MinLength)
            fitted = start + MinLength;
        end = fitted;
        return true;
    }
    const auto point = finger ? findPointNear(*finger, current) : sequence.find(current);
    if (point == sequence.end())
        return true;
    if (finger)
        *finger = point;
    // On from the current end: the first element on a shared row that starts on the way stops the move.
    for (auto it = point; it != sequence.end() && it->first < fitted; ++it) {
        for (std::uint32_t id : it->second.starts) {
            if (rows && rows->knownApart(fragmentId, id))
                continue;
            const TimelineFragment* other = elements.find(id);
            if (other && other != &fragment && sharesRow(rows, fragmentId, fragment, id, *other)) {
                if (blocker)
                    *blocker = id;
                end = it->first;
                return true;
            }
        }
    }
    return true;
}

void Timeline::holdEnd(std::int32_t end)
{
    if (end > properties.getLength())
        properties.length = std::min(end, MaxLength);
}

std::uint32_t Timeline::findBlockingElement(std::uint32_t id, std::int32_t newStart)
{
    const TimelineFragment& fragment = getFragment(id);
    std::uint32_t blocker = NoId;
    fitMove(fragment, id, newStart, &blocker, nullptr, nullptr);
    return blocker;
}

bool Timeline::fitMove(const TimelineFragment& fragment, std::uint32_t id, std::int32_t& start, std::uint32_t* blocker,
                       TimelineRowMemo* rows, Sequence::iterator* finger)
{
    if (start < fragment.getStart())
        return fitStartTime(fragment, id, start, blocker, rows, finger);
    const std::int32_t duration = fragment.getDuration() - fragment.getDuration() % 10;
    std::int32_t end = start + duration;
    const bool fits = fitEndTime(fragment, id, end, blocker, rows, finger);
    start = end - duration;
    return fits;
}

// ---- adding, removing and replacing ----

std::uint32_t Timeline::addElement(TimelineEl& element, std::int32_t start, std::int32_t end, std::int32_t fade,
                                   std::int32_t release, std::uint32_t requestedId, std::int32_t frameArrayId,
                                   TimelineOperations& ops)
{
    PELLIN_TRAP(end > properties.getLength());
    if (elements.size() >= MaxElements)
        throw std::runtime_error("Unable to create any more elements on timeline");
    if (requestedId != NoId && (requestedId >= MaxElements || elements.exists(requestedId)))
        throw std::invalid_argument("element id in use");

    const bool isText = element.getType() == TimelineElText;
    std::uint16_t textId = NoTextId;
    if (isText) {
        textId = allocateTextId(NoId);
        if (textId == NoTextId)
            throw std::runtime_error("Unable to create any more dynamic text elements on timeline");
        setElementTextId(element, textId);
        addTextKey(ops, textId);
    }
    const std::int32_t contentEndBefore = getContentEnd();
    auto fragment = std::make_unique<TimelineFragment>(element, frameArrayId, start, end, fade, release);
    const int inserted = elements.insert(fragment, requestedId == NoId ? -1 : static_cast<int>(requestedId));
    if (inserted < 0) {
        if (isText)
            releaseTextId(textId);
        throw std::runtime_error("Unable to create any more elements on timeline");
    }
    const auto id = static_cast<std::uint32_t>(inserted);
    if (isText)
        textElements[textId] = id;
    addElementTimes(id, start, end);
    addTimeKey(ops, start);
    addTimeKey(ops, end);
    if (rendersIntoFrameArray(element))
        addFrameArrayKey(ops, static_cast<std::uint32_t>(frameArrayId), id);
    applyContentEndRule(contentEndBefore, start == 0, ops);
    return id;
}

void Timeline::removeElement(std::uint32_t id, TimelineOperations& ops)
{
    const TimelineFragment& fragment = getFragment(id);
    if (fragment.getTimelineEl().getType() == TimelineElText) {
        const std::uint16_t textId = elementTextId(fragment.getTimelineEl());
        releaseTextId(textId);
        addTextKey(ops, textId);
    }
    const std::int32_t contentEndBefore = getContentEnd();
    removeElementTimes(id, fragment.getStart(), fragment.getEnd(), ops);
    applyContentEndRule(contentEndBefore, fragment.getStart() == 0, ops);
    elements.erase(id);
    elementNames.erase(id);
}

void Timeline::setElement(std::uint32_t id, TimelineEl& element, std::int32_t frameArrayId, TimelineOperations& ops)
{
    TimelineFragment& fragment = getFragment(id);
    const bool wasText = fragment.getTimelineEl().getType() == TimelineElText;
    const bool isText = element.getType() == TimelineElText;
    if (wasText && !isText) {
        const std::uint16_t textId = elementTextId(fragment.getTimelineEl());
        releaseTextId(textId);
        addTextKey(ops, textId);
    } else if (wasText && isText) {
        const std::uint16_t textId = elementTextId(fragment.getTimelineEl());
        setElementTextId(element, textId);
        addTextKey(ops, textId);
    } else if (isText) {
        const std::uint16_t textId = allocateTextId(id);
        if (textId == NoTextId)
            throw std::runtime_error("Unable to create any more dynamic text elements on timeline");
        setElementTextId(element, textId);
        addTextKey(ops, textId);
    }
    const bool changed = fragment.applyEdit(element, frameArrayId);
    addTimeKey(ops, fragment.getStart());
    addTimeKey(ops, fragment.getEnd());
    if (changed)
        refreshFrameArray(id, fragment.getFrameArrayId(), ops);
}

// ---- moving and resizing ----

bool Timeline::setElementStartTime(std::uint32_t id, std::int32_t& start, TimelineOperations& ops)
{
    TimelineFragment& fragment = getFragment(id);
    const auto& rows = fragment.getTimelineEl().linkedRows;
    if (!rows.empty() && isDaliInterfaceRow(*rows.begin()))
        ::assertionFailed("Trap: '(*fragment.getTimelineEl().linkedRows.begin()).isDaliInterface()' is TRUE",
                          __LINE__, __FILE__);
    bool changed = false;
    if (fitStartTime(fragment, start, nullptr)) {
        const std::int32_t old = fragment.getStart();
        const std::int32_t fitted = start;
        fragment.setStart(fitted);
        moveElementTime(true, id, old, fitted, ops);
        start = old;
        changed = true;
    }
    if (fragment.getFrameArrayId() != -1)
        refreshFrameArray(id, fragment.getFrameArrayId(), ops);
    return changed;
}

std::uint32_t Timeline::setElementEndTime(std::uint32_t id, std::int32_t& end, TimelineOperations& ops)
{
    TimelineFragment& fragment = getFragment(id);
    std::uint32_t result = 0;
    if (fitEndTime(fragment, end, nullptr)) {
        const std::int32_t old = fragment.getEnd();
        const std::int32_t fitted = end;
        fragment.setEnd(fitted);
        holdEnd(fitted);
        moveElementTime(false, id, old, fitted, ops);
        end = old;
        addTimeKey(ops, fragment.getStart());
        const std::int32_t type = fragment.getTimelineEl().getType();
        result = type == TimelineElRandom || type == TimelineElChase ? 9 : 1;
    }
    if (fragment.getFrameArrayId() != -1)
        refreshFrameArray(id, fragment.getFrameArrayId(), ops);
    return result;
}

bool Timeline::moveElement(std::uint32_t id, std::int32_t& start, TimelineOperations& ops)
{
    TimelineFragment& fragment = getFragment(id);
    std::int32_t newStart = start;
    Sequence::iterator finger = sequence.end();
    if (!fitMove(fragment, id, newStart, nullptr, nullptr, &finger))
        return false;
    std::vector<std::uint32_t> keys;
    start = placeElement(fragment, id, newStart, keys, finger);
    ops.insert(keys.begin(), keys.end());
    return true;
}

std::int32_t Timeline::placeElement(TimelineFragment& fragment, std::uint32_t id, std::int32_t start,
                                    std::vector<std::uint32_t>& keys, Sequence::iterator& finger)
{
    const std::int32_t oldStart = fragment.getStart();
    const std::int32_t oldEnd = fragment.getEnd();
    fragment.moveTo(start);
    holdEnd(fragment.getEnd());
    // Each edge's old point is looked for beside the last point touched (the
    // old end, where the fit looked it up; then the new start): searched
    // from the root, the index's lookups cost every element of a large move
    // more the more points it held, and missed the caches on the way.
    std::uint32_t edgeKeys[MaxEdgeKeys];
    keys.insert(keys.end(), edgeKeys, edgeKeys + moveElementTime(true, id, oldStart, start, edgeKeys, finger));
    keys.insert(keys.end(), edgeKeys,
                edgeKeys + moveElementTime(false, id, oldEnd, fragment.getEnd(), edgeKeys, finger));
    return oldStart;
}

// The state of one group move: the requests in a table by element id, the
// build keys gathered to be handed over once at the end, the row memo of a
// large move and the chain of blockers that are to move first.
struct Timeline::MoveRun
{
    std::vector<MoveRequest> pending;
    std::vector<std::int32_t> requestOf;
    std::vector<std::uint32_t> keys;
    TimelineRowMemo memo;
    TimelineRowMemo* rows = nullptr;
    // The point of the index last looked at or moved to: the next element
    // looked at is mostly a neighbour of the last one in time.
    Sequence::iterator finger;
    std::vector<BlockerLink> chain;
    std::size_t first = 0;

    // `none`: the index's end, where the finger starts.
    MoveRun(const std::map<std::uint32_t, std::int32_t>& requests, std::uint32_t slotCount, Sequence::iterator none)
        : memo(isLarge(requests.size(), slotCount) ? slotCount : 0)
        , finger(none)
    {
        // Kept in maps that every move looked up, changed and rebalanced,
        // the requests and their outcomes cost each moved element a walk
        // through thousands of scattered nodes.
        pending.reserve(requests.size());
        for (const auto& [id, start] : requests)
            pending.push_back({id, start});
        // Tables over every element id pay once a move holds a fair share of
        // the elements; a small one looks its requests up by halving and
        // asks the fragments, so that moving a few elements of a full
        // timeline costs nothing in its size.
        const bool large = isLarge(requests.size(), slotCount);
        requestOf = requestIndexById(pending, large ? slotCount : 0);
        rows = large ? &memo : nullptr;
        keys.reserve(pending.size() * 2 * MaxEdgeKeys);
    }
    static bool isLarge(std::size_t requests, std::uint32_t slotCount) { return requests * 16 >= slotCount; }

    void follow(std::size_t index, const TimelineFragment& fragment)
    {
        MoveRequest& request = pending[index];
        chain.push_back(blockerLink(index, request, fragment, chain.empty() ? nullptr : &chain.back()));
        request.inChain = true;
    }
};

bool Timeline::findPlaceForChainsLast(MoveRun& run, std::int32_t& start)
{
    // A blocker that is to move as well moves first: it joins the chain and
    // is looked at in turn. Blockers that block each other in turn are moved
    // in the order met, never endlessly. The search that finds no blocker to
    // move first also gives where the last of the chain may go.
    for (;;) {
        const MoveRequest& request = run.pending[run.chain.back().request];
        std::uint32_t blocker = NoId;
        start = request.start;
        const bool fits = fitMove(getFragment(request.id), request.id, start, &blocker, run.rows, &run.finger);
        const std::int32_t blockerRequest = blocker == NoId ? -1 : findRequest(run.pending, run.requestOf, blocker);
        if (blockerRequest < 0)
            return fits;
        const auto deferred = static_cast<std::size_t>(blockerRequest);
        if (run.pending[deferred].inChain || run.pending[deferred].done)
            return fits;
        run.follow(deferred, getFragment(run.pending[deferred].id));
    }
}

void Timeline::moveChainsLast(MoveRun& run, MoveResult& result)
{
    while (run.pending[run.first].done)
        ++run.first;
    // The chain of blockers followed from the first request is kept from one
    // move to the next: looking it up afresh from the first request after
    // every move made a long row of touching elements cost the square of its
    // length.
    if (run.chain.empty())
        run.follow(run.first, getFragment(run.pending[run.first].id));
    std::int32_t start = 0;
    const bool fits = findPlaceForChainsLast(run, start);
    MoveRequest& request = run.pending[run.chain.back().request];
    run.chain.pop_back();
    request.inChain = false;
    TimelineFragment& fragment = getFragment(request.id);
    if (fits) {
        request.oldStart = placeElement(fragment, request.id, start, run.keys, run.finger);
        request.moved = true;
    }
    request.done = true;
    result.lowestStart = std::min(result.lowestStart, fragment.getStart());
    result.highestEnd = std::max(result.highestEnd, fragment.getEnd());
    // Only a link whose search span holds where the moved element now is can
    // have another blocker; the one it leaves behind was the blocker of the
    // link now last, which looks again in any case. The spans' hulls grow
    // along the chain, so the first such link is found by halving.
    const auto firstTouched = std::partition_point(run.chain.begin(), run.chain.end(), [&](const BlockerLink& link) {
        return link.hullHigh < fragment.getStart() || link.hullLow > fragment.getEnd();
    });
    if (firstTouched != run.chain.end()) {
        for (auto it = std::next(firstTouched); it != run.chain.end(); ++it)
            run.pending[it->request].inChain = false;
        run.chain.erase(std::next(firstTouched), run.chain.end());
    }
}

Timeline::MoveResult Timeline::moveElements(std::map<std::uint32_t, std::int32_t>& starts, TimelineOperations& ops)
{
    MoveResult result;
    MoveRun run(starts, elements.slotCount(), sequence.end());
    try {
        for (std::size_t left = run.pending.size(); left != 0; --left)
            moveChainsLast(run, result);
    } catch (...) {
        // As far as the move came: the requests that had their turn are gone.
        for (const MoveRequest& request : run.pending)
            if (request.done)
                starts.erase(request.id);
        addKeys(run.keys, ops);
        throw;
    }
    writeOutcomes(run.pending, result.moved, [](const MoveRequest&) { return 1u; });
    // The requests' own entries take the old starts, in the same order as
    // `pending`: freeing every node and allocating it again cost each moved
    // element two trips through the allocator's scattered lists.
    auto entry = starts.begin();
    for (const MoveRequest& request : run.pending) {
        if (request.moved) {
            entry->second = request.oldStart;
            ++entry;
        } else {
            entry = starts.erase(entry);
        }
    }
    addKeys(run.keys, ops);
    return result;
}

bool Timeline::setElementFadeTime(std::uint32_t id, std::int32_t& ms, TimelineOperations& ops)
{
    TimelineFragment& fragment = getFragment(id);
    if (ms > MaxLength)
        ms = 0;
    if (ms == fragment.getFade())
        return false;
    fragment.setFade(ms);
    addTimeKey(ops, fragment.getStart());
    return true;
}

bool Timeline::setElementReleaseTime(std::uint32_t id, std::int32_t& ms, TimelineOperations& ops)
{
    TimelineFragment& fragment = getFragment(id);
    if (ms > MaxLength)
        ms = 0;
    const std::int32_t end = fragment.getEnd();
    bool limited = false;
    const auto point = sequence.find(end);
    if (point != sequence.end()) {
        for (auto it = point; it != sequence.end() && !limited; ++it) {
            if (std::int64_t(it->first) >= std::int64_t(end) + ms) {
                limited = true;
                break;
            }
            for (std::uint32_t other : it->second.starts) {
                const TimelineFragment* next = elements.find(other);
                if (next && next != &fragment && next->sharesRow(fragment)) {
                    ms = it->first - end;
                    limited = true;
                    break;
                }
            }
        }
    }
    if (!limited)
        ms = std::min(ms, properties.getLength() - end);
    if (ms == fragment.getRelease())
        return false;
    fragment.setRelease(ms);
    addTimeKey(ops, end);
    return true;
}

// ---- rows and settings of one element ----

void Timeline::addLinkedRow(std::uint32_t id, const FixOrGroupKey& row, TimelineOperations& ops)
{
    TimelineFragment& fragment = getFragment(id);
    fragment.addRow(row);
    addTimeKey(ops, fragment.getStart());
    addTimeKey(ops, fragment.getEnd());
    if (fragment.getFrameArrayId() != -1)
        refreshFrameArray(id, fragment.getFrameArrayId(), ops);
}

void Timeline::removeLinkedRow(std::uint32_t id, const FixOrGroupKey& row, TimelineOperations& ops)
{
    TimelineFragment& fragment = getFragment(id);
    fragment.removeRow(row);
    addTimeKey(ops, fragment.getStart());
    addTimeKey(ops, fragment.getEnd());
    if (fragment.getFrameArrayId() != -1)
        refreshFrameArray(id, fragment.getFrameArrayId(), ops);
}

void Timeline::setElementValue4(std::uint32_t id, std::int32_t value)
{
    getFragment(id).setElementValue4(value);
}

void Timeline::remapElementValue4(const std::map<std::uint16_t, std::uint32_t>& map)
{
    for (TimelineFragment& fragment : elements) {
        const auto& rows = fragment.getTimelineEl().linkedRows;
        if (rows.empty() || rows.begin()->getKind() != 10)
            continue;
        const auto mapped = map.find(rows.begin()->getObjectId());
        if (mapped != map.end())
            fragment.setElementValue4(static_cast<std::int32_t>(mapped->second));
    }
}
