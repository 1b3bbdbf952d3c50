#pragma once

// The zoom and centre of one plan view: zoom level in percent within a range,
// relative steps, optional preset stops, the scene point the view centres on,
// and the zoom actions that menus, tool bars and the minimap show. The view and
// its minimap follow the two signals and change it through its operations.

#include <QObject>
#include <QPointF>

#include <set>

class QAction;

class PlanTransformController : public QObject
{
    Q_OBJECT

public:
    // What caused a zoom change.
    enum ZoomOperation : int {
        ZoomSet = 0,     // an explicit level: setZoom, range, slider, pinch, fit
        ZoomStep = 1,    // a relative step: wheel, or zoom in and out without stops
        ZoomInStop = 2,  // zoom in to the next stop
        ZoomOutStop = 3, // zoom out to the previous stop
        ZoomActual = 4,  // Zoom Actual
    };
    Q_ENUM(ZoomOperation)

    explicit PlanTransformController(QObject* parent = nullptr);

    double getZoom() const { return m_zoom; }
    double getMinimumZoom() const { return m_minimumZoom; }
    double getMaximumZoom() const { return m_maximumZoom; }
    double getZoomStep() const { return m_zoomStep; }
    const std::set<double>& getZoomStops() const { return m_zoomStops; }
    const QPointF& getCenter() const { return m_center; }

    // Set directly by the controller's owner; they take effect at the next zoom.
    void setZoomStep(double percent) { m_zoomStep = percent; }
    void setZoomStops(std::set<double> stops) { m_zoomStops = std::move(stops); }

    QAction* getZoomInAction() const { return m_zoomInAction; }
    QAction* getZoomOutAction() const { return m_zoomOutAction; }
    QAction* getZoomActualAction() const { return m_zoomActualAction; }
    QAction* getScrollDragAction() const { return m_scrollDragAction; }

    void setZoomRange(double minimum, double maximum);
    void setZoom(double percent);
    void setZoomWithOperation(ZoomOperation operation, double percent);
    // Fractional and negative steps are allowed.
    void zoomBySteps(double steps);
    void setCenter(const QPointF& center);

    void retranslate();

public slots:
    void zoomIn();
    void zoomOut();
    void zoomActual();

signals:
    void zoomLevelChanged(double percent, PlanTransformController::ZoomOperation operation);
    void centerChanged(const QPointF& center);

private:
    double clamp(double percent) const;
    void applyZoom(double percent, ZoomOperation operation);
    void updateActions();

    double m_zoom = 100.0;
    double m_minimumZoom = 20.0;
    double m_maximumZoom = 400.0;
    double m_zoomStep = 5.0;
    std::set<double> m_zoomStops;
    QPointF m_center;
    QAction* m_zoomInAction = nullptr;
    QAction* m_zoomOutAction = nullptr;
    QAction* m_zoomActualAction = nullptr;
    QAction* m_scrollDragAction = nullptr;
};

Q_DECLARE_METATYPE(PlanTransformController::ZoomOperation)
