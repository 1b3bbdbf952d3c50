#pragma once

// What the timeline element commands tell the timeline editor about the
// elements they changed, so that its rows follow without re-reading the whole
// timeline. The editor's row model implements it; a command holds a
// non-owning pointer that the editor attaches after building it and that
// outlives the command's runs. Called on the GUI thread, after the commit
// (except notifyCommandActive, which brackets the whole run).

#include <cstdint>
#include <vector>

class TimelineElEditCallbackInterface
{
public:
    using Indexes = std::vector<std::uint32_t>;

    virtual ~TimelineElEditCallbackInterface() = default;

    // True before a command's run starts, false when it has ended.
    virtual void notifyCommandActive(bool active) = 0;
    virtual void notifyStartTimesChanged(std::uint32_t timelineId, const Indexes& indexes) = 0;
    // earliestStart: the earliest start of the moved elements after the move.
    virtual void notifyElementsMoved(std::uint32_t timelineId, const Indexes& indexes, std::int32_t earliestStart) = 0;
    virtual void notifyEndTimesChanged(std::uint32_t timelineId, const Indexes& indexes) = 0;
    virtual void notifyFadeTimesChanged(std::uint32_t timelineId, const Indexes& indexes) = 0;
    // restored: the elements come back by an undo or a redo, not a first creation.
    virtual void notifyElementsAdded(std::uint32_t timelineId, const Indexes& indexes, bool restored) = 0;
    virtual void notifyElementsDeleted(std::uint32_t timelineId, const Indexes& indexes) = 0;
    virtual void notifyElementsModified(std::uint32_t timelineId, const Indexes& indexes) = 0;
    virtual void notifyLinkedRowsChanged(std::uint32_t timelineId, std::uint32_t index) = 0;
    // The elements the split made; empty after an undo.
    virtual void notifyRowsUnlinked(std::uint32_t timelineId, std::uint32_t index, const Indexes& newIndexes) = 0;
};
