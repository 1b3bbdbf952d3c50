/*
 * Compares a posted event with each known kind by its runtime type number, casts it to that kind
 * and hands it to the engine, the engine's GUI or the open project. The return value decides the
 * routing: playback news, created objects and the timeline queue give false, so the shell sees
 * them as well, while the project-modified and helper events give true and end here. A missing
 * engine changes only whether a handler runs, not the value returned.
 */
#include "appengine/app/application_event_hub.h"

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "commands/object_created_event.h"
#include "editors/scene_editor.h"
#include "helpers/hide_helper_event.h"
#include "helpers/show_helper_event.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/app/set_project_modified_event.h"
#include "playback/active_tags_change_event.h"
#include "playback/group_fader_change_event.h"
#include "playback/schedule_suppressed_change_event.h"
#include "playback/space_override_change_event.h"
#include "playback/space_states_change_event.h"
#include "programming/timeline_builder.h"

namespace {

// True when the event is of kind E; the engine's handler then has it (before
// launch nobody does).
template <class E>
bool takenBy(QEvent* event, VeskoAppEngine* engine, void (VeskoAppEngine::*handler)(const E&))
{
    if (event->type() != E::type())
        return false;
    // The cast is unchecked and relies on the type comparison above.
    if (engine)
        (engine->*handler)(*static_cast<E*>(event));
    // Also true without an engine, so the chain of tests stops at the first matching kind.
    return true;
}

} // namespace

bool dispatchApplicationEvent(QEvent* event, PellinApp& application, VeskoAppEngine* engine)
{
    const QEvent::Type type = event->type();
    // The running engine's news, the objects new edits made and the timeline
    // builder's queue go to their receivers and on to the shell.
    if (takenBy<PlaybackAPI::SpaceStatesChangeEvent>(event, engine, &VeskoAppEngine::handleSpaceStatesChange)
        || takenBy<PlaybackAPI::SpaceOverrideChangeEvent>(event, engine, &VeskoAppEngine::handleSpaceOverrideChange)
        || takenBy<PlaybackAPI::ActiveTagsChangeEvent>(event, engine, &VeskoAppEngine::handleActiveTagsChange)
        || takenBy<PlaybackAPI::GroupFaderChangeEvent>(event, engine, &VeskoAppEngine::handleGroupFaderChange)
        || takenBy<PlaybackAPI::ScheduleSuppressedChangeEvent>(event, engine,
                                                               &VeskoAppEngine::handleScheduleSuppressedChange))
        return false;
    if (type == ObjectCreatedEvent::type()) {
        if (engine)
            engine->gui().forwardObjectCreated(*static_cast<ObjectCreatedEvent*>(event));
        return false;
    }
    // Only the busy flag travels on, to the scene editor.
    if (type == TimelineBuilder::QueueEvent::type()) {
        if (engine)
            engine->sceneEditor()->setRebuildQueued(static_cast<TimelineBuilder::QueueEvent*>(event)->busy);
        return false;
    }
    if (type == SetProjectModifiedEvent::type()) {
        // With no project open there is nothing to mark, yet the event still counts as consumed.
        if (application.project())
            application.setProjectModified(true);
        return true;
    }
    if (type == ShowHelperEvent::type()) {
        if (engine)
            engine->gui().disableWorkspace();
        return true;
    }
    if (type == HideHelperEvent::type()) {
        if (engine)
            engine->gui().enableWorkspace();
        return true;
    }
    // Unknown kinds are left to the shell.
    return false;
}
