/*
 * Shows a scene through a zoom and centre held by a PlanTransformController, and adds rulers, a
 * minimap and pointer guides. Zoom requests go to the controller, and its signal comes back to set
 * the view's transform; the centre travels both ways, from the controller by centerOn and from the
 * view's own scrolling by a timer that ends in reportCentre. Flags set by FlagGuard tell the
 * handlers who started a move, so that neither side echoes the other. Fits asked for too early
 * wait as pending flags until a resize or show event.
 */
#include "pellin_widgets/plan/plan_view.h"

#include "pellin_widgets/action_tool_tip.h"
#include "pellin_widgets/plan/fit_in_view_request_event.h"
#include "pellin_widgets/plan/graphics_scene_enter_event.h"
#include "pellin_widgets/plan/graphics_scene_leave_event.h"
#include "pellin_widgets/plan/plan_minimap.h"
#include "pellin_widgets/plan/plan_ruler_widget.h"
#include "pellin_widgets/plan/plan_scene.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "pellin_widgets/plan/view_auto_scroll_event.h"
#include "pellin_widgets/window_utilities.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace {

// Sets a flag for the lifetime of the guard and restores its former value.
class FlagGuard
{
public:
    explicit FlagGuard(bool& flag)
        : m_flag(flag)
        , m_old(flag)
    {
        m_flag = true;
    }
    ~FlagGuard() { m_flag = m_old; }

private:
    bool& m_flag;
    // Kept so that guards can nest: an inner guard on the same flag leaves it set for the outer
    // one, which a plain reset to false would not.
    bool m_old;
};

// In pixels. Used both as the viewport margin and as the rulers' thickness, so the rulers exactly
// fill the strip left for them.
constexpr int kRulerMargin = 20;

} // namespace

PlanView::PlanView(QWidget* parent)
    : TranslatableWidget<QGraphicsView, Ui::NoForm>(parent)
    , m_autoScroll(this)
    , m_centreSyncTimer(new QTimer(this))
    , m_zoomToFitAction(new QAction(this))
    , m_topLeftAction(new QAction(this))
    , m_topRightAction(new QAction(this))
    , m_bottomLeftAction(new QAction(this))
    , m_bottomRightAction(new QAction(this))
    , m_cornerGroup(new QActionGroup(this))
    , m_showMinimapAction(new QAction(this))
{
    m_zoomToFitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_zoomToFitAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_zoomToFitAction, &QAction::triggered, this, [this] { zoomToFit(); });

    const std::pair<QAction*, int> corners[] = {
        {m_topLeftAction, TopLeft}, {m_topRightAction, TopRight}, {m_bottomLeftAction, BottomLeft}, {m_bottomRightAction, BottomRight}};
    for (const auto& [action, corner] : corners) {
        action->setCheckable(true);
        m_cornerGroup->addAction(action);
        // The init capture copies corner because C++17 lambdas cannot capture a structured binding
        // by name.
        connect(action, &QAction::triggered, this, [this, corner = corner] { setMinimapCorner(corner); });
    }
    m_cornerGroup->setExclusive(true);
    m_bottomRightAction->setChecked(true);

    m_showMinimapAction->setCheckable(true);
    connect(m_showMinimapAction, &QAction::toggled, this, [this](bool shown) {
        if (m_minimap) {
            m_minimap->setVisible(shown);
            positionMinimap();
        }
    });

    auto* selectAll = new QShortcut(QKeySequence::SelectAll, this);
    selectAll->setContext(Qt::WindowShortcut);
    connect(selectAll, &QShortcut::activated, this, [this] {
        if (PlanScene* scene = planScene())
            scene->selectAll();
    });

    m_centreSyncTimer->setSingleShot(true);
    // Zero delay with a single shot: a burst of scroll steps handled in one turn of the event loop
    // gives one report of the final centre, after the scrolling is done.
    m_centreSyncTimer->setInterval(0);
    connect(m_centreSyncTimer, &QTimer::timeout, this, &PlanView::reportCentre);
    connect(&m_autoScroll, &AutoScrollController::scrolled, this, [this](const QPoint& delta) {
        if (m_planScene) {
            // A difference of two mapped points turns a distance in pixels into one in scene
            // units, free of the scroll position: at a scale of 2, a delta of 10 pixels becomes 5
            // units.
            ViewAutoScrollEvent event(mapToScene(delta) - mapToScene(QPoint(0, 0)));
            QCoreApplication::sendEvent(m_planScene, &event);
        }
    });

    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::WheelFocus);
    setAttribute(Qt::WA_MouseTracking);
    setMouseTracking(true);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    grabGesture(Qt::PinchGesture);
    retranslate();
}

PlanView::~PlanView()
{
    m_autoScroll.stop(AutoScrollController::BothAxes);
    m_rectFitPending = false;
    m_planScene.clear();
}

PlanTransformController* PlanView::getTransformController() const
{
    return m_controller;
}

PlanScene* PlanView::planScene() const
{
    // Null for a scene that is a plain QGraphicsScene as well as for no scene. Callers check it
    // and then leave out the grid, selection and auto scroll parts, while zooming and centring
    // still work through m_planScene.
    return qobject_cast<PlanScene*>(m_planScene.data());
}

QRectF PlanView::contentRect() const
{
    return QRectF();
}

void PlanView::retranslate()
{
    m_zoomToFitAction->setText(tr("Zoom To Fit"));
    m_zoomToFitAction->setToolTip(QString());
    setActionToolTip(m_zoomToFitAction, QKeySequence(), QString());
    m_showMinimapAction->setText(tr("Show Minimap"));
    m_topLeftAction->setText(tr("Top left"));
    m_topRightAction->setText(tr("Top right"));
    m_bottomLeftAction->setText(tr("Bottom left"));
    m_bottomRightAction->setText(tr("Bottom right"));
    if (m_controller)
        m_controller->retranslate();
    if (m_minimap)
        m_minimap->retranslate();
}

// Scene and controller.

void PlanView::setPlanScene(QGraphicsScene* scene)
{
    if (scene == m_planScene.data())
        return;
    // A report still waiting describes the former scene and would give the controller a centre
    // that means nothing in the new one.
    m_centreSyncTimer->stop();
    // Read before the switch: the pointer does not move, so Qt sends no enter or leave of its own,
    // and the two scenes are told by hand.
    const bool pointerOver = viewport()->underMouse();
    if (m_planScene) {
        for (const auto& connection : m_sceneConnections)
            disconnect(connection);
        if (pointerOver)
            sendLeave(m_planScene);
    }
    m_sceneConnections.clear();
    m_planScene = scene;
    setScene(scene);
    if (!scene) {
        resetTransform();
        setTransformationAnchor(QGraphicsView::NoAnchor);
    } else {
        // With the anchor under the mouse, the view could scroll by itself while the rectangle and
        // transform change below.
        setTransformationAnchor(QGraphicsView::NoAnchor);
        updateViewSceneRect();
        applyZoomTransform();
        if (m_controller) {
            // Setting the rectangle and transform can scroll the view and start the timer again;
            // left running, it would write the view's position over the centre the controller
            // holds.
            m_centreSyncTimer->stop();
            if (!m_syncingCentreFromView)
                centreFromController(m_controller->getCenter());
        }
        if (pointerOver)
            sendEnter();
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        if (PlanScene* plan = planScene()) {
            if (m_horizontalRuler) {
                m_horizontalRuler->setSpacing(unsigned(plan->getGridSpacing().x()));
                m_verticalRuler->setSpacing(unsigned(plan->getGridSpacing().y()));
                m_horizontalRuler->setSubdivisions(unsigned(plan->getGridSubdivisions().x()));
                m_verticalRuler->setSubdivisions(unsigned(plan->getGridSubdivisions().y()));
            }
            m_sceneConnections << connect(plan, &PlanScene::gridSpacingChanged, this, [this](uint spacing) {
                if (m_horizontalRuler) {
                    m_horizontalRuler->setSpacing(spacing);
                    m_verticalRuler->setSpacing(spacing);
                }
            });
            m_sceneConnections << connect(plan, &PlanScene::gridSubdivisionsChanged, this, [this](uint count) {
                if (m_horizontalRuler) {
                    m_horizontalRuler->setSubdivisions(count);
                    m_verticalRuler->setSubdivisions(count);
                }
            });
            m_sceneConnections << connect(plan, &PlanScene::asymmetricGridSpacingChanged, this, [this](const QPoint& s) {
                if (m_horizontalRuler) {
                    m_horizontalRuler->setSpacing(unsigned(s.x()));
                    m_verticalRuler->setSpacing(unsigned(s.y()));
                }
            });
            m_sceneConnections << connect(plan, &PlanScene::asymmetricGridSubdivisionsChanged, this,
                                          [this](const QPoint& n) {
                                              if (m_horizontalRuler) {
                                                  m_horizontalRuler->setSubdivisions(unsigned(n.x()));
                                                  m_verticalRuler->setSubdivisions(unsigned(n.y()));
                                              }
                                          });
        }
        m_sceneConnections << connect(scene, &QGraphicsScene::sceneRectChanged, this, [this] { updateViewSceneRect(); });
    }
    if (m_minimap) {
        if (m_minimap->getMinimapOptions() & PlanMinimap::ShowViewScene)
            m_minimap->setScene(scene);
        m_minimap->setViewportRect(visibleSceneRect());
    }
}

void PlanView::setTransformController(PlanTransformController* controller)
{
    if (controller == m_controller.data())
        return;
    // The old ties go first, so that the former controller can no longer move this view and a
    // waiting report does not land in the new one.
    m_centreSyncTimer->stop();
    for (const auto& connection : m_controllerConnections)
        disconnect(connection);
    m_controllerConnections.clear();
    m_controller = controller;
    if (m_planScene)
        applyZoomTransform();
    if (controller) {
        m_controllerConnections << connect(controller, &PlanTransformController::zoomLevelChanged, this,
                                           [this](double percent, PlanTransformController::ZoomOperation operation) {
                                               zoomLevelChanged(percent, operation);
                                           });
        m_controllerConnections << connect(controller, &PlanTransformController::centerChanged, this,
                                           [this](const QPointF& centre) {
                                               // Something other than a fit or the view's own
                                               // report has moved the centre, so a later resize
                                               // must not fit the plan again.
                                               if (!m_fitting && !m_syncingCentreFromView)
                                                   endFitSettling();
                                               if (!m_planScene)
                                                   return;
                                               // This centre is newer than a scroll still waiting
                                               // to be reported. While the view itself is
                                               // reporting, it is already there and is not scrolled
                                               // again.
                                               m_centreSyncTimer->stop();
                                               if (!m_syncingCentreFromView)
                                                   centreFromController(centre);
                                           });
        m_controllerConnections << connect(controller->getScrollDragAction(), &QAction::toggled, this,
                                           &PlanView::applyScrollDrag);
    }
    if (m_minimap)
        m_minimap->setTransformController(controller);
    // toggled reports only changes, so the present state of the new controller's action is taken
    // over here; with no controller, hand dragging is switched off.
    applyScrollDrag(controller && controller->getScrollDragAction()->isChecked());
}

void PlanView::applyScrollDrag(bool checked)
{
    const DragMode wanted = checked ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag;
    if (dragMode() == wanted)
        return;
    setDragMode(wanted);
    // While the hand drags the plan, items get no mouse events, so a drag that starts on an item
    // scrolls the view and does not move the item.
    setInteractive(!checked);
}

void PlanView::applyZoomTransform()
{
    // Pixels per scene unit: 150 percent with a unit scale of 2 gives 3. Without a controller the
    // scale is 1 and the unit scale plays no part.
    const double scale = m_controller ? m_controller->getZoom() * m_unitScale / 100.0 : 1.0;
    setTransform(QTransform::fromScale(scale, scale));
    if (m_rulersVisible)
        updateRulers();
}

// The level argument is not needed: the controller stores its zoom before it emits, and
// applyZoomTransform reads it there.
void PlanView::zoomLevelChanged(double, int operation)
{
    if (!m_fitting)
        endFitSettling();
    if (!m_planScene)
        return;
    FlagGuard zooming(m_zooming);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    applyZoomTransform();
    if (operation == PlanTransformController::ZoomInStop && m_centreOnSelectionWhenZooming) {
        if (PlanScene* plan = planScene()) {
            const QRectF selection = plan->selectionBoundingRect();
            if (selection.width() > 0 && selection.height() > 0) {
                if (m_controller)
                    m_controller->setCenter(selection.center());
                else
                    centerOn(selection.center());
            }
        }
    }
    if (m_rulersVisible)
        updateRulers();
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
}

void PlanView::centreFromController(const QPointF& centre)
{
    // Marks the scrolling as the controller's, so scrollContentsBy neither starts a report nor
    // ends the fit settling.
    FlagGuard centring(m_centringFromController);
    centerOn(centre);
}

void PlanView::reportCentre()
{
    if (!m_controller)
        return;
    // setCenter emits while this flag is up, so the centerChanged handler does not scroll the view
    // to where it already is.
    FlagGuard syncing(m_syncingCentreFromView);
    m_controller->setCenter(mapToScene(QPoint(viewport()->width() / 2, viewport()->height() / 2)));
}

void PlanView::setUnitScale(double scale)
{
    if (scale == m_unitScale)
        return;
    m_unitScale = scale;
    if (m_planScene)
        applyZoomTransform();
    if (m_horizontalRuler) {
        m_horizontalRuler->setUnitScale(scale);
        m_verticalRuler->setUnitScale(scale);
    }
}

void PlanView::setSceneRectMargin(int mode, double value)
{
    if (mode == m_sceneRectMarginMode && value == m_sceneRectMargin)
        return;
    m_sceneRectMarginMode = mode;
    m_sceneRectMargin = value;
    updateViewSceneRect();
}

void PlanView::updateViewSceneRect()
{
    const QRectF s = m_planScene ? m_planScene->sceneRect() : sceneRect();
    const double m = m_sceneRectMargin;
    // For a scene of 100 by 50 at the origin, an absolute margin of 10 gives (-10, -10) with 120
    // by 70. The relative value is the full size counted in scene sizes, starting one scene to the
    // upper left: 3 gives (-100, -50) with 300 by 150.
    if (m_sceneRectMarginMode == AbsoluteMargin)
        setSceneRect(QRectF(s.x() - m, s.y() - m, s.width() + 2 * m, s.height() + 2 * m));
    else if (m_sceneRectMarginMode == RelativeMargin)
        setSceneRect(QRectF(s.x() - s.width(), s.y() - s.height(), m * s.width(), m * s.height()));
    if (m_rulersVisible)
        updateRulers();
    if (m_minimap)
        m_minimap->setViewportRect(visibleSceneRect());
}

QRectF PlanView::visibleSceneRect() const
{
    return QRectF(mapToScene(QPoint(0, 0)), mapToScene(QPoint(viewport()->width(), viewport()->height())));
}

// Fitting.

void PlanView::zoomToFit()
{
    // The latest request wins: zoomToFit and zoomToRect each cancel what the other left pending.
    m_rectFitPending = false;
    // A hidden view (its page not current yet) has the size it had when it
    // was last shown, and the scroll bars of the plan it showed then.
    if (viewport()->testAttribute(Qt::WA_PendingResizeEvent) || !isVisible())
        m_fitPending = true;
    else
        fitNow();
}

void PlanView::zoomToRect(const QRectF& rect)
{
    m_fitPending = false;
    m_fitSettling = false;
    if (viewport()->testAttribute(Qt::WA_PendingResizeEvent)) {
        m_pendingFitRect = rect;
        m_rectFitPending = true;
    } else {
        zoomToRectNow(rect);
    }
}

void PlanView::fitNow()
{
    FlagGuard fitting(m_fitting);
    PlanScene* plan = planScene();
    if (m_planScene) {
        setTransformationAnchor(QGraphicsView::NoAnchor);
        const QRectF fit = plan ? plan->zoomToFitRect() : m_planScene->sceneRect();
        double width = viewport()->width() - 2.0 * m_fitMargin;
        double height = viewport()->height() - 2.0 * m_fitMargin;
        // Room is kept for a bar that is not shown yet, since the fitted zoom may bring it in and
        // shrink the viewport. A visible bar has already been taken off the viewport's size.
        const int barExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // Asked of the view, not the screen: before the first show nothing is
        // visible yet, but the bars that will show already are.
        if (!verticalScrollBar()->isVisibleTo(this))
            width -= barExtent;
        if (!horizontalScrollBar()->isVisibleTo(this))
            height -= barExtent;
        if (m_controller) {
            // An empty plan or a viewport with no room left would give no usable factor; the zoom
            // is then kept and only the centre is set.
            if (fit.width() > 0 && fit.height() > 0 && width > 0 && height > 0) {
                // The tighter side decides: a plan of 400 by 200 in 800 by 600 is limited by its
                // width, 800 / 400 = 2, which is 200 percent at a unit scale of 1 and 100 percent
                // at 2.
                const double factor =
                    fit.width() / fit.height() < width / height ? height / fit.height() : width / fit.width();
                m_controller->setZoom(factor * 100.0 / m_unitScale);
            }
            m_controller->setCenter(fit.center());
            // The controller tells only a change of its centre: when it
            // already held this one (the same plan fitted again), the view
            // has to go there itself.
            centreFromController(fit.center());
        } else {
            centerOn(fit.center());
        }
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    }
    // Cleared even without a scene: such a request is dropped, not kept for the next scene.
    m_fitPending = false;
    m_rectFitPending = false;
}

void PlanView::fitAtLayout()
{
    // The first resize of a laid-out view is seldom its last: the scroll bars
    // the fitted zoom needs, and the panels beside the plan, shrink the
    // viewport once more. The view keeps its top-left corner there, which
    // would leave the fitted plan off centre by their size.
    m_fitSettling = true;
    // The flag stays on after this fit, so each later resize fits again until a zoom or move from
    // elsewhere calls endFitSettling.
    fitNow();
}

void PlanView::zoomToRectNow(const QRectF& requested)
{
    if (m_controller && m_planScene) {
        setTransformationAnchor(QGraphicsView::NoAnchor);
        // Scene units per pixel at the maximum zoom; times the viewport size it is the smallest
        // area that can fill the view. At 400 percent and a unit scale of 1, 800 pixels show 200
        // units.
        const double k = 100.0 / (m_controller->getMaximumZoom() * m_unitScale);
        const double smallestWidth = viewport()->width() * k;
        const double smallestHeight = viewport()->height() * k;
        QRectF rect = requested;
        // A smaller rectangle is widened around its middle. With x 0, width 100 and a smallest
        // width of 200, setX(-50) moves the left edge and leaves the right one, giving 150, so
        // setWidth must follow to reach 200.
        if (rect.width() < smallestWidth) {
            rect.setX(rect.x() - (smallestWidth - rect.width()) / 2);
            rect.setWidth(smallestWidth);
        }
        if (rect.height() < smallestHeight) {
            rect.setY(rect.y() - (smallestHeight - rect.height()) / 2);
            rect.setHeight(smallestHeight);
        }
        fitInView(rect, Qt::KeepAspectRatio);
        // fitInView has changed the transform without the controller, so the level is read back
        // from it. The vertical scale serves for both axes because the aspect ratio was kept.
        m_controller->setZoom(transform().m22() * 100.0 / m_unitScale);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    }
    m_fitPending = false;
    m_rectFitPending = false;
}

// Brings scene point s back under viewport point p after a zoom. The caller has to map s before
// the zoom, as the mapping changes with it.
void PlanView::zoomAroundPoint(const QPoint& p, const QPointF& s)
{
    // Both flags are needed: the scrolling below must not start the report timer, and the
    // setCenter at the end must not scroll the view back.
    FlagGuard syncing(m_syncingCentreFromView);
    FlagGuard centring(m_centringFromController);
    const int w = viewport()->width();
    const int h = viewport()->height();
    if (w <= 0 || h <= 0)
        return;
    const QPointF origin = mapToScene(QPoint(0, 0));
    const QSizeF visible(mapToScene(QPoint(w - 1, 0)).x() - origin.x(), mapToScene(QPoint(0, h - 1)).y() - origin.y());
    // With 800 pixels showing 400 units, p.x 200 and s.x 1000, the left edge goes to 1000 - 200 *
    // 400 / 800 = 900.
    const QPointF topLeft(s.x() - p.x() * visible.width() / w, s.y() - p.y() * visible.height() / h);
    ensureVisible(QRectF(topLeft, visible), 0, 0);
    // Scroll bars move in whole pixels, so s may still be slightly off p; the second pass shifts
    // the target by what is left.
    const QPointF now = mapToScene(p);
    ensureVisible(QRectF(topLeft + (s - now), visible), 0, 0);
    // The position actually reached is reported, which near the edge of the scene rectangle can
    // differ from the one asked for.
    if (m_controller)
        m_controller->setCenter(mapToScene(QPoint(w / 2, h / 2)));
}

// Rulers and minimap.

void PlanView::setRulersVisible(bool visible)
{
    if (visible == m_rulersVisible)
        return;
    m_rulersVisible = visible;
    if (visible) {
        if (!m_horizontalRuler) {
            m_horizontalRuler = new PlanRulerWidget(Qt::Horizontal, this);
            m_verticalRuler = new PlanRulerWidget(Qt::Vertical, this);
            // Both setUnitScale and setPlanScene pass over rulers that do not exist yet, so new
            // ones are brought up to date here.
            m_horizontalRuler->setUnitScale(m_unitScale);
            m_verticalRuler->setUnitScale(m_unitScale);
            if (PlanScene* plan = planScene()) {
                m_horizontalRuler->setSpacing(unsigned(plan->getGridSpacing().x()));
                m_verticalRuler->setSpacing(unsigned(plan->getGridSpacing().y()));
                m_horizontalRuler->setSubdivisions(unsigned(plan->getGridSubdivisions().x()));
                m_verticalRuler->setSubdivisions(unsigned(plan->getGridSubdivisions().y()));
            }
        }
        // Comes before layoutRulers, which reads the viewport geometry that these margins change.
        setViewportMargins(kRulerMargin, kRulerMargin, 0, 0);
        layoutRulers();
        m_horizontalRuler->show();
        m_verticalRuler->show();
        updateRulers();
    } else {
        setViewportMargins(0, 0, 0, 0);
        m_horizontalRuler->hide();
        m_verticalRuler->hide();
    }
}

void PlanView::layoutRulers()
{
    if (!m_horizontalRuler)
        return;
    // Along the viewport's top and left edges, in the margins kept free for them.
    const QRect port = viewport()->geometry();
    m_horizontalRuler->setGeometry(port.left(), port.top() - kRulerMargin, port.width(), kRulerMargin);
    m_verticalRuler->setGeometry(port.left() - kRulerMargin, port.top(), kRulerMargin, port.height());
}

void PlanView::updateRulers()
{
    if (!m_horizontalRuler || !m_verticalRuler)
        return;
    const QRectF s = m_planScene ? m_planScene->sceneRect() : sceneRect();
    const QTransform toViewport = viewportTransform();
    const QPointF topLeft = toViewport.map(s.topLeft());
    const QPointF bottomRight = toViewport.map(s.bottomRight());
    // The ends are viewport pixels and may lie outside the viewport: a scene 500 wide at a scale
    // of 2, with its first 200 pixels scrolled out of sight, runs from -200 to 800.
    m_horizontalRuler->setRange(topLeft.x(), bottomRight.x());
    m_verticalRuler->setRange(topLeft.y(), bottomRight.y());
    if (m_controller) {
        const double scale = m_controller->getZoom() * m_unitScale / 100.0;
        m_horizontalRuler->setPixelsPerUnit(scale);
        m_verticalRuler->setPixelsPerUnit(scale);
    }
}

void PlanView::updateCursorGuides(const QPoint& p)
{
    if (!m_rulersVisible || !m_horizontalRuler)
        return;
    m_cursorGuidePos = p;
    if (p == NoCursorGuide) {
        m_horizontalRuler->setMarkerPos(PlanRulerWidget::NoMarker);
        m_verticalRuler->setMarkerPos(PlanRulerWidget::NoMarker);
    } else {
        // Counted from the scene rectangle's start, as the ruler's numbers are.
        const QRectF s = m_planScene ? m_planScene->sceneRect() : sceneRect();
        const QPointF scenePos = mapToScene(p);
        m_horizontalRuler->setMarkerPos(scenePos.x() - s.left());
        m_verticalRuler->setMarkerPos(scenePos.y() - s.top());
    }
    viewport()->update();
}

void PlanView::setMinimap(PlanMinimap* minimap)
{
    if (minimap == m_minimap)
        return;
    // The view owns its minimap: the former one is deleted here, and setParent below hands the new
    // one over.
    delete m_minimap;
    m_minimap = minimap;
    if (!minimap)
        return;
    minimap->setAutoFillBackground(true);
    minimap->setFrameStyle(QFrame::Panel | QFrame::Plain);
    if (m_controller)
        minimap->setTransformController(m_controller);
    minimap->setParent(this);
    minimap->installEventFilter(this);
    if (minimap->getMinimapOptions() & PlanMinimap::ShowViewScene)
        minimap->setScene(m_planScene);
    // setParent hides a widget, so the visibility is set after it.
    minimap->setVisible(m_showMinimapAction->isChecked());
    positionMinimap();
}

void PlanView::setMinimapCorner(int corner)
{
    if (corner == m_minimapCorner)
        return;
    m_minimapCorner = corner;
    positionMinimap();
}

void PlanView::checkMinimapCornerAction(int corner)
{
    // Moves the check mark alone: setChecked does not emit triggered, so the minimap stays where
    // it is until setMinimapCorner is called. An unknown corner changes nothing.
    switch (corner) {
    case TopLeft:
        m_topLeftAction->setChecked(true);
        break;
    case TopRight:
        m_topRightAction->setChecked(true);
        break;
    case BottomLeft:
        m_bottomLeftAction->setChecked(true);
        break;
    case BottomRight:
        m_bottomRightAction->setChecked(true);
        break;
    default:
        break;
    }
}

void PlanView::positionMinimap()
{
    if (!m_minimap)
        return;
    const QSize size = m_minimap->sizeHint();
    int x = 0;
    int y = 0;
    // Bit 8 selects the right side and bit 4 the bottom, so 12 is the lower right corner. At a
    // width of 800, a minimap 200 wide beside a visible bar of 15 goes to x 585.
    if (m_minimapCorner & 8)
        x = width() - size.width() - (verticalScrollBar()->isVisibleTo(this) ? verticalScrollBar()->width() : 0);
    if (m_minimapCorner & 4)
        y = height() - size.height() - (horizontalScrollBar()->isVisibleTo(this) ? horizontalScrollBar()->height() : 0);
    // This can send a Resize event, which eventFilter answers by calling this method again. As
    // long as the size hint is the same, the second call changes no size and sends no further
    // event.
    m_minimap->resize(size);
    m_minimap->move(x, y);
    m_minimap->setViewportRect(visibleSceneRect());
}

// Events.

void PlanView::sendEnter()
{
    if (!m_planScene)
        return;
    GraphicsSceneEnterEvent event(this, mapToScene(viewport()->mapFromGlobal(QCursor::pos())));
    QCoreApplication::sendEvent(m_planScene, &event);
}

void PlanView::sendLeave(QGraphicsScene* scene)
{
    if (!scene)
        return;
    GraphicsSceneLeaveEvent event(this);
    QCoreApplication::sendEvent(scene, &event);
}

bool PlanView::event(QEvent* event)
{
    if (event->type() == FitInViewRequestEvent::type()) {
        m_fitPending = false;
        zoomToRect(static_cast<FitInViewRequestEvent*>(event)->rect);
        return true;
    }
    if (event->type() == QEvent::Gesture)
        return handleGesture(event) || TranslatableWidget::event(event);
    // The focus frame is drawn on the viewport, which the focus change
    // itself does not repaint.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        viewport()->update();
    return TranslatableWidget::event(event);
}

bool PlanView::handleGesture(QEvent* event)
{
    auto* gestureEvent = static_cast<QGestureEvent*>(event);
    auto* pinch = static_cast<QPinchGesture*>(gestureEvent->gesture(Qt::PinchGesture));
    if (!pinch)
        return false;
    if (pinchGesture(pinch->state(), pinch->totalScaleFactor(),
                     pinch->changeFlags().testFlag(QPinchGesture::ScaleFactorChanged), pinch->centerPoint()))
        gestureEvent->accept(pinch);
    event->accept();
    return true;
}

bool PlanView::pinchGesture(Qt::GestureState state, double totalScaleFactor, bool scaleChanged,
                            const QPointF& screenCentre)
{
    if (state == Qt::GestureStarted) {
        if (!m_controller)
            return false;
        // The gesture reports its total factor, so each update starts from this level: from 100,
        // factors of 1.2 and then 1.5 give 120 and 150, whereas multiplying the current zoom would
        // give 180.
        m_pinchStartZoom = m_controller->getZoom();
        return true;
    }
    if (state != Qt::GestureUpdated)
        return false;
    if (scaleChanged && m_controller) {
        // The gesture's centre is a screen position.
        const QPoint centre = viewport()->mapFromGlobal(screenCentre.toPoint());
        const QPointF scenePos = mapToScene(centre);
        m_controller->setZoom(m_pinchStartZoom * totalScaleFactor);
        if (!centre.isNull() && !scenePos.isNull())
            zoomAroundPoint(centre, scenePos);
    }
    return true;
}

bool PlanView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_minimap && watched == m_minimap) {
        switch (event->type()) {
        case QEvent::Enter:
            updateCursorGuides(NoCursorGuide);
            break;
        case QEvent::ContextMenu: {
            QMenu menu(this);
            menu.addActions({m_topLeftAction, m_topRightAction, m_bottomLeftAction, m_bottomRightAction});
            menu.addSeparator();
            menu.addAction(m_showMinimapAction);
            menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        case QEvent::Resize:
            positionMinimap();
            break;
        default:
            break;
        }
    }
    return TranslatableWidget::eventFilter(watched, event);
}

void PlanView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    updateCursorGuides(p);
    // Auto scroll is for drags with a button held; hand dragging scrolls the view itself.
    if (event->buttons() != Qt::NoButton && dragMode() == QGraphicsView::NoDrag) {
        if (PlanScene* plan = planScene(); plan && plan->acceptsAutoScroll(QPointF(p)) && m_autoScroll.isInScrollZone(p))
            m_autoScroll.start(AutoScrollController::BothAxes);
    }
    TranslatableWidget::mouseMoveEvent(event);
}

void PlanView::mouseReleaseEvent(QMouseEvent* event)
{
    TranslatableWidget::mouseReleaseEvent(event);
    m_autoScroll.stop(AutoScrollController::BothAxes);
}

void PlanView::wheelEvent(QWheelEvent* event)
{
    // Stays ignored in the case not handled below, Ctrl without a controller or during hand
    // dragging, so the event goes on to the parent.
    event->ignore();
    const QPoint p = event->position().toPoint();
    if (event->modifiers() & Qt::ControlModifier) {
        if (m_controller && dragMode() != QGraphicsView::ScrollHandDrag) {
            const QPointF s = mapToScene(p);
            // One notch of a common wheel is 120, so it counts as one step, and a fine turn of 30
            // as a quarter.
            m_controller->zoomBySteps(event->angleDelta().y() / 120.0);
            zoomAroundPoint(p, s);
            event->accept();
        }
    } else {
        QPoint angle = event->angleDelta();
        Qt::KeyboardModifiers modifiers = event->modifiers();
        if (modifiers & Qt::ShiftModifier) {
            // Shift turns vertical wheel motion into horizontal scrolling.
            angle = QPoint(angle.y(), angle.x());
            // Left set, Shift would make the scroll bars move by whole pages.
            modifiers &= ~Qt::ShiftModifier;
        }
        QWheelEvent copy(event->position(), event->globalPosition(), event->pixelDelta(), angle, event->buttons(),
                         modifiers, event->phase(), event->inverted(), event->source(),
                         QPointingDevice::primaryPointingDevice());
        TranslatableWidget::wheelEvent(&copy);
        // Accepted even when scrolling is at its end, so that a surrounding scroll area does not
        // take over.
        event->accept();
    }
    updateCursorGuides(p);
}

void PlanView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        // Auto repeat is passed over, and so is a press with a mouse button down, which would
        // change the drag mode in the middle of a drag. Space is accepted in either case and does
        // not reach the scene.
        if (!event->isAutoRepeat() && QApplication::mouseButtons() == Qt::NoButton && m_controller)
            m_controller->getScrollDragAction()->setChecked(true);
        event->accept();
        return;
    }
    TranslatableWidget::keyPressEvent(event);
}

void PlanView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        // A held key can send release events too while it repeats; the real release ends the hand
        // drag.
        if (!event->isAutoRepeat() && dragMode() != QGraphicsView::NoDrag && m_controller)
            m_controller->getScrollDragAction()->setChecked(false);
        event->accept();
        return;
    }
    TranslatableWidget::keyReleaseEvent(event);
}

void PlanView::paintEvent(QPaintEvent* event)
{
    TranslatableWidget::paintEvent(event);
    drawViewportFocusFrame(*this);
    if (!m_rulersVisible || !viewport()->underMouse() || m_cursorGuidePos == NoCursorGuide)
        return;
    QPainter painter(viewport());
    painter.setOpacity(0.5);
    painter.drawLine(0, m_cursorGuidePos.y(), viewport()->width(), m_cursorGuidePos.y());
    painter.drawLine(m_cursorGuidePos.x(), 0, m_cursorGuidePos.x(), viewport()->height());
}

void PlanView::resizeEvent(QResizeEvent* event)
{
    {
        // Scrolling caused by the resize must neither end the settling nor start the timer; the
        // centre is reported once below, when no fit is due.
        FlagGuard centring(m_centringFromController);
        TranslatableWidget::resizeEvent(event);
    }
    if (m_fitPending || m_fitSettling) {
        fitAtLayout();
    } else if (m_rectFitPending) {
        zoomToRectNow(m_pendingFitRect);
    } else if (m_controller) {
        reportCentre();
    }
    layoutRulers();
    if (m_rulersVisible)
        updateRulers();
    positionMinimap();
}

void PlanView::showEvent(QShowEvent* event)
{
    TranslatableWidget::showEvent(event);
    // Shown again at the size it had: no resize carries the waiting fit out.
    if (m_fitPending)
        fitAtLayout();
}

bool PlanView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        positionMinimap();
        break;
    case QEvent::Leave:
        sendLeave(m_planScene);
        updateCursorGuides(NoCursorGuide);
        break;
    case QEvent::Enter:
        sendEnter();
        break;
    default:
        break;
    }
    return TranslatableWidget::viewportEvent(event);
}

void PlanView::scrollContentsBy(int dx, int dy)
{
    TranslatableWidget::scrollContentsBy(dx, dy);
    positionMinimap();
    // A scroll that neither the controller nor a fit caused means the view was moved from
    // elsewhere, and the next resize should leave it there.
    if (!m_centringFromController && !m_fitting)
        endFitSettling();
    // An active timer is not restarted, so steady scrolling cannot keep putting the report off.
    if (!m_centringFromController && !m_centreSyncTimer->isActive())
        m_centreSyncTimer->start();
    if (m_rulersVisible) {
        updateRulers();
        // The pointer may be still while the plan moves beneath it, so its scene position has to
        // be worked out again.
        if (viewport()->underMouse())
            updateCursorGuides(viewport()->mapFromGlobal(QCursor::pos()));
    }
    // The base class may move pixels already painted, which would carry the guides and the focus
    // frame along with the plan.
    viewport()->update();
}
