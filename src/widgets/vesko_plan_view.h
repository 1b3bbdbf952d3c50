#pragma once

// The workspace's plan: the view of the engine's plan scene. Its tools (the
// plan's own tool bar actions) come with the plan modes.

#include "pellin_widgets/plan/plan_view.h"

class QToolBar;
class VeskoPlanScene;

class VeskoPlanView : public PlanView
{
    Q_OBJECT

public:
    explicit VeskoPlanView(VeskoPlanScene& scene, QWidget* parent = nullptr);
    ~VeskoPlanView() override;

    // Puts the view's own actions on the tool bar; none yet.
    void addActionsTo(QToolBar& toolBar);
    // The whole plan in view, once the view is laid out.
    void fitWholePlan();
};
