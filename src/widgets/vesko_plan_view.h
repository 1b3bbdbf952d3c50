#pragma once

// The workspace's plan: the view of the engine's plan scene. It zooms between
// the levels 1, 2, 5, 10, 20, 50 and 100 percent (100 the most), lets the plan
// be scrolled by its own size beyond each edge, puts its zoom actions (in,
// out, to fit) on the main tool bar and repaints the whole viewport while a
// painter tool is active. Beyond the canvas the plan takes the window colour.

#include "pellin_widgets/plan/plan_view.h"

class PlanTransformController;
class PlanScene;
class QAbstractState;

class VeskoPlanView : public PlanView
{
    Q_OBJECT

public:
    static constexpr double MinimumZoom = 1;
    static constexpr double MaximumZoom = 100;

    // The view knows its plan only as the framework's plan scene: the
    // application's plan is built and handed in by the engine.
    explicit VeskoPlanView(PlanScene& scene, QWidget* parent = nullptr);
    ~VeskoPlanView() override;

    PlanTransformController& zoomController() const { return *m_zoom; }
    // Zoom in, zoom out and zoom to fit, in this order.
    void addZoomActions(QWidget& target) const;
    // While the state is active the whole viewport repaints on every change.
    void followPainterState(QAbstractState& painter);
    // The whole plan in view, once the view is laid out.
    void fitWholePlan();

    void retranslate() override;

protected:
    bool event(QEvent* event) override;

private:
    void loadIcons();
    void applyOutsideBrush();

    PlanTransformController* m_zoom;
    PlanScene* m_scene = nullptr;
};
