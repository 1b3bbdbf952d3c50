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

bool dispatchApplicationEvent(QEvent* event, PellinApp& application, VeskoAppEngine* engine)
{
    const QEvent::Type type = event->type();
    // The running engine's news, the objects new edits made and the timeline
    // builder's queue go to their receivers and on to the shell.
    if (type == PlaybackAPI::SpaceStatesChangeEvent::type()) {
        if (engine)
            engine->handleSpaceStatesChange(*static_cast<PlaybackAPI::SpaceStatesChangeEvent*>(event));
        return false;
    }
    if (type == PlaybackAPI::SpaceOverrideChangeEvent::type()) {
        if (engine)
            engine->handleSpaceOverrideChange(*static_cast<PlaybackAPI::SpaceOverrideChangeEvent*>(event));
        return false;
    }
    if (type == PlaybackAPI::ActiveTagsChangeEvent::type()) {
        if (engine)
            engine->handleActiveTagsChange(*static_cast<PlaybackAPI::ActiveTagsChangeEvent*>(event));
        return false;
    }
    if (type == PlaybackAPI::GroupFaderChangeEvent::type()) {
        if (engine)
            engine->handleGroupFaderChange(*static_cast<PlaybackAPI::GroupFaderChangeEvent*>(event));
        return false;
    }
    if (type == PlaybackAPI::ScheduleSuppressedChangeEvent::type()) {
        if (engine)
            engine->handleScheduleSuppressedChange(*static_cast<PlaybackAPI::ScheduleSuppressedChangeEvent*>(event));
        return false;
    }
    if (type == ObjectCreatedEvent::type()) {
        if (engine)
            engine->gui().forwardObjectCreated(*static_cast<ObjectCreatedEvent*>(event));
        return false;
    }
    if (type == TimelineBuilder::QueueEvent::type()) {
        if (engine)
            engine->sceneEditor()->setRebuildQueued(static_cast<TimelineBuilder::QueueEvent*>(event)->busy);
        return false;
    }
    if (type == SetProjectModifiedEvent::type()) {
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
    return false;
}
