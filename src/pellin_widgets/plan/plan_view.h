#pragma once

// The graphics view of a PlanScene. It applies the zoom of a
// PlanTransformController as its transform and keeps the controller's centre
// and its own scroll position in step; zooms to fit the plan or a rectangle
// (deferred until it is laid out), zooms with Control+wheel and pinch around
// the pointer, scrolls by dragging in Scroll Drag mode or while Space is held,
// scrolls by itself while a drag nears its edge, shows optional rulers with
// cursor guides and an optional minimap in a chosen corner, and tells its
// scene when the pointer enters or leaves it.

#include "pellin_widgets/auto_scroll_controller.h"
#include "pellin_widgets/translatable_widget.h"

#include <QGraphicsView>
#include <QPointer>
#include <QRectF>

#include <climits>

class PlanMinimap;
class PlanRulerWidget;
class PlanScene;
class PlanTransformController;
class QAction;
class QActionGroup;
class QTimer;

class PlanView : public TranslatableWidget<QGraphicsView, Ui::NoForm>
{
    Q_OBJECT

public:
    // Minimap corners as edge bits: 1 top, 2 left, 4 bottom, 8 right.
    enum Corner : int { TopLeft = 3, TopRight = 9, BottomLeft = 6, BottomRight = 12 };
    // How the view's scene rectangle grows beyond the scene's.
    enum SceneRectMarginMode : int { NoMargin = 0, AbsoluteMargin = 1, RelativeMargin = 2 };
    static constexpr QPoint NoCursorGuide{INT_MIN, INT_MIN};

    explicit PlanView(QWidget* parent = nullptr);
    ~PlanView() override;

    virtual void setPlanScene(QGraphicsScene* scene);
    virtual void zoomToFit();
    // For subclasses; the framework does not call it.
    virtual QRectF contentRect() const;

    QGraphicsScene* getPlanScene() const { return m_planScene; }
    void setTransformController(PlanTransformController* controller);
    PlanTransformController* getTransformController() const;
    void zoomToRect(const QRectF& rect);

    double getUnitScale() const { return m_unitScale; }
    void setUnitScale(double scale);
    void setSceneRectMargin(int mode, double value);
    int getFitMargin() const { return m_fitMargin; }
    void setFitMargin(int pixels) { m_fitMargin = pixels; }
    void setCentreOnSelectionWhenZooming(bool centre) { m_centreOnSelectionWhenZooming = centre; }

    bool areRulersVisible() const { return m_rulersVisible; }
    void setRulersVisible(bool visible);
    PlanRulerWidget* getHorizontalRuler() const { return m_horizontalRuler; }
    PlanRulerWidget* getVerticalRuler() const { return m_verticalRuler; }
    void updateRulers();
    void updateCursorGuides(const QPoint& viewportPos);
    const QPoint& getCursorGuidePos() const { return m_cursorGuidePos; }

    void setMinimap(PlanMinimap* minimap);
    PlanMinimap* getMinimap() const { return m_minimap; }
    int getMinimapCorner() const { return m_minimapCorner; }
    void setMinimapCorner(int corner);
    void checkMinimapCornerAction(int corner);
    void positionMinimap();

    // What a pinch gesture does in its state: the start takes the zoom, each
    // update scales it by the gesture's total factor around the gesture's
    // centre (a screen position). Returns whether the gesture is taken.
    bool pinchGesture(Qt::GestureState state, double totalScaleFactor, bool scaleChanged, const QPointF& screenCentre);

    // Keeps the scene point under the viewport point after a zoom change.
    void zoomAroundPoint(const QPoint& viewportPos, const QPointF& scenePos);

    AutoScrollController& getAutoScroll() { return m_autoScroll; }
    bool isFitPending() const { return m_fitPending; }
    bool isRectFitPending() const { return m_rectFitPending; }

    QAction* getZoomToFitAction() const { return m_zoomToFitAction; }
    QAction* getShowMinimapAction() const { return m_showMinimapAction; }
    QAction* getTopLeftAction() const { return m_topLeftAction; }
    QAction* getTopRightAction() const { return m_topRightAction; }
    QAction* getBottomLeftAction() const { return m_bottomLeftAction; }
    QAction* getBottomRightAction() const { return m_bottomRightAction; }

    void retranslate() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    PlanScene* planScene() const;
    void applyZoomTransform();
    void zoomLevelChanged(double percent, int operation);
    void centreFromController(const QPointF& centre);
    void reportCentre();
    void applyScrollDrag(bool checked);
    void updateViewSceneRect();
    void fitNow();
    void fitAtLayout();
    void endFitSettling() { m_fitSettling = false; }
    void zoomToRectNow(const QRectF& rect);
    QRectF visibleSceneRect() const;
    void sendEnter();
    void sendLeave(QGraphicsScene* scene);
    bool handleGesture(QEvent* event);
    void layoutRulers();

    int m_fitMargin = 5;
    AutoScrollController m_autoScroll;
    QPointer<QGraphicsScene> m_planScene;
    double m_unitScale = 1.0;
    bool m_fitPending = false;
    // A fit carried out at the first layout is done again at the resizes
    // that finish that layout (scroll bars shown, panels placed later), until
    // the view is zoomed or scrolled otherwise, by the user or the program:
    // the plan is first seen fitted to the final size.
    bool m_fitSettling = false;
    bool m_fitting = false;
    bool m_rectFitPending = false;
    QRectF m_pendingFitRect;
    bool m_centreOnSelectionWhenZooming = false;
    bool m_zooming = false;
    double m_pinchStartZoom = 0;
    QTimer* m_centreSyncTimer;
    bool m_syncingCentreFromView = false;
    bool m_centringFromController = false;
    int m_sceneRectMarginMode = NoMargin;
    double m_sceneRectMargin = 1.0;
    bool m_rulersVisible = false;
    QPoint m_cursorGuidePos{0, 0};
    PlanRulerWidget* m_horizontalRuler = nullptr;
    PlanRulerWidget* m_verticalRuler = nullptr;
    QAction* m_zoomToFitAction;
    QAction* m_topLeftAction;
    QAction* m_topRightAction;
    QAction* m_bottomLeftAction;
    QAction* m_bottomRightAction;
    QActionGroup* m_cornerGroup;
    QAction* m_showMinimapAction;
    QPointer<PlanTransformController> m_controller; // not owned
    PlanMinimap* m_minimap = nullptr;
    int m_minimapCorner = BottomRight;
    QList<QMetaObject::Connection> m_sceneConnections;
    QList<QMetaObject::Connection> m_controllerConnections;
};
