// The workspace's panels on the real engine: the property view base and its
// container (tool bar order, spacer, header, actions outliving the view); the
// properties panel's pages following the editing context, the selection and
// the modes that bring a page of their own (each mode's page kept while it
// runs, the page current on entry back on its exit); the context area's pages
// by mode; the plan view's zoom levels, scrollable extent, actions and redraw
// mode; and the state tool bar following the top of the mode stack.

#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/services/vesko_state_stack.h"
#include "appengine/services/vesko_state_text.h"
#include "application/activated_project.h"
#include "application/english_catalogue.h"
#include "operations/space_operations.h"
#include "pellin_widgets/elided_label.h"
#include "pellin_widgets/input/whole_text_tool_tip.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "pellin_widgets/state_action.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/configure_outputs_property_model.h"
#include "property_models/controller_property_model.h"
#include "property_models/media_clip_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "property_models/project_summary_property_model.h"
#include "property_models/scene_property_model.h"
#include "style/vesko_length_strategy.h"
#include "widgets/context_widget.h"
#include "widgets/no_selection_label.h"
#include "widgets/painter_widget.h"
#include "widgets/properties_container_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/properties_view.h"
#include "widgets/state_tool_bar.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QFinalState>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QState>
#include <QStateMachine>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace WorkspacePanelsTestFile {

constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// A view whose header can be switched on. The tests set withHeader before they hand the view to a
// container, and the container's header() is null when it stays off.
class TestView : public PropertiesView<QWidget>
{
public:
    using PropertiesView<QWidget>::PropertiesView;
    std::unique_ptr<QWidget> headerWidget() override
    {
        if (!withHeader)
            return {};
        auto header = std::make_unique<QLabel>(QStringLiteral("Header"));
        header->setObjectName(QStringLiteral("testHeader"));
        return header;
    }
    bool withHeader = false;
};

// Modes driven by actions: each trigger takes one transition.
struct TestModes
{
    // Builds the tree of states: select, editor, arrayPainter and ending at the top, with
    // editScene, sampler and timeline inside editor. Moving between those three never leaves
    // editor. Nothing runs until a test starts the machine, which gives it time to connect a panel
    // first.
    TestModes()
    {
        select = new QState(&machine);
        select->setObjectName(QStringLiteral("Select"));
        editor = new QState(&machine);
        editScene = new QState(editor);
        sampler = new QState(editor);
        timeline = new QState(editor);
        editor->setInitialState(editScene);
        arrayPainter = new QState(&machine);
        ending = new QState(&machine);
        machine.setInitialState(select);
        // The target is the child state, so this one transition enters editor and editScene
        // together.
        select->addTransition(&toEditor, &QAction::triggered, editScene);
        select->addTransition(&toArrayPainter, &QAction::triggered, arrayPainter);
        // The way back from arrayPainter goes through ending, which lets a test look at the moment
        // after the painter is left and before select is entered.
        arrayPainter->addTransition(&toEnding, &QAction::triggered, ending);
        ending->addTransition(&toSelect, &QAction::triggered, select);
        editScene->addTransition(&toSampler, &QAction::triggered, sampler);
        sampler->addTransition(&toTimeline, &QAction::triggered, timeline);
        // Set on the parent, so it works from whichever of the three children is active.
        editor->addTransition(&toSelect, &QAction::triggered, select);
    }
    static void settle()
    {
        // QStateMachine handles its transitions through the event loop, and one pass can queue
        // work for the next, hence several passes.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void go(QAction& action)
    {
        // Only transitions of active states react, so an action triggered in the wrong state
        // changes nothing and the checks after it fail.
        action.trigger();
        settle();
    }

    // The machine is the parent of the top states, and editor of its three children, so the
    // pointers below own nothing.
    QStateMachine machine;
    QState* select;
    QState* editor;
    QState* editScene;
    QState* sampler;
    QState* timeline;
    QState* arrayPainter;
    QState* ending;
    QAction toEditor, toSampler, toTimeline, toSelect, toArrayPainter, toEnding;
};

TEST(PropertiesViewBase, TheToolBarShowsPrimaryActionsLeftAndSecondaryOnesRightFirstRightmost)
{
    // The actions are made before the window and so outlive the views and pages in it. The last
    // checks of the test depend on that.
    QAction one(QStringLiteral("One")), two(QStringLiteral("Two")), a(QStringLiteral("A")), b(QStringLiteral("B"));
    QWidget window;
    window.resize(600, 300);
    auto* layout = new QVBoxLayout(&window);

    auto* plain = new TestView;
    // False marks a primary action, placed at the left; true marks a secondary one, placed at the
    // right.
    plain->addAction(&one, false);
    plain->addAction(&two, false);
    EXPECT_TRUE(plain->actions().contains(&one)) << "the shortcut works on the view";
    // The second argument chooses the scroll area: with true the view sits inside one, with false
    // it goes straight into the page's layout.
    auto* plainPage = new PropertiesContainerWidget(plain, true, &window);
    EXPECT_EQ(plainPage->toolBar()->actions(), (QList<QAction*>{&one, &two}));
    // The spacer only serves to push secondary actions to the right, and this view has none.
    EXPECT_EQ(plainPage->findChild<QWidget*>(QStringLiteral("propertiesToolBarSpacer")), nullptr);
    ASSERT_NE(plainPage->scrollArea(), nullptr);
    EXPECT_EQ(plainPage->scrollArea()->widget(), plain);
    EXPECT_EQ(plainPage->header(), nullptr);

    auto* sided = new TestView;
    sided->withHeader = true;
    sided->addAction(&one, false);
    sided->addAction(&a, true);
    sided->addAction(&b, true);
    auto* sidedPage = new PropertiesContainerWidget(sided, false, &window);
    layout->addWidget(sidedPage);
    window.show();
    QCoreApplication::processEvents();
    const QList<QAction*> actions = sidedPage->toolBar()->actions();
    // Four entries for three actions: the spacer takes index 1. The secondary actions follow in
    // reverse, so A, added first, ends up rightmost.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions.at(0), &one);
    EXPECT_EQ(actions.at(2), &b);
    EXPECT_EQ(actions.at(3), &a);
    // The buttons' positions mean something only now that the window is shown and its events are
    // processed.
    QWidget* buttonA = sidedPage->toolBar()->widgetForAction(&a);
    QWidget* buttonB = sidedPage->toolBar()->widgetForAction(&b);
    ASSERT_TRUE(buttonA && buttonB);
    EXPECT_LT(buttonB->x(), buttonA->x()) << "B left of A";
    EXPECT_GT(buttonA->x(), sidedPage->width() / 2) << "at the right end";
    // Unscrolled: the view fills the page under the header.
    EXPECT_EQ(sidedPage->scrollArea(), nullptr);
    ASSERT_NE(sidedPage->header(), nullptr);
    EXPECT_EQ(sidedPage->header()->objectName(), QStringLiteral("testHeader"));
    auto* pageLayout = qobject_cast<QVBoxLayout*>(sidedPage->layout());
    ASSERT_NE(pageLayout, nullptr);
    // The order down the page is tool bar, header, view.
    EXPECT_EQ(pageLayout->itemAt(0)->widget(), sidedPage->toolBar());
    EXPECT_EQ(pageLayout->itemAt(1)->widget(), sidedPage->header());
    EXPECT_EQ(pageLayout->itemAt(2)->widget(), sided);

    // No actions at all: the tool bar still takes its place.
    auto* empty = new TestView;
    auto* emptyPage = new PropertiesContainerWidget(empty, true, &window);
    EXPECT_TRUE(emptyPage->toolBar()->actions().isEmpty());
    EXPECT_EQ(emptyPage->layout()->itemAt(0)->widget(), emptyPage->toolBar());

    // The actions belong to their makers: a view's end leaves them usable.
    QSignalSpy triggered(&a, &QAction::triggered);
    // Deleting a page deletes the view inside it. A was added to this page's view alone, so the
    // trigger below shows that the action survived both.
    delete sidedPage;
    delete plainPage;
    a.trigger();
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(a.text(), QStringLiteral("A"));
}

// An activated project with one space in it, and helpers that build a separate panel or bar on the
// real engine and drive the selection and the modes.
class WorkspacePanels : public AppTest::ActivatedProject
{
protected:
    void SetUp() override
    {
        ActivatedProject::SetUp();
        // A fatal failure in the base SetUp doesn't end this function by itself, and the edit
        // below needs the project.
        if (HasFatalFailure())
            return;
        edit([&] { space = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 400, 300)), NoId); });
    }
    // Makes a panel apart from the one in the program's window, on the same models and selection,
    // so a test can add its own views to it. The caller owns the panel, and as a local of the test
    // it is gone before the engine is torn down.
    std::unique_ptr<PropertiesPanel> makePanel()
    {
        const PropertiesPanel::Models models{&engine->projectCanvasPropertyModel(),
                                             &engine->projectProfilePropertyModel(),
                                             &engine->projectSummaryPropertyModel(),
                                             &engine->mediaClipPropertyModel(),
                                             &engine->scenePropertyModel(),
                                             &engine->controllerPropertyModel(),
                                             &engine->configureOutputsPropertyModel(),
                                             {}};
        return std::make_unique<PropertiesPanel>(models, engine->services().lengthStrategy(), engine->services().selectionManager());
    }
    VeskoSelectionManager& selection() { return engine->services().selectionManager(); }
    // Replaces the selection with the space, or clears the selected spaces only. Events are
    // processed before returning, so a test can check the panel straight away.
    void selectSpace(bool on)
    {
        if (on)
            selection().selectSpace(space, SelectionManager::ClearAndSelect);
        else
            selection().clearSelection(VeskoSelectionManager::Spaces);
        QCoreApplication::processEvents();
    }
    VeskoStateMachine& machine() { return engine->services().stateMachine(); }
    void settle() { flushStateMachineEvents(&machine()); }
    // A state bar of its own in a window of the given width, following the
    // machine while the space painter is entered.
    StateToolBar* painterBarIn(QWidget& window, int width)
    {
        window.resize(width, 60);
        auto* layout = new QVBoxLayout(&window);
        auto* bar = new StateToolBar(machine().stateStack(), &window);
        layout->addWidget(bar);
        window.show();
        // The mode is entered after the bar is built and shown, so the bar has to follow the
        // change and can't just read it at construction. The mode is still running on return; the
        // callers end it with exitCurrentMode().
        engine->gui().painterPanel()->spacePainterAction()->trigger();
        settle();
        return bar;
    }

    std::uint32_t space = 0;
};

TEST_F(WorkspacePanels, EachModeKeepsItsPageWhileItRunsAndItsExitBringsBackThePageOfItsEntry)
{
    std::unique_ptr<PropertiesPanel> panel = makePanel();
    auto* spaces = panel->addView(new TestView);
    auto* sceneEditor = panel->addView(new TestView, false);
    auto* sampler = panel->addView(new TestView);
    auto* timeline = panel->addView(new TestView, false);
    EXPECT_EQ(panel->addView(spaces), spaces) << "a second entry for a view is ignored";
    // Ties a context and a kind of selection to a view: with the Spaces context and a space
    // selected, this one is shown.
    panel->setContextView(VeskoContext::Spaces, VeskoSelectionManager::Spaces, spaces);
    panel->followContext(engine->services().contextManager());
    TestModes modes;
    PropertiesPanel::ModeStates states;
    states.select = modes.select;
    states.editScene = modes.editScene;
    states.sceneFixtureSampler = modes.sampler;
    states.timelineElementPainter = modes.timeline;
    PropertiesPanel::ModeViews views;
    // Each mode state goes with the view it brings: editScene with sceneEditor, the sampler with
    // sampler, the element painter with timeline. Select has no view; entering it works the page
    // out anew from context and selection.
    views.editScene = sceneEditor;
    views.fixtureSampler = sampler;
    views.timelineElementPainter = timeline;
    panel->followModes(states, views);
    // Started after followModes(), so the panel also sees the first entry into Select.
    modes.machine.start();
    TestModes::settle();

    // The Spaces context with a space selected: the space view.
    selectSpace(true);
    ASSERT_EQ(engine->services().contextManager().context(), VeskoContext::Spaces);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(spaces));
    selectSpace(false);
    EXPECT_EQ(panel->currentWidget(), panel->noSelectionPage());
    EXPECT_EQ(panel->noSelectionPage()->text(), QStringLiteral("Nothing is selected"));
    // Puts the space page back up, since the page current on entry to the editor is the one its
    // exit must restore.
    selectSpace(true);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(spaces));

    // The scene editor's page stays whatever is selected, and in Home.
    modes.go(modes.toEditor);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(sceneEditor));
    // The history holds the page to go back to, not the one on show.
    EXPECT_EQ(panel->history(), (std::vector<QWidget*>{panel->pageOf(spaces)}));
    selectSpace(false);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(sceneEditor));
    // A context of None is what the comments here call Home.
    engine->services().contextManager().setContext(VeskoContext::None);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(sceneEditor));

    // To the sibling mode: one pop, one push; still one entry in the history.
    modes.go(modes.toSampler);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(sampler));
    EXPECT_EQ(panel->history(), (std::vector<QWidget*>{panel->pageOf(spaces)}));

    // The timeline element painter keeps its page too: a selection change
    // under it no longer replaces the page its exit would lose.
    modes.go(modes.toTimeline);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(timeline));
    selectSpace(true);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(timeline));
    // Clearing the space again matters for the exit below: Select then finds nothing selected.
    selectSpace(false);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(timeline));
    EXPECT_EQ(panel->history(), (std::vector<QWidget*>{panel->pageOf(spaces)}));

    // Leaving: first the page of the entry, then Select's refresh settles it
    // from context and selection (the space is no longer selected).
    QSignalSpy pages(panel.get(), &QStackedWidget::currentChanged);
    modes.go(modes.toSelect);
    ASSERT_EQ(pages.count(), 2);
    // The signal carries the index of the new page. The first change is the pop back to the space
    // page, the second the refresh to the no-selection page.
    EXPECT_EQ(panel->widget(pages.at(0).at(0).toInt()), panel->pageOf(spaces));
    EXPECT_EQ(panel->currentWidget(), panel->noSelectionPage());
    EXPECT_TRUE(panel->history().empty());

    // Home leaves the page as it is.
    selectSpace(true);
    engine->services().contextManager().setContext(VeskoContext::None);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(spaces));
    selectSpace(false);
    // Clearing the selection must not bring a context back, or the page would have been worked out
    // again.
    EXPECT_EQ(engine->services().contextManager().context(), VeskoContext::None);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(spaces));
}

TEST_F(WorkspacePanels, TheHistoryUnwindsInOrderAndUnknownViewsChangeNoPage)
{
    std::unique_ptr<PropertiesPanel> panel = makePanel();
    auto* first = panel->addView(new TestView);
    auto* second = panel->addView(new TestView);
    // Never added to the panel, so it has no page.
    TestView stranger;
    panel->showView(first);
    panel->pushView(second);
    // The push of second put first into the history, and this push puts second there although the
    // page doesn't change. Each pop therefore still matches one push: the first returns to second,
    // the next to first.
    panel->pushView(&stranger);
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(second)) << "no page for a view without a container";
    EXPECT_EQ(panel->history().size(), 2u);
    panel->showNoSelectionPage();
    EXPECT_EQ(panel->history().size(), 2u) << "the no-selection page leaves the history";
    panel->popView();
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(second));
    panel->popView();
    EXPECT_EQ(panel->currentWidget(), panel->pageOf(first));
    // With the history empty, a pop falls back to the no-selection page.
    panel->popView();
    EXPECT_EQ(panel->currentWidget(), panel->noSelectionPage());
    panel->pushView(second);
    // Showing a view outright drops the history, so a later pop can't return to a page from
    // before.
    panel->showView(first);
    EXPECT_TRUE(panel->history().empty());
}

TEST_F(WorkspacePanels, ThePanelsWidthFollowsTheStyleAtConstructionNotTheWindow)
{
    std::unique_ptr<PropertiesPanel> panel = makePanel();
    const QStyle* style = panel->style();
    QStyleOptionToolButton option;
    // The icon size and the button's size come from the panel's own style, so the expected width
    // holds under whatever style the test runs.
    const int icon = style->pixelMetric(QStyle::PM_ToolBarIconSize, &option, panel.get());
    const int button =
        style->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(icon, icon), panel.get()).width();
    // Room for nine tool buttons with their spacing, and a margin at both ends. With a button of
    // 30 pixels, a spacing of 4 and a margin of 2 that is 9 x 34 + 4 = 310.
    const int expected = 9 * (button + style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, panel.get()))
                         + 2 * style->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, panel.get());
    // Equal minimum and maximum make the width fixed, so no layout can stretch or squeeze the
    // panel.
    EXPECT_EQ(panel->minimumWidth(), expected);
    EXPECT_EQ(panel->maximumWidth(), expected);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    // The layout gives the panel to the window, which owns it from here on; the unique pointer has
    // to let go, or it would be deleted twice.
    layout->addWidget(panel.release());
    window.resize(1500, 600);
    window.show();
    QCoreApplication::processEvents();
    const int shown = window.findChild<PropertiesPanel*>()->width();
    window.resize(700, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.findChild<PropertiesPanel*>()->width(), shown);
    EXPECT_EQ(shown, expected);
}

TEST_F(WorkspacePanels, TheContextAreaFollowsTheModes)
{
    // In the real window: the selection's panel once the project is open.
    ContextWidget* real = engine->gui().contextPanel();
    ASSERT_NE(real, nullptr);
    settle();
    ASSERT_TRUE(machine().selectState()->active());
    EXPECT_EQ(real->currentPage(), ContextWidget::SelectionPage);

    // Plain labels serve as pages, so the checks below can compare the current widget by pointer.
    auto* selectionPage = new QLabel(QStringLiteral("selection"));
    auto* scenePage = new QLabel(QStringLiteral("scene editor"));
    ContextWidget context(selectionPage, nullptr, scenePage);
    TestModes modes;
    ContextWidget::ModeStates states;
    states.select = modes.select;
    states.fixtureArrayPainter = modes.arrayPainter;
    states.editScene = modes.editScene;
    context.followModes(states);
    EXPECT_EQ(context.currentPage(), ContextWidget::BlankPage) << "blank before any mode";
    // Starting the machine enters select, which turns the blank area into the selection's page.
    modes.machine.start();
    TestModes::settle();
    EXPECT_EQ(context.stack()->currentWidget(), selectionPage);
    modes.go(modes.toArrayPainter);
    EXPECT_EQ(context.currentPage(), ContextWidget::BlankPage);
    // Finishing the array: the selection's panel before Select is entered.
    modes.go(modes.toEnding);
    // The ending state is not among the modes handed to the area, so it must be the painter's exit
    // that brings the page back.
    EXPECT_FALSE(modes.select->active());
    EXPECT_EQ(context.stack()->currentWidget(), selectionPage);
    modes.go(modes.toSelect);
    modes.go(modes.toEditor);
    EXPECT_EQ(context.stack()->currentWidget(), scenePage);
    modes.go(modes.toSelect);
    EXPECT_EQ(context.stack()->currentWidget(), selectionPage);
}

TEST_F(WorkspacePanels, ThePlanZoomsBetweenItsLevels)
{
    VeskoPlanView* view = engine->gui().planView();
    ASSERT_NE(view, nullptr);
    PlanTransformController& zoom = view->zoomController();
    EXPECT_EQ(view->getTransformController(), &zoom);
    // 37 is not one of the levels but lies between 20 and 50. A step goes to the nearest level in
    // its direction: 50 when zooming in, 20 when zooming out. The zoom is set to 37 again in
    // between, because the first step moved it.
    zoom.setZoom(37);
    zoom.zoomIn();
    EXPECT_EQ(zoom.getZoom(), 50);
    zoom.setZoom(37);
    zoom.zoomOut();
    EXPECT_EQ(zoom.getZoom(), 20);

    zoom.setZoom(100);
    EXPECT_FALSE(zoom.getZoomInAction()->isEnabled());
    std::vector<double> down;
    // Six steps lead from 100 down to 1; the seventh finds the lowest level and stays there.
    for (int i = 0; i < 7; ++i) {
        zoom.getZoomOutAction()->trigger();
        down.push_back(zoom.getZoom());
    }
    EXPECT_EQ(down, (std::vector<double>{50, 20, 10, 5, 2, 1, 1}));
    EXPECT_FALSE(zoom.getZoomOutAction()->isEnabled());
    std::vector<double> up;
    for (int i = 0; i < 6; ++i) {
        zoom.getZoomInAction()->trigger();
        up.push_back(zoom.getZoom());
    }
    EXPECT_EQ(up, (std::vector<double>{2, 5, 10, 20, 50, 100}));
    EXPECT_FALSE(zoom.getZoomInAction()->isEnabled());
    // Values outside the range are held at its ends, 100 and 1.
    zoom.setZoom(500);
    EXPECT_EQ(zoom.getZoom(), 100);
    zoom.setZoom(0.1);
    EXPECT_EQ(zoom.getZoom(), 1);

    // The plan can be scrolled by its own size beyond each edge.
    const QRectF plan = engine->planScene().sceneRect();
    // A plan of 400 by 300 at the origin gives a scene rectangle from -400, -300 that is 1200 wide
    // and 900 high: the plan in the middle with its own size around it.
    EXPECT_EQ(view->sceneRect(), QRectF(plan.x() - plan.width(), plan.y() - plan.height(), 3 * plan.width(),
                                        3 * plan.height()));
    EXPECT_EQ(view->resizeAnchor(), QGraphicsView::NoAnchor);
    EXPECT_TRUE(view->acceptDrops());

    // The main tool bar has the three zoom actions, in order, with their texts.
    const QList<QAction*> bar = engine->gui().workspaceToolBar()->actions();
    const auto in = bar.indexOf(zoom.getZoomInAction());
    ASSERT_GE(in, 0);
    // Guards the two lookups below, which read past the zoom-in action.
    ASSERT_LT(in + 2, bar.size());
    EXPECT_EQ(bar.at(in + 1), zoom.getZoomOutAction());
    EXPECT_EQ(bar.at(in + 2), view->getZoomToFitAction());
    EXPECT_EQ(zoom.getZoomInAction()->text(), QStringLiteral("Zoom in"));
    EXPECT_EQ(zoom.getZoomOutAction()->text(), QStringLiteral("Zoom out"));
    EXPECT_EQ(view->getZoomToFitAction()->text(), QStringLiteral("Zoom to fit"));
    EXPECT_TRUE(view->getZoomToFitAction()->toolTip().contains(QStringLiteral("Fit canvas to available space")));

    // A theme change loads the icons again.
    for (QAction* action : {zoom.getZoomInAction(), zoom.getZoomOutAction(), view->getZoomToFitAction()}) {
        EXPECT_FALSE(action->icon().isNull());
        // Cleared first, so an icon found after the style change can only have been loaded by the
        // view's answer to it.
        action->setIcon(QIcon());
    }
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(view, &styleChange);
    for (QAction* action : {zoom.getZoomInAction(), zoom.getZoomOutAction(), view->getZoomToFitAction()})
        EXPECT_FALSE(action->icon().isNull());
}

TEST_F(WorkspacePanels, PainterModesRepaintTheWholeViewportAndTheToolBarFollowsTheTopMode)
{
    VeskoPlanView* view = engine->gui().planView();
    StateToolBar* bar = engine->gui().stateToolBar();
    ASSERT_TRUE(view && bar);
    EXPECT_EQ(view->viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    // isVisibleTo() tells whether the label would show once the bar does, so the result doesn't
    // depend on the window being shown.
    EXPECT_FALSE(bar->titleLabel()->isVisibleTo(bar));
    EXPECT_TRUE(bar->toolBar()->actions().isEmpty());

    engine->gui().painterPanel()->spacePainterAction()->trigger();
    settle();
    ASSERT_TRUE(machine().spacePainterState()->active());
    // The painter switches the plan from minimal repaints to whole ones while it runs; leaving it
    // must switch back, which is checked after Escape.
    EXPECT_EQ(view->viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
    VeskoState* top = machine().stateStack().top();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(bar->titleLabel()->text(), top->stateText().titleText());
    EXPECT_TRUE(bar->titleLabel()->isVisibleTo(bar));
    EXPECT_FALSE(bar->toolBar()->actions().isEmpty());
    EXPECT_NE(bar->findChild<QWidget*>(QStringLiteral("finishAction")), nullptr);

    // The top state's texts reach the labels without a rebuild.
    const int rebuilds = bar->rebuildCount();
    VeskoStateText& text = top->stateText();
    // The texts belong to the mode's state, which lives on after the mode is left, so they are
    // kept here and put back afterwards.
    const QString title = text.titleText();
    const QString tip = text.tipText();
    text.setTitleText(QStringLiteral("Renamed"));
    text.setTipText(QStringLiteral("Another tip"));
    EXPECT_EQ(bar->titleLabel()->text(), QStringLiteral("Renamed"));
    EXPECT_EQ(bar->tipLabel()->text(), QStringLiteral("Another tip"));
    EXPECT_EQ(bar->rebuildCount(), rebuilds);
    text.setTitleText(title);
    text.setTipText(tip);

    // Escape: back to Select; the painter's later texts no longer reach the bar.
    QTest::keyClick(&engine->gui(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(machine().selectState()->active());
    EXPECT_EQ(view->viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    EXPECT_FALSE(bar->titleLabel()->isVisibleTo(bar));
    EXPECT_TRUE(bar->toolBar()->actions().isEmpty());
    // The text object still exists and still changes; what has ended is the bar's interest in it.
    text.setTitleText(QStringLiteral("Too late"));
    EXPECT_NE(bar->titleLabel()->text(), QStringLiteral("Too late"));
    text.setTitleText(title);
}

// A project's author of 10,000 characters in one word: the properties keep
// their width, the canvas fields below stay inside the panel, and the name is
// cut short with the whole of it in the tool tip.
TEST_F(WorkspacePanels, ALongAuthorNeverWidensTheProperties)
{
    // The count reads as the program's English catalogue words it.
    const AppTest::EnglishCatalogue english;
    // The tool tip is compared with English words below, so the test can't go on without the
    // catalogue. The object lives to the end of the test to keep them in force.
    ASSERT_TRUE(english.isLoaded());
    std::unique_ptr<PropertiesPanel> panel = makePanel();
    // A single word gives a wrapping label no place to break, which makes it the hardest case for
    // the width.
    const QString author(10000, QLatin1Char('w'));
    ASSERT_TRUE(engine->projectProfilePropertyModel().setValue(ProjectProfilePropertyModel::Author, author));
    QCoreApplication::processEvents();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    PropertiesPanel* shown = panel.release();
    layout->addWidget(shown);
    window.resize(1024, 768);
    window.show();
    // The label is cut to the width it is given, so the window must be on screen and laid out
    // before the text is read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const auto* label = shown->findChild<QLabel*>(QStringLiteral("projectProfile.1"));
    ASSERT_NE(label, nullptr);
    // The whole text, as far as a tool tip shows it: bounded, with its length.
    EXPECT_EQ(label->toolTip(), WholeTextToolTip::toolTipFor(author));
    // The count as the locale writes numbers ("10,000" in British English).
    EXPECT_TRUE(label->toolTip().contains(QStringLiteral("%1 characters in all").arg(QLocale().toString(10000))));
    EXPECT_LT(label->toolTip().size(), 1000);
    EXPECT_LT(label->text().size(), 200);
    // U+2026 is the ellipsis that marks the cut.
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    // Maps the label's right edge into the panel's coordinates, as the label may sit several
    // widgets deep.
    EXPECT_LE(label->mapTo(shown, QPoint(label->width(), 0)).x(), shown->width());
    for (QWidget* field : shown->findChildren<QWidget*>(QStringLiteral("canvasWidth"))) {
        // A field on a page that isn't shown may not have been laid out, so its position says
        // nothing.
        if (field->isVisible())
            EXPECT_LE(field->mapTo(shown, QPoint(field->width(), 0)).x(), shown->width());
    }
}

TEST_F(WorkspacePanels, AnEmptyStackGivesAnEmptyBarAndALongTipIsElided)
{
    // Declared before the bar that follows it, so the stack is destroyed after it.
    VeskoStateStack empty;
    StateToolBar idle(empty);
    EXPECT_TRUE(idle.toolBar()->actions().isEmpty());
    // The bar is never shown, which would make isVisible() false for any child. isHidden() is true
    // here only because the label itself was hidden.
    EXPECT_TRUE(idle.titleLabel()->isHidden());
    EXPECT_TRUE(idle.tipLabel()->isHidden());

    QWidget window;
    StateToolBar* bar = painterBarIn(window, 420);
    VeskoStateText& text = machine().stateStack().top()->stateText();
    const QString tip = text.tipText();
    // 20 characters repeated 40 times make 800, far too long for 420 pixels.
    text.setTipText(QString(QStringLiteral("A tip that goes on. ")).repeated(40));
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->tipLabel()->isElided());
    // The long tip must be cut and not push the window wider.
    EXPECT_LE(window.width(), 420);
    EXPECT_LE(bar->tipLabel()->geometry().right(), bar->width());
    // The tip is put back before the mode ends, while the text is still that of the top state.
    text.setTipText(tip);
    machine().exitCurrentMode();
    settle();
}

// The tip takes the whole strip after the title: the "Adding static scenes"
// tip was cut in the middle of a 1600-pixel window because a trailing
// stretch took half the room.
TEST_F(WorkspacePanels, ATipThatFitsTheStripIsShownWhole)
{
    QWidget window;
    StateToolBar* bar = painterBarIn(window, 1200);
    VeskoStateText& text = machine().stateStack().top()->stateText();
    const QString tip = text.tipText();
    QCoreApplication::processEvents();
    // The strip from the tip's left edge to the end of the bar, which is all the tip could take.
    const int room = bar->width() - bar->tipLabel()->x();
    QString wide = QStringLiteral("Click on the canvas");
    // Measures the text with the next words added before adding them, so the tip stays below three
    // quarters of the room. With 800 pixels of room it stops just short of 600. That is more than
    // half, so a label given only half the strip would have to cut it.
    while (bar->tipLabel()->fontMetrics().horizontalAdvance(wide + QStringLiteral(" and more")) < room * 3 / 4)
        wide += QStringLiteral(" and more");
    text.setTipText(wide);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->tipLabel()->isElided()) << bar->tipLabel()->width() << " of " << room;
    // Without a mode the bar's items still stand at its left.
    text.setTipText(tip);
    machine().exitCurrentMode();
    settle();
    // With the title hidden, the tool bar must stand at the left edge and not drift towards the
    // middle.
    EXPECT_LE(bar->toolBar()->x(), 0);
}

} // namespace WorkspacePanelsTestFile

namespace WorkspacePanelsTestFile {

// The window's layout is built without a project being opened, so no mode has brought a page to
// the context area. In an activated project the same panel shows the selection's page.
TEST(ContextAreaWithoutAProject, IsBlank)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    engine.gui().createLayout();
    ASSERT_NE(engine.gui().contextPanel(), nullptr);
    EXPECT_EQ(engine.gui().contextPanel()->currentPage(), ContextWidget::BlankPage);
}

} // namespace WorkspacePanelsTestFile
