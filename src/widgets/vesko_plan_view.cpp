#include "widgets/vesko_plan_view.h"

#include "plan/vesko_plan_scene.h"

VeskoPlanView::VeskoPlanView(VeskoPlanScene& scene, QWidget* parent) : PlanView(parent)
{
    setObjectName(QStringLiteral("planView"));
    setPlanScene(&scene);
}

VeskoPlanView::~VeskoPlanView() = default;

void VeskoPlanView::addActionsTo(QToolBar&)
{
}

void VeskoPlanView::fitWholePlan()
{
    zoomToFit();
}
