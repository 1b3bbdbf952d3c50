#include "appengine/app/application_event_hub.h"

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "helpers/hide_helper_event.h"
#include "helpers/show_helper_event.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/app/set_project_modified_event.h"

bool dispatchApplicationEvent(QEvent* event, PellinApp& application, VeskoAppEngine* engine)
{
    const QEvent::Type type = event->type();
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
