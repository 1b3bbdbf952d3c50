/*
 * Builds the tour steps, which mostly just point at a part of the main window and explain it. They
 * connect no signal that would complete them; the last one alone can cancel itself, when its
 * widget hides. The simulation step narrows its highlight from the whole context panel to the
 * transport buttons when these can be found.
 */
#include "appengine/walkthrough/walkthrough_steps.h"

#include "appengine/services/vesko_context_manager.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/walkthrough/walkthrough_lookup.h"
#include "appengine/walkthrough/walkthrough_services.h"
#include "appengine/walkthrough/walkthrough_target_step.h"
#include "pellin_widgets/plan/plan_view.h"
#include "widgets/browser.h"
#include "widgets/context_widget.h"
#include "widgets/home_widget.h"
#include "widgets/properties_panel.h"

#include <QEvent>
#include <QToolBar>

namespace WalkthroughSteps {

using Texts = WalkthroughTargetStep::Texts;

namespace {

// From the Play button to the Stop button of the context panel's tool bar.
void highlightTransport(WalkthroughTargetStep& step, QWidget* window, SimulatorActions* actions)
{
    auto* tabs = WalkthroughLookup::named<QWidget>(window, "selectionContextTabWidget");
    auto* bar = WalkthroughLookup::first<QToolBar>(tabs);
    // Each early return leaves the step as it was, pointing at the widget it was created with and
    // with no highlight area.
    if (!bar || !actions)
        return;
    // widgetForAction gives null for an action that is not on this bar, hence the check below.
    QWidget* first = bar->widgetForAction(actions->action(SimulatorActions::Play));
    QWidget* last = bar->widgetForAction(actions->action(SimulatorActions::Stop));
    if (!first || !last)
        return;
    const QPoint topLeft = first->mapTo(bar, QPoint(0, 0));
    // QRect built from two points includes both corners, hence the minus one. With Play at (10, 2)
    // and Stop at (70, 2), both 24 by 24, the corners are (10, 2) and (93, 25), an area of 84 by
    // 24.
    const QPoint bottomRight = last->mapTo(bar, QPoint(last->width() - 1, last->height() - 1));
    // Target and highlight are changed together because the area is in the bar's coordinates and
    // would be misplaced relative to another widget.
    step.setTarget(bar);
    step.setHighlight(QRect(topLeft, bottomRight));
}

} // namespace

Step highlightCanvas(const WalkthroughServices& services)
{
    return WalkthroughTargetStep::create(
        {"HighlightCanvas", QT_TRANSLATE_NOOP("HighlightCanvas", "Canvas"),
         QT_TRANSLATE_NOOP("HighlightCanvas",
                           "Most items in a project are present on the canvas, the overview of a project."),
         0, 0},
        WalkthroughLookup::first<PlanView>(services.mainWindow()));
}

Step highlightBrowser(const WalkthroughServices& services)
{
    return WalkthroughTargetStep::create(
        {"HighlightBrowser", QT_TRANSLATE_NOOP("HighlightBrowser", "Browser"),
         QT_TRANSLATE_NOOP("HighlightBrowser", "A list view of the items in a project."), 258, 256},
        WalkthroughLookup::first<Browser>(services.mainWindow()));
}

Step highlightProperties(const WalkthroughServices& services)
{
    return WalkthroughTargetStep::create(
        {"HighlightProperties", QT_TRANSLATE_NOOP("HighlightProperties", "Properties"),
         QT_TRANSLATE_NOOP("HighlightProperties", "Adjust settings and perform actions for the selected item."), 258,
         256},
        WalkthroughLookup::first<PropertiesPanel>(services.mainWindow()));
}

Step highlightTools(const WalkthroughServices& services)
{
    return WalkthroughTargetStep::create(
        {"HighlightTools", QT_TRANSLATE_NOOP("HighlightTools", "Tools"),
         QT_TRANSLATE_NOOP("HighlightTools",
                           "Patch fixtures, adjust control parameters and associate networked devices."),
         513, 1},
        WalkthroughLookup::first<ContextWidget>(services.mainWindow()));
}

Step highlightSimulation(const WalkthroughServices& services)
{
    QWidget* window = services.mainWindow();
    auto step =
        WalkthroughTargetStep::create({"HighlightSimulation", QT_TRANSLATE_NOOP("HighlightSimulation", "Simulation"),
                                       QT_TRANSLATE_NOOP("HighlightSimulation", "Simulate your project."), 513, 1},
                                      WalkthroughLookup::first<ContextWidget>(window));
    // Runs after creation so that the context widget remains as the fallback target if the tool
    // bar, the actions or their buttons are missing.
    highlightTransport(*step, window, services.simulatorActions);
    return step;
}

Step highlightHome(const WalkthroughServices& services)
{
    // The context is switched before the lookup and before the hook below exists, so a hide caused
    // directly by the switch cannot cancel the step.
    if (services.contextManager)
        services.contextManager->setContext(VeskoContext::None);
    // Searched inside the context widget, not across the whole window.
    QWidget* home =
        WalkthroughLookup::first<HomeWidget>(WalkthroughLookup::first<ContextWidget>(services.mainWindow()));
    auto step = WalkthroughTargetStep::create(
        {"HighlightTools", QT_TRANSLATE_NOOP("HighlightTools", "Walkthroughs and help"),
         QT_TRANSLATE_NOOP("HighlightTools", "Access help, suggestions and walkthroughs. Try clicking a "
                                             "suggestion to get started."),
         512, 0},
        home);
    // Selecting something else may replace the home widget; once it hides, there is nothing left
    // to point at and the step cancels.
    step->endOnEvent(home, QEvent::Hide, WalkthroughTargetStep::Outcome::Cancel);
    return step;
}

} // namespace WalkthroughSteps
