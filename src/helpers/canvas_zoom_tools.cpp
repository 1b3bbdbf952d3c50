/*
 * Couples a zoom controller with a plan view and gathers their actions: in, out and actual size
 * come from the controller, fit from the view. The constructor sets neither texts nor icons, so
 * the owning page calls retranslate() and updateIcons() at the start and again after a change of
 * language or style.
 */
#include "helpers/canvas_zoom_tools.h"

#include "pellin_widgets/plan/plan_transform_controller.h"
#include "pellin_widgets/plan/plan_view.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>

CanvasZoomTools::CanvasZoomTools(QWidget* page, QGraphicsScene* scene, double maximum, std::set<double> stops,
                                 bool actualSize)
    : m_zoom(new PlanTransformController(page)), m_view(new PlanView(page)), m_actualSize(actualSize)
{
    m_zoom->setZoomRange(1, maximum);
    // The set was taken by value, so it can be moved on without another copy.
    m_zoom->setZoomStops(std::move(stops));
    m_zoom->setZoomStep(5);
    m_view->setTransformController(m_zoom);
    m_view->setPlanScene(scene);
}

void CanvasZoomTools::addTo(QToolBar* toolBar) const
{
    toolBar->addAction(m_zoom->getZoomInAction());
    toolBar->addAction(m_zoom->getZoomOutAction());
    // The flag governs the tool bar alone; the action exists either way, so its text and icon are
    // set without a test.
    if (m_actualSize)
        toolBar->addAction(m_zoom->getZoomActualAction());
    toolBar->addAction(m_view->getZoomToFitAction());
}

void CanvasZoomTools::retranslate() const
{
    // This class is no QObject and has no tr() of its own, so the lambda supplies the translation
    // context by name.
    const auto tr = [](const char* text) { return QCoreApplication::translate("CanvasZoomTools", text); };
    setActionText(m_zoom->getZoomInAction(), tr("Zoom in"), QString());
    setActionText(m_zoom->getZoomOutAction(), tr("Zoom out"), QString());
    setActionText(m_zoom->getZoomActualAction(), tr("Zoom actual"), QString());
    setActionText(m_view->getZoomToFitAction(), tr("Zoom to fit"), QString());
}

void CanvasZoomTools::updateIcons() const
{
    m_zoom->getZoomInAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_in")));
    m_zoom->getZoomOutAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_out")));
    m_zoom->getZoomActualAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_one_to_one")));
    m_view->getZoomToFitAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_fit")));
}
