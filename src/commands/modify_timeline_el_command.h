#pragma once

// Replaces the values of elements of one timeline (undo text given by the
// editor, "Modify Timeline Element" by default). An element that stops
// playing from a frame array gives its frame array to the command, which
// gives that very object back when the element plays from one again; an
// element that starts to need one gets a new one the first time. Usage
// records and feature counts follow the change. Redo and undo are one swap.
// Refused: elements that do not exist, and frame arrays beyond the project's
// room (told to the user).

#include "archive/object_base.h"
#include "commands/timeline_el_command.h"
#include "model/programming/timeline_el.h"

#include <QString>

#include <cstdint>
#include <map>

class ModifyTimelineElCommand : public TimelineElCommand
{
public:
    ModifyTimelineElCommand(std::uint32_t timelineId, const std::map<std::uint32_t, TimelineEl>& elements,
                            std::int32_t mergeKey, QUndoCommand* parent = nullptr);
    ModifyTimelineElCommand(std::uint32_t timelineId, const std::map<std::uint32_t, TimelineEl>& elements,
                            const QString& text, std::int32_t mergeKey, QUndoCommand* parent = nullptr);

    bool isValid() const override;
    int id() const override;
    const std::map<std::uint32_t, TimelineEl>& elements() const { return m_elements; }
    // Frame arrays held while their elements play from none, by element index.
    const std::map<std::uint32_t, Archive::PointerBase>& heldFrameArrays() const { return m_frameArrays; }

protected:
    void redoOn(Timeline& timeline) override { swap(timeline); }
    void undoOn(Timeline& timeline) override { swap(timeline); }
    void notify(TimelineElEditCallbackInterface& callback) override;
    bool removesFrameArrays() override;

private:
    void swap(Timeline& timeline);
    std::int32_t swapFrameArray(Timeline& timeline, std::uint32_t index, const TimelineEl& values);

    std::map<std::uint32_t, TimelineEl> m_elements;
    std::map<std::uint32_t, Archive::PointerBase> m_frameArrays;
    mutable bool m_frameArraysChanged = false;
};
