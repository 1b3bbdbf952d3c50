#include "widgets/vesko_plan_view.h"

#include "appengine/engine/vesko_app_engine.h"
#include "plan/vesko_plan_scene.h"

VeskoPlanView::VeskoPlanView(VeskoAppEngine& engine, QWidget* parent) : PlanView(parent)
{
    setObjectName(QStringLiteral("planView"));
    setPlanScene(&engine.planScene());
}

VeskoPlanView::~VeskoPlanView() = default;

void VeskoPlanView::addActionsTo(QToolBar&)
{
}

void VeskoPlanView::fitWholePlan()
{
    zoomToFit();
}
