#include "model/programming/timeline.h"

#include "model/programming/timeline_time.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

bool isDaliInterfaceRow(const FixOrGroupKey& key)
{
    return key.getKind() == 6;
}

// A request of a move whose blocker is to move first, and the times its
// blocker search looks at, joined with those of the links before it.
struct BlockerLink
{
    std::map<std::uint32_t, std::int32_t>::iterator entry;
    std::int64_t hullLow = 0;
    std::int64_t hullHigh = 0;
};

BlockerLink blockerLink(std::map<std::uint32_t, std::int32_t>::iterator entry, const TimelineFragment& fragment,
                        const BlockerLink* previous)
{
    // A move to the right looks from the element's end up to its new end, a
    // move to the left from its new (rounded) start up to its start: the
    // span from the lowest to the highest of these times holds either.
    const std::int64_t requested = entry->second;
    const std::int64_t low = std::min({std::int64_t(fragment.getStart()), requested,
                                       std::int64_t(TimelineTime::roundDownToHundredth(entry->second))});
    const std::int64_t high = std::max(std::int64_t(fragment.getEnd()), requested + fragment.getDuration());
    if (!previous)
        return {entry, low, high};
    return {entry, std::min(previous->hullLow, low), std::max(previous->hullHigh, high)};
}

} // namespace

// ---- rules for where an edge may go ----

bool Timeline::fitStartTime(const TimelineFragment& fragment, std::int32_t& start, std::uint32_t* blocker) const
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
    const auto point = sequence.find(current);
    if (point == sequence.end() || point == sequence.begin())
        return true;
    // Back from the current start: the first element on a shared row that ends on the way stops the move.
    for (auto it = std::make_reverse_iterator(std::next(point)); it != sequence.rend() && it->first > fitted; ++it) {
        for (std::uint32_t id : it->second.ends) {
            const TimelineFragment* other = elements.find(id);
            if (other && other != &fragment && other->sharesRow(fragment)) {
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

bool Timeline::fitEndTime(const TimelineFragment& fragment, std::int32_t& end, std::uint32_t* blocker)
{
    const std::int32_t current = fragment.getEnd();
    const std::int32_t start = fragment.getStart();
    std::int32_t fitted = TimelineTime::roundDownToHundredth(end);
    end = fitted;
    if (fitted > properties.getLength()) {
        fitted = std::max(std::min(fitted, MaxLength), MinLength);
        end = fitted;
        properties.length = fitted;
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
    const auto point = sequence.find(current);
    if (point == sequence.end())
        return true;
    // On from the current end: the first element on a shared row that starts on the way stops the move.
    for (auto it = point; it != sequence.end() && it->first < fitted; ++it) {
        for (std::uint32_t id : it->second.starts) {
            const TimelineFragment* other = elements.find(id);
            if (other && other != &fragment && other->sharesRow(fragment)) {
                if (blocker)
                    *blocker = id;
                end = it->first;
                return true;
            }
        }
    }
    return true;
}

std::uint32_t Timeline::findBlockingElement(std::uint32_t id, std::int32_t newStart)
{
    const TimelineFragment& fragment = getFragment(id);
    std::uint32_t blocker = NoId;
    if (newStart < fragment.getStart()) {
        fitStartTime(fragment, newStart, &blocker);
    } else {
        const std::int32_t duration = fragment.getDuration();
        std::int32_t end = newStart + duration - duration % 10;
        fitEndTime(fragment, end, &blocker);
    }
    return blocker;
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
    const std::int32_t oldStart = fragment.getStart();
    const std::int32_t oldEnd = fragment.getEnd();
    std::int32_t newStart = start;
    if (start < oldStart) {
        if (!fitStartTime(fragment, newStart, nullptr))
            return false;
    } else {
        const std::int32_t duration = fragment.getDuration() - fragment.getDuration() % 10;
        std::int32_t end = start + duration;
        if (!fitEndTime(fragment, end, nullptr))
            return false;
        newStart = end - duration;
    }
    fragment.moveTo(newStart);
    moveElementTime(true, id, oldStart, newStart, ops);
    moveElementTime(false, id, oldEnd, fragment.getEnd(), ops);
    start = oldStart;
    return true;
}

void Timeline::moveElements(std::map<std::uint32_t, std::int32_t>& requests,
                            std::map<std::uint32_t, std::uint32_t>& results, std::int32_t& lowestStart,
                            std::int32_t& highestEnd, TimelineOperations& ops)
{
    lowestStart = NoTime;
    highestEnd = 0;
    std::map<std::uint32_t, std::int32_t> oldStarts;
    // A blocker that is to move as well moves first. Blockers that block each
    // other in turn are moved in the order met, never endlessly. The chain of
    // blockers followed from the first request is kept from one move to the
    // next: looking it up afresh from the first request after every move made
    // a long row of touching elements cost the square of its length.
    std::vector<BlockerLink> chain;
    std::set<std::uint32_t> inChain;
    const auto follow = [&](std::map<std::uint32_t, std::int32_t>::iterator entry) {
        chain.push_back(blockerLink(entry, getFragment(entry->first), chain.empty() ? nullptr : &chain.back()));
        inChain.insert(entry->first);
    };
    while (!requests.empty()) {
        if (chain.empty())
            follow(requests.begin());
        for (;;) {
            const auto entry = chain.back().entry;
            const std::uint32_t blocker = findBlockingElement(entry->first, entry->second);
            if (blocker == NoId || inChain.count(blocker) != 0)
                break;
            const auto deferred = requests.find(blocker);
            if (deferred == requests.end())
                break;
            follow(deferred);
        }
        const auto entry = chain.back().entry;
        chain.pop_back();
        const std::uint32_t id = entry->first;
        inChain.erase(id);
        std::int32_t start = entry->second;
        if (moveElement(id, start, ops)) {
            results[id] = 1;
            oldStarts[id] = start;
        }
        const TimelineFragment& fragment = getFragment(id);
        lowestStart = std::min(lowestStart, fragment.getStart());
        highestEnd = std::max(highestEnd, fragment.getEnd());
        requests.erase(entry);
        // Only a link whose search span holds where the moved element now is
        // can have another blocker; the one it leaves behind was the blocker
        // of the link now last, which looks again in any case. The spans'
        // hulls grow along the chain, so the first such link is found by
        // halving.
        const auto firstTouched = std::partition_point(chain.begin(), chain.end(), [&](const BlockerLink& link) {
            return link.hullHigh < fragment.getStart() || link.hullLow > fragment.getEnd();
        });
        for (auto it = firstTouched == chain.end() ? chain.end() : std::next(firstTouched); it != chain.end(); ++it)
            inChain.erase(it->entry->first);
        if (firstTouched != chain.end())
            chain.erase(std::next(firstTouched), chain.end());
    }
    requests = std::move(oldStarts);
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
