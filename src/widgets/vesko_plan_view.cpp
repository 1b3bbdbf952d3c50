/*
 * Sets up a plan view with its zoom controller, scene, icons and texts, and keeps them in step
 * with the application's style, palette and language. The constructor fixes the zoom levels and
 * hands over the scene before anything that touches it runs. Later changes arrive through event()
 * and retranslate(), which reuse the constructor's helpers. A painter state's signals switch how
 * much of the viewport is repainted.
 */
#include "widgets/vesko_plan_view.h"

#include "pellin_widgets/plan/plan_scene.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAbstractState>
#include <QAction>
#include <QEvent>

VeskoPlanView::VeskoPlanView(PlanScene& scene, QWidget* parent)
    : PlanView(parent)
    , m_zoom(new PlanTransformController(this))
{
    setObjectName(QStringLiteral("planView"));
    setAcceptDrops(true);
    // Resizing the view leaves the plan where it is.
    setResizeAnchor(QGraphicsView::NoAnchor);
    setSceneRectMargin(RelativeMargin, 3);
    m_zoom->setObjectName(QStringLiteral("planZoom"));
    m_zoom->setZoomRange(MinimumZoom, MaximumZoom);
    m_zoom->setZoomStops({1, 2, 5, 10, 20, 50, 100});
    m_zoom->setZoom(MaximumZoom);
    m_zoom->setZoomStep(5);
    setTransformController(m_zoom);
    setPlanScene(&scene);
    // Has to be set before applyOutsideBrush, which dereferences it.
    m_scene = &scene;
    applyOutsideBrush();
    m_zoom->getZoomInAction()->setObjectName(QStringLiteral("zoomInAction"));
    m_zoom->getZoomOutAction()->setObjectName(QStringLiteral("zoomOutAction"));
    getZoomToFitAction()->setObjectName(QStringLiteral("zoomToFitAction"));
    loadIcons();
    // Called from a constructor, this runs the version of this class, even for an object of a
    // derived class.
    retranslate();
}

VeskoPlanView::~VeskoPlanView() = default;

// The target receives the same action objects, not copies, so later icons and texts show there
// too.
void VeskoPlanView::addZoomActions(QWidget& target) const
{
    target.addAction(m_zoom->getZoomInAction());
    target.addAction(m_zoom->getZoomOutAction());
    target.addAction(getZoomToFitAction());
}

void VeskoPlanView::followPainterState(QAbstractState& painter)
{
    // Only the signals are followed: a state that is already active when this is called changes
    // nothing until it is next entered. Leaving it sets the minimal mode, whatever mode was in
    // force before.
    connect(&painter, &QAbstractState::entered, this,
            [this] { setViewportUpdateMode(QGraphicsView::FullViewportUpdate); });
    connect(&painter, &QAbstractState::exited, this,
            [this] { setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate); });
}

void VeskoPlanView::fitWholePlan()
{
    zoomToFit();
}

void VeskoPlanView::retranslate()
{
    PlanView::retranslate();
    setActionText(m_zoom->getZoomInAction(), tr("Zoom in"), tr("Zoom in on the canvas"));
    setActionText(m_zoom->getZoomOutAction(), tr("Zoom out"), tr("Zoom out of the canvas"));
    setActionText(getZoomToFitAction(), tr("Zoom to fit"), tr("Fit canvas to available space"));
}

bool VeskoPlanView::event(QEvent* event)
{
    // A style change ends here and does not reach PlanView::event, whereas a palette change is
    // handled and then passed on.
    if (event->type() == QEvent::StyleChange) {
        loadIcons();
        applyOutsideBrush();
        return true;
    }
    // A theme's palette reaches the view after its style: the border beyond
    // the canvas follows the palette, or it keeps the old theme's colour.
    if (event->type() == QEvent::PaletteChange)
        applyOutsideBrush();
    return PlanView::event(event);
}

// The scene is given a brush rather than asking for one, so this has to run again after each
// change of style or palette.
void VeskoPlanView::applyOutsideBrush()
{
    // Beyond the canvas the plan shows the workspace's own colour.
    m_scene->setOutsideBrush(palette().brush(QPalette::Window));
}

void VeskoPlanView::loadIcons()
{
    const std::vector<Icons::Variant> twoImages{{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_zoom->getZoomInAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_in"), twoImages));
    m_zoom->getZoomOutAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_out"), twoImages));
    getZoomToFitAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_fit")));
}
