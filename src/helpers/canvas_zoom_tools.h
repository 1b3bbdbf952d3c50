#pragma once

// The zoomable plan view of a canvas helper page with its zoom controller
// and the zoom actions for the page's tool bar (in, out, optionally actual
// size, fit), their texts and theme icons.

#include <set>

class PlanTransformController;
class PlanView;
class QGraphicsScene;
class QToolBar;
class QWidget;

class CanvasZoomTools
{
public:
    // Zoom between the limits, stepping through the stops.
    CanvasZoomTools(QWidget* page, QGraphicsScene* scene, double maximum, std::set<double> stops, bool actualSize);

    void addTo(QToolBar* toolBar) const;
    void retranslate() const;
    void updateIcons() const;

    PlanTransformController* zoom() const { return m_zoom; }
    PlanView* view() const { return m_view; }

private:
    PlanTransformController* m_zoom = nullptr;
    PlanView* m_view = nullptr;
    bool m_actualSize = false;
};
