/*
 * Gives a test a committed project and the means to act on it. SetUp lets the base fixture start
 * the engine's project, then creates the spaces and the timeline in one edit and keeps their ids
 * in members that the helpers and tests read. Elements are placed as undoable commands and their
 * times read back from the archive, so tests compare stored results and not widget state. The
 * input helpers end in a synchronous sendEvent: what a handler does itself is done when the call
 * returns, while posted work needs settle.
 */
#pragma once

// A project for the timeline editor's widgets in the running application
// (offscreen): the project space with a hall inside it and a room inside the
// hall, a timeline scene of the project space 60 s long, elements placed on
// its rows through the engine's undo framework, and mouse and wheel events
// sent straight to a widget, so that no pointer history of the platform
// takes part.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/activated_project.h"
#include "application/timeline_editor_page.h"
#include "archive/typed_access.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/operations/scene_operations.h"
#include "editor/timescale_model.h"
#include "editors/scene_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "operations/space_operations.h"
#include "plan/geometry/space_meta_data.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPolygonF>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace AppTest {

class TimelineEditorProject : public ActivatedProject
{
protected:
    // The parent given for the project space. 0 cannot say "no parent", as it is the project
    // space's own id.
    static constexpr std::uint32_t NoSpace = 0xFFFFFFFFu;

    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        // The order matters: the hall takes space 0 as its parent and the room takes the hall's
        // new id.
        edit([this] {
            // Creating the project space only when none is committed lets the fixture run on a
            // project that already has one.
            if (!Archive::findCommittedObject<Space>(0))
                TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 2000, 2000)), NoSpace);
            hall = TarnelOperations::createSpace(QPointF(100, 100), QPolygonF(QRectF(0, 0, 800, 800)), 0);
            room = TarnelOperations::createSpace(QPointF(150, 150), QPolygonF(QRectF(0, 0, 200, 200)), hall);
            SpaceLocation at;
            at.spaceId = 0;
            sceneId = VeskoOperations::createTimelineScene(at);
            timelineId = Archive::findCommittedObject<Scene>(sceneId)->getContentId();
            Archive::editObject<Timeline>(timelineId)->setLength(60000);
        });
        // The row headers take their indents from this data, so it is rebuilt once the new spaces
        // are in.
        engine->spaceMetaData().rebuild();
        engine->spaceMetaData().refreshAncestorColours();
    }

    SceneEditor& scenes() const { return *engine->sceneEditor(); }
    VeskoTimelineElEditor& elements() const { return *scenes().timelineElEditor(); }
    TimelineRowModel& rows() const { return scenes().timelineRowModel(); }
    TimescaleModel& timescale() const { return scenes().timescale(); }
    void settle() const { settleEditor(*engine); }

    // Places one element on one row and returns its index in the timeline, or 0 when the command
    // made none. A refused push is recorded as a failure but does not stop the test.
    std::uint32_t place(std::uint64_t row, std::int32_t start, std::int32_t end, std::int32_t type = TimelineElColour)
    {
        CreateTimelineElementsCommand::Element element;
        element.element.setType(type);
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(row));
        element.start = start;
        element.end = end;
        auto command = std::make_unique<CreateTimelineElementsCommand>(timelineId, element);
        // push takes the unique_ptr by reference and may empty it, so the plain pointer used to
        // read the new index is taken before.
        CreateTimelineElementsCommand* made = command.get();
        command->setCallback(&rows());
        EXPECT_TRUE(engine->services().undoFramework().push(command));
        return made->indexes().empty() ? 0u : made->indexes().front();
    }
    // Start and end in milliseconds as stored now; (-1, -1) when the timeline has no such element.
    std::pair<std::int64_t, std::int64_t> span(std::uint32_t index) const
    {
        const TimelineFragment* fragment = Archive::findObject<Timeline>(timelineId)->findFragment(index);
        return fragment ? std::make_pair(std::int64_t(fragment->getStart()), std::int64_t(fragment->getEnd()))
                        : std::make_pair(std::int64_t(-1), std::int64_t(-1));
    }

    static void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton,
                      Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        sendMouse(widget, type, at, button, buttons, modifiers);
    }
    static void hoverAt(QWidget* widget, QPoint at) { mouse(widget, QEvent::MouseMove, at); }
    static void press(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(widget, QEvent::MouseButtonPress, at, button, button, modifiers);
    }
    static void dragTo(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A move changes no button, so the button is NoButton, while the held left button is what
        // tells a drag from a hover.
        mouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    static void release(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                        Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }
    static bool wheel(QWidget* widget, QPoint at, QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(QPointF(at), widget->mapToGlobal(QPointF(at)), QPoint(), delta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        // Cleared first, so that the result tells whether a handler accepted the event.
        event.setAccepted(false);
        QApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }

    // The ids are 0 until SetUp has filled them, and 0 is also the project space's id, so read
    // them only after it.
    std::uint32_t hall = 0;
    std::uint32_t room = 0;
    std::uint32_t sceneId = 0;
    std::uint32_t timelineId = 0;
    const std::uint64_t projectRow = VeskoTimelineRowModel::spaceRowKey(0);
};

} // namespace AppTest
