/*
 * Assembles the page from parts that others supply: the two models provide the actions for the
 * tool bar, and the zoom tools provide the view of the arrange scene. Afterwards the page just
 * passes events on, with texts and icons going to the header and zoom tools and each activation
 * fitting the view again.
 */
#include "helpers/canvas_backgrounds_helper_page.h"

#include "helpers/helper_widget.h"
#include "models/arrange_background_element_scene.h"
#include "models/background_element_model.h"
#include "pellin_widgets/plan/plan_view.h"
#include "property_models/canvas_property_model.h"
#include "style/vesko_header_label.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

// The zoom tools are built in the initialiser list, so view() can be used from the first line of
// the body. The final false leaves the actual-size action off the tool bar.
CanvasBackgroundsHelperPage::CanvasBackgroundsHelperPage(HelperWidget& helper, CanvasPropertyModel& canvas,
                                                         BackgroundElementModel& backgrounds)
    : HelperPage(helper)
    , m_header(new VeskoHeaderLabel(this))
    , m_zoom(this, &backgrounds.scene(), 100, {1, 2, 5, 10, 20, 50, 100}, false)
{
    setObjectName(QStringLiteral("canvasBackgroundsPage"));
    view()->setObjectName(QStringLiteral("canvasBackgroundsView"));
    // The view refits whenever the canvas size changes.
    connect(&backgrounds.scene(), &QGraphicsScene::sceneRectChanged, view()->getZoomToFitAction(), &QAction::trigger);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("canvasBackgroundsToolBar"));
    m_zoom.addTo(m_toolBar);
    m_toolBar->addSeparator();
    m_toolBar->addAction(backgrounds.sendToBottomAction());
    m_toolBar->addAction(backgrounds.lowerImageAction());
    m_toolBar->addAction(backgrounds.raiseImageAction());
    m_toolBar->addAction(backgrounds.bringToTopAction());
    m_toolBar->addSeparator();
    // The canvas model may have no such action; the tool bar then simply lacks the button.
    if (QAction* fit = canvas.action(CanvasPropertyModel::FitToBackgroundAction))
        m_toolBar->addAction(fit);
    // An empty widget that expands takes up the free width and pushes the add, replace and delete
    // actions to the far end.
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
    layout->addWidget(view(), 1);
    retranslate();
    styleChanged();
}

void CanvasBackgroundsHelperPage::retranslate()
{
    m_header->setTitle(tr("Edit the background"));
    m_header->setSubtitle(tr("Drag images to position them on the canvas."));
    m_zoom.retranslate();
}

void CanvasBackgroundsHelperPage::styleChanged()
{
    m_zoom.updateIcons();
}

void CanvasBackgroundsHelperPage::onActivated()
{
    // Any zoom left from an earlier visit is replaced by the fit.
    view()->zoomToFit();
}
