#pragma once

// Shows the canvas's background pictures in a zoomable plan view where the
// user drags them into place (the background element model's arrange scene),
// with a tool bar of zoom, stacking order, "Fit to background", add, replace
// and delete. The page keeps no pointer to the models; the actions and the
// scene belong to them.

#include "helpers/canvas_zoom_tools.h"
#include "helpers/helper_page.h"

#include <memory>

class BackgroundElementModel;
class CanvasPropertyModel;
class PlanTransformController;
class PlanView;
class QToolBar;
class VeskoHeaderLabel;

class CanvasBackgroundsHelperPage : public HelperPage
{
    Q_OBJECT

public:
    CanvasBackgroundsHelperPage(HelperWidget& helper, CanvasPropertyModel& canvas, BackgroundElementModel& backgrounds);

    void retranslate() override;
    void styleChanged() override;
    void onActivated() override;
    QToolBar* toolBar() const { return m_toolBar; }
    PlanView* view() const { return m_zoom.view(); }
    PlanTransformController* zoom() const { return m_zoom.zoom(); }

private:
    VeskoHeaderLabel* m_header = nullptr;
    CanvasZoomTools m_zoom;
    QToolBar* m_toolBar = nullptr;
};
