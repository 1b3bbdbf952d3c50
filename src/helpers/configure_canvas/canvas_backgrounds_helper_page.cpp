/*
 * Shows the canvas's background scene in a zoomable view under a tool bar that mixes actions from
 * three sources: the page's own zoom actions, the background model's image actions and the canvas
 * model's fit action. The scene and the model actions are borrowed, so edits made through them act
 * directly on the models. The page only looks after the header, the zoom actions and the fitting
 * of the view.
 */
#include "helpers/configure_canvas/canvas_backgrounds_helper_page.h"

#include "models/arrange_background_element_scene.h"
#include "models/background_element_model.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "pellin_widgets/plan/plan_view.h"
#include "property_models/canvas_property_model.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "style/vesko_header_label.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

CanvasBackgroundsHelperPage::CanvasBackgroundsHelperPage(HelperWidget& helper, CanvasPropertyModel& canvas,
                                                         BackgroundElementModel& backgrounds)
    : HelperPage(helper)
{
    setObjectName(QStringLiteral("canvasBackgroundsPage"));
    m_header = new VeskoHeaderLabel(this);
    m_zoom = new PlanTransformController(this);
    m_zoom->setZoomRange(1, 100);
    // The first and last stops equal the limits of the range above, so the two lines have to
    // change together.
    m_zoom->setZoomStops({1, 2, 5, 10, 20, 50, 100});
    m_zoom->setZoomStep(5);
    m_view = new PlanView(this);
    m_view->setObjectName(QStringLiteral("canvasBackgroundsView"));
    // The zoom buttons belong to the controller, not to the view, and act on the view only through
    // this link.
    m_view->setTransformController(m_zoom);
    m_view->setPlanScene(&backgrounds.scene());
    // The view refits whenever the canvas size changes.
    connect(&backgrounds.scene(), &QGraphicsScene::sceneRectChanged, m_view->getZoomToFitAction(), &QAction::trigger);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("canvasBackgroundsToolBar"));
    m_toolBar->addAction(m_zoom->getZoomInAction());
    m_toolBar->addAction(m_zoom->getZoomOutAction());
    m_toolBar->addAction(m_view->getZoomToFitAction());
    m_toolBar->addSeparator();
    // QToolBar does not take ownership of an action added to it: these stay the model's, and a
    // change of their enabled state shows here by itself.
    m_toolBar->addAction(backgrounds.sendToBottomAction());
    m_toolBar->addAction(backgrounds.lowerImageAction());
    m_toolBar->addAction(backgrounds.raiseImageAction());
    m_toolBar->addAction(backgrounds.bringToTopAction());
    m_toolBar->addSeparator();
    // The canvas model may have no such action; the bar then simply goes without the button.
    if (QAction* fit = canvas.action(CanvasPropertyModel::FitToBackgroundAction))
        m_toolBar->addAction(fit);
    // An empty widget that takes up the spare width and so pushes add, replace and delete to the
    // far end of the bar.
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(backgrounds.addImageAction());
    m_toolBar->addAction(backgrounds.replaceImageAction());
    m_toolBar->addAction(backgrounds.deleteImageAction());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    // Both calls use the header, the controller and the view, so they come after all three exist.
    retranslate();
    styleChanged();
}

void CanvasBackgroundsHelperPage::retranslate()
{
    m_header->setTitle(tr("Edit the background"));
    m_header->setSubtitle(tr("Drag images to position them on the canvas."));
    setActionText(m_zoom->getZoomInAction(), tr("Zoom in"), QString());
    setActionText(m_zoom->getZoomOutAction(), tr("Zoom out"), QString());
    setActionText(m_view->getZoomToFitAction(), tr("Zoom to fit"), QString());
}

// Loads icons for the zoom actions only; those of the image actions are left to the model that
// owns them.
void CanvasBackgroundsHelperPage::styleChanged()
{
    m_zoom->getZoomInAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_in")));
    m_zoom->getZoomOutAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_out")));
    m_view->getZoomToFitAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_fit")));
}

// Fits again on each visit, because the sceneRectChanged connection reacts only to a new canvas
// size and not to a zoom left over from before.
void CanvasBackgroundsHelperPage::onActivated()
{
    m_view->zoomToFit();
}
