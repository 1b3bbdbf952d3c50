/*
 * Adds a list of elements to a timeline and can take them out and put them back under the same
 * indexes. The constructors normalise each element through fitted, and isValid checks those
 * adjusted values. redoOn records in m_elements what each run produced: index, frame array and
 * added row. undoOn and notify read these records, so they must survive an undo.
 */
#include "commands/create_timeline_elements_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_time.h"
#include "operations/capacity_guard.h"
#include "operations/timeline_element_operations.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr std::uint8_t ControllerRow = 10;
constexpr std::uint8_t CompositionRow = 13;

// Starts at 1234 and ends at 1239 both round down to 1230, and the end then moves to 1330 to reach
// the minimum length. A fade or release out of range becomes 0 and is not cut to the limit. The
// fields the runs fill are reset, so an element copied from another command counts as new.
CreateTimelineElementsCommand::Element fitted(CreateTimelineElementsCommand::Element element)
{
    element.start = TimelineTime::roundDownToHundredth(element.start);
    element.end = TimelineTime::roundDownToHundredth(element.end);
    if (element.end < element.start + Timeline::MinLength)
        element.end = element.start + Timeline::MinLength;
    if (element.fade > Timeline::MaxLength || element.fade < 0)
        element.fade = 0;
    if (element.release > Timeline::MaxLength || element.release < 0)
        element.release = 0;
    element.frameArrayId = -1;
    element.frameArray = Archive::PointerBase();
    element.index = Timeline::NoId;
    element.sceneRow = -1;
    return element;
}

// Controller and composition rows play the lowest composition of their object.
void chooseComposition(TimelineEl& element)
{
    // A value4 other than -1 is a choice already made and is kept. Only the first linked row
    // decides; if its object has no composition, the value stays -1.
    if (element.linkedRows.empty() || element.value4 != -1)
        return;
    const FixOrGroupKey& row = *element.linkedRows.begin();
    if (row.getKind() != ControllerRow && row.getKind() != CompositionRow)
        return;
    const auto compositions = UsageTracker::getCompositionsOfOwner(row.getObjectId());
    if (!compositions.empty())
        element.value4 = static_cast<std::int32_t>(*compositions.begin());
}

} // namespace

CreateTimelineElementsCommand::CreateTimelineElementsCommand(std::uint32_t timelineId, const Element& element,
                                                             QUndoCommand* parent)
    : TimelineElCommand(QCoreApplication::translate("CreateTimelineElementsCommand", "New Timeline Element"),
                        timelineId, NoMerge, parent)
    , m_elements{fitted(element)}
{
}

CreateTimelineElementsCommand::CreateTimelineElementsCommand(std::uint32_t timelineId,
                                                             const std::vector<Element>& elements, QUndoCommand* parent)
    : TimelineElCommand(QCoreApplication::translate("CreateTimelineElementsCommand", "New Timeline Elements"),
                        timelineId, NoMerge, parent)
{
    m_elements.reserve(elements.size());
    for (const Element& element : elements)
        m_elements.push_back(fitted(element));
}

// Before the first run every entry is Timeline::NoId. After an undo the old indexes are still
// here.
std::vector<std::uint32_t> CreateTimelineElementsCommand::indexes() const
{
    std::vector<std::uint32_t> result;
    result.reserve(m_elements.size());
    for (const Element& element : m_elements)
        result.push_back(element.index);
    return result;
}

bool CreateTimelineElementsCommand::isValid() const
{
    const auto timeline = committedTimeline();
    if (!timeline || m_elements.empty())
        return false;
    std::uint64_t frameArrays = 0;
    for (const Element& element : m_elements) {
        // The end tested here is the fitted one, so an element stretched to the minimum length can
        // be refused for passing the timeline's end.
        if (element.start < 0 || element.end > timeline->getLength())
            return false;
        if (TarnelOperations::usesFrameArray(element.element))
            ++frameArrays;
    }
    // The sum is made in 64 bits so that a very long list cannot wrap round and pass.
    if (std::uint64_t(timeline->getElementCount()) + m_elements.size() > Timeline::MaxElements) {
        refuse(QCoreApplication::translate("CreateTimelineElementsCommand",
                                           "Unable to create any more elements on timeline"));
        return false;
    }
    if (frameArrays == 0)
        return true;
    // Without a message object the capacity is still checked, but nothing is shown to the user.
    if (TarnelOperations::OperationMessages* shown = messages())
        return TarnelOperations::checkFrameArrayCapacity(*shown, frameArrays);
    return TarnelOperations::hasCapacity(9, frameArrays);
}

void CreateTimelineElementsCommand::redoOn(Timeline& timeline)
{
    for (Element& record : m_elements) {
        // An index of NoId marks an element that was never added. Undo leaves the index in place,
        // so a redo takes the other branch and asks for the old index again.
        const bool firstRun = record.index == Timeline::NoId;
        if (TarnelOperations::usesFrameArray(record.element)) {
            if (firstRun) {
                record.frameArrayId = TarnelOperations::createFrameArray(record.element, record.frameArray);
                addFrameArrayObjectKey(keys(), static_cast<std::uint32_t>(record.frameArrayId));
            } else {
                TarnelOperations::restoreFrameArray(record.frameArray, keys());
            }
        }
        // The choice is stored in the record, so a redo plays the same composition even if the
        // owner has gained a lower one since.
        if (firstRun)
            chooseComposition(record.element);
        record.index = TarnelOperations::addTimelineElement(timeline, record.element, record.start, record.end,
                                                            record.fade, record.release, record.index,
                                                            record.frameArrayId, record.text, keys());
        // Set anew on each run, because undo removes the row that was added. The value -1 tells
        // undo that there is no row to remove.
        if (record.element.getType() == TimelineElScene)
            record.sceneRow = TarnelOperations::ensureSpareTimelineRow(timeline);
    }
}

void CreateTimelineElementsCommand::undoOn(Timeline& timeline)
{
    // Last in, first out: a later element may sit on the row an earlier one added.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        Element& record = *it;
        TarnelOperations::removeTimelineElement(timeline, record.index, keys());
        if (record.sceneRow != -1)
            TarnelOperations::removeTimelineRow(timeline, static_cast<std::uint32_t>(record.sceneRow));
        // The frame array goes after the element that plays from it. The record receives the
        // object, which restoreFrameArray needs on redo.
        if (record.frameArrayId != -1)
            TarnelOperations::deleteFrameArray(static_cast<std::uint32_t>(record.frameArrayId), record.frameArray,
                                               keys());
    }
}

// The flag for added elements is true when they come back by redo and false on the first run.
void CreateTimelineElementsCommand::notify(TimelineElEditCallbackInterface& callback)
{
    if (runningUndo())
        callback.notifyElementsDeleted(timelineId(), indexes());
    else
        callback.notifyElementsAdded(timelineId(), indexes(), state() == Undone);
}
