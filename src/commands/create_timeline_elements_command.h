#pragma once

// Adds elements to one timeline ("New Timeline Element", or "New Timeline
// Elements" for a list). Times are taken in 10 ms steps (rounded down), an
// element lasts at least 100 ms, and a fade or release above 24 hours is 0.
// An element that plays from a frame array gets a new one on the first run;
// undo takes that very object out and redo puts it back, so an element comes
// back under its old index with its old frame array. A new scene element
// whose row was the spare one adds a new spare row at the end.
//
// Refused before anything changes: an element ending past the timeline's
// length (the timeline does not grow for a new element) or starting below 0,
// more elements than a timeline holds, and more frame arrays than the project
// has room for; the last two are told to the user.

#include "archive/object_base.h"
#include "commands/timeline_el_command.h"
#include "model/programming/timeline_el.h"

#include <QString>

#include <cstdint>
#include <vector>

class CreateTimelineElementsCommand : public TimelineElCommand
{
public:
    struct Element
    {
        TimelineEl element;
        std::int32_t start = 0;
        std::int32_t end = 0;
        std::int32_t fade = 0;
        std::int32_t release = 0;
        QString text;
        // Filled by the runs.
        std::int32_t frameArrayId = -1;
        Archive::PointerBase frameArray;
        std::uint32_t index = 0xFFFFFFFFu;
        std::int32_t sceneRow = -1;
    };

    CreateTimelineElementsCommand(std::uint32_t timelineId, const Element& element, QUndoCommand* parent = nullptr);
    CreateTimelineElementsCommand(std::uint32_t timelineId, const std::vector<Element>& elements,
                                  QUndoCommand* parent = nullptr);

    bool isValid() const override;
    const std::vector<Element>& elements() const { return m_elements; }
    // The indexes the elements received, in the order given.
    std::vector<std::uint32_t> indexes() const;

protected:
    void redoOn(Timeline& timeline) override;
    void undoOn(Timeline& timeline) override;
    void notify(TimelineElEditCallbackInterface& callback) override;
    bool removesFrameArrays() override { return runningUndo(); }

private:
    std::vector<Element> m_elements;
};
