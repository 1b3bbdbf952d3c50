/*
 * Puts new values into elements of one timeline and keeps the old ones for the way back. swap
 * exchanges each entry of m_elements with the element at its index, so the next run reverses the
 * last. Where the new values start or stop using a frame array, swapFrameArray first creates,
 * restores or deletes it. Usage records, row links and feature counts are then updated from the
 * values before and after.
 */
#include "commands/modify_timeline_el_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "commands/mergeable_command_id.h"
#include "model/programming/timeline.h"
#include "operations/capacity_guard.h"
#include "operations/timeline_element_operations.h"

#include <QCoreApplication>

ModifyTimelineElCommand::ModifyTimelineElCommand(std::uint32_t timelineId,
                                                 const std::map<std::uint32_t, TimelineEl>& elements,
                                                 std::int32_t mergeKey, QUndoCommand* parent)
    : ModifyTimelineElCommand(timelineId, elements,
                              QCoreApplication::translate("ModifyTimelineElCommand", "Modify Timeline Element"),
                              mergeKey, parent)
{
}

ModifyTimelineElCommand::ModifyTimelineElCommand(std::uint32_t timelineId,
                                                 const std::map<std::uint32_t, TimelineEl>& elements,
                                                 const QString& text, std::int32_t mergeKey, QUndoCommand* parent)
    : TimelineElCommand(text, timelineId, mergeKey, parent)
    , m_elements(elements)
{
}

int ModifyTimelineElCommand::id() const
{
    return Commands::mergeableCommandId<ModifyTimelineElCommand>();
}

bool ModifyTimelineElCommand::isValid() const
{
    const auto timeline = committedTimeline();
    if (!timeline || m_elements.empty())
        return false;
    // Counts the net need: three elements that start using a frame array and one that stops need
    // room for two. Zero or less needs no capacity check.
    std::int64_t wanted = 0;
    for (const auto& [index, values] : m_elements) {
        const TimelineFragment* fragment = timeline->findFragment(index);
        // One missing element refuses the whole command; swap itself reads the elements without
        // such a check.
        if (!fragment)
            return false;
        const bool uses = TarnelOperations::usesFrameArray(fragment->getTimelineEl());
        const bool willUse = TarnelOperations::usesFrameArray(values);
        if (uses && !willUse) {
            // Set before any swap has run, so that removesFrameArrays can already answer true
            // ahead of the first one.
            m_frameArraysChanged = true;
            --wanted;
        } else if (!uses && willUse) {
            ++wanted;
        }
    }
    if (wanted <= 0)
        return true;
    // With a message receiver the check is given the means to tell the user; without one only the
    // yes or no is needed.
    if (TarnelOperations::OperationMessages* shown = messages())
        return TarnelOperations::checkFrameArrayCapacity(*shown, std::uint64_t(wanted));
    return TarnelOperations::hasCapacity(9, std::uint64_t(wanted));
}

bool ModifyTimelineElCommand::removesFrameArrays()
{
    const bool removes = m_frameArraysChanged;
    // Reading the flag clears it, so a second call returns false until a swap or a check sets it
    // again.
    m_frameArraysChanged = false;
    return removes;
}

std::int32_t ModifyTimelineElCommand::swapFrameArray(Timeline& timeline, std::uint32_t index, const TimelineEl& values)
{
    const bool uses = TarnelOperations::usesFrameArray(timeline.getElement(index));
    const bool willUse = TarnelOperations::usesFrameArray(values);
    // Stays -1 when the element uses no frame array after the swap; an element that used one and
    // still does keeps its id.
    std::int32_t frameArrayId = -1;
    if (uses) {
        frameArrayId = static_cast<std::int32_t>(timeline.getElementFrameArrayId(index));
        if (!willUse) {
            // The deleted array is held in m_frameArrays under the element's index, so that the
            // opposite swap can bring it back.
            if (frameArrayId != -1)
                TarnelOperations::deleteFrameArray(static_cast<std::uint32_t>(frameArrayId), m_frameArrays[index],
                                                   keys());
            frameArrayId = -1;
            m_frameArraysChanged = true;
        }
    } else if (willUse) {
        const auto held = m_frameArrays.find(index);
        // A held object comes from an earlier run that deleted this element's array. Restoring it
        // keeps the old id, which is read first because the entry is erased afterwards.
        if (held != m_frameArrays.end() && held->second.holdsObject()) {
            frameArrayId = static_cast<std::int32_t>(held->second.object()->getObjectId());
            TarnelOperations::restoreFrameArray(held->second, keys());
            m_frameArrays.erase(held);
        } else {
            Archive::PointerBase made;
            frameArrayId = TarnelOperations::createFrameArray(values, made);
            addFrameArrayObjectKey(keys(), static_cast<std::uint32_t>(frameArrayId));
        }
        m_frameArraysChanged = true;
    }
    return frameArrayId;
}

void ModifyTimelineElCommand::swap(Timeline& timeline)
{
    const std::uint32_t id = static_cast<std::uint32_t>(timeline.getObjectId());
    for (auto& [index, values] : m_elements) {
        // A copy is needed, because setElement overwrites the element while the old values are
        // still wanted for the comparisons below and for the next swap.
        TimelineEl previous = timeline.getElement(index);
        // Has to come before setElement: it compares the element's old values with the new ones
        // and supplies the frame array id to store.
        const std::int32_t frameArrayId = swapFrameArray(timeline, index, values);
        TimelineEl placed = values;
        timeline.setElement(index, placed, frameArrayId, keys());
        const TimelineEl& now = timeline.getElement(index);
        UsageTracker::updateTimelineUsage(id, index, &previous, &now);
        // Only differences are reported: when rows A and B become B and C, A is unlinked, C is
        // linked and B is left alone.
        for (const FixOrGroupKey& row : previous.linkedRows)
            if (now.linkedRows.count(row) == 0)
                UsageTracker::setTimelineRowLinked(row.toUInt64(), id, index, false);
        for (const FixOrGroupKey& row : now.linkedRows)
            if (previous.linkedRows.count(row) == 0)
                UsageTracker::setTimelineRowLinked(row.toUInt64(), id, index, true);
        // The old values are counted off and the new ones on, so an edit that leaves the feature
        // the same does not shift the count.
        TarnelOperations::countElementGuiFeature(previous, false);
        TarnelOperations::countElementGuiFeature(now, true);
        // Comes last, since it empties previous; the entry now holds what the next run puts back.
        values = std::move(previous);
    }
}

void ModifyTimelineElCommand::notify(TimelineElEditCallbackInterface& callback)
{
    std::vector<std::uint32_t> indexes;
    indexes.reserve(m_elements.size());
    // The map is ordered by index, so the callback gets the indexes ascending and without repeats.
    for (const auto& entry : m_elements)
        indexes.push_back(entry.first);
    callback.notifyElementsModified(timelineId(), indexes);
}
