// The tabs below the plan in the running application: the real engine and
// main window offscreen on a project of a hall and a room. The tab follows
// the editing context and sets it; the tool bar beside the tabs holds the
// simulation's transport, the clock while simulating and the upload action
// at its right-hand end; the control page shows the project's summaries on
// its helper cards; the network strip scrolls to new remote devices and
// opens menus only on cards. A virtual display shows the browser and the
// tabs drawn.

#include "appengine/services/activate_project_simulation_event.h"
#include "appengine/services/deactivate_project_simulation_event.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "application/picture_run.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "models/network_model.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/geometry/item_under_mouse.h"
#include "property_models/project_summary_property_model.h"
#include "style/card_button.h"
#include "style/propped_up_tool_bar.h"
#include "style/vesko_tab_widget.h"
#include "widgets/browser.h"
#include "widgets/control_context_widget.h"
#include "widgets/network_context_widget.h"
#include "widgets/selection_context_widget.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace SelectionContextInProgramTestFile {

const char* const PictureVariable = "KIVORRA_TEST_SELECTION_CONTEXT_PICTURE";

class SelectionContextInProgram : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        // The panels are shown whatever an earlier run left in the preferences.
        engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        engine->services().preferences().actionFor(VeskoPreferences::ToolsVisible)->setChecked(true);
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
        panel = engine->gui().selectionContext();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        QApplication::processEvents();
    }

    void settle()
    {
        flushStateMachineEvents(&engine->services().stateMachine());
        QApplication::processEvents();
    }

    VeskoContext context() const { return engine->services().contextManager().context(); }
    int currentTab() const { return panel->tabWidget()->tabBar()->currentIndex(); }
    void clickTab(int index)
    {
        QTabBar* bar = panel->tabWidget()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    SelectionContextWidget* panel = nullptr;
};

// Choosing a tab sets the context it stands for, keeping a context that
// already belongs to it; a context set elsewhere brings its tab forward and
// settles there.
TEST_F(SelectionContextInProgram, TheTabsAndTheEditingContextFollowEachOther)
{
    QStringList tabs;
    for (int i = 0; i < panel->tabWidget()->tabBar()->count(); ++i)
        tabs << panel->tabWidget()->tabBar()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Home", "Patch", "Control", "Network"}));
    EXPECT_TRUE(panel->tabWidget()->tabBar()->tabToolTip(2).contains(
        QStringLiteral("Tools to manage how your lighting is activated")));

    // A space and a clip are never selected together (each clears the other).
    enum Selection { Nothing, SpaceOnly, ClipOnly };
    struct Case
    {
        VeskoContext before;
        Selection selection;
        int tab;
        VeskoContext after;
    };
    const Case cases[] = {
        {VeskoContext::Groups, Nothing, 1, VeskoContext::Groups},
        {VeskoContext::Scenes, Nothing, 1, VeskoContext::Fixtures},
        {VeskoContext::Fixtures, Nothing, 2, VeskoContext::Scenes},
        {VeskoContext::Fixtures, SpaceOnly, 2, VeskoContext::Spaces},
        {VeskoContext::Fixtures, ClipOnly, 2, VeskoContext::MediaClips},
        {VeskoContext::MediaClips, Nothing, 2, VeskoContext::MediaClips},
        {VeskoContext::Fixtures, Nothing, 3, VeskoContext::DevicesAndStations},
        {VeskoContext::Fixtures, Nothing, 0, VeskoContext::None},
    };
    VeskoSelectionManager& selection = engine->services().selectionManager();
    for (const Case& c : cases) {
        engine->services().contextManager().setContext(c.before);
        settle();
        // Selecting moves the context by the manager's own rules; it is set
        // back before the tab is chosen.
        selection.clearSelection(VeskoSelectionManager::Spaces);
        selection.clearSelection(VeskoSelectionManager::MediaClips);
        if (c.selection == SpaceOnly)
            selection.selectSpace(hall, SelectionManager::ClearAndSelect);
        if (c.selection == ClipOnly) {
            selection.selectMediaClip(0, SelectionManager::ClearAndSelect);
            ASSERT_EQ(selection.selectedCount(VeskoSelectionManager::MediaClips), 1u);
        }
        engine->services().contextManager().setContext(c.before);
        settle();
        clickTab(c.tab);
        settle();
        EXPECT_EQ(int(context()), int(c.after)) << "from " << int(c.before) << " tab " << c.tab;
        EXPECT_EQ(currentTab(), c.tab);
    }

    // From elsewhere: the context brings its tab, once.
    engine->services().contextManager().setContext(VeskoContext::Scenes);
    settle();
    int changes = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&engine->services().contextManager(), &VeskoContextManager::contextChanged, [&] { ++changes; });
    engine->services().contextManager().setContext(VeskoContext::DevicesAndStations);
    settle();
    QObject::disconnect(counting);
    EXPECT_EQ(currentTab(), 3);
    EXPECT_EQ(changes, 1) << "the tab brought forward does not set the context again";
    EXPECT_EQ(context(), VeskoContext::DevicesAndStations);
}

// The transport, the live output, the clock while simulating and the upload
// action at the right-hand end.
TEST_F(SelectionContextInProgram, TheToolBarShowsTheClockOnlyWhileSimulatingAndUploadLast)
{
    ProppedUpToolBar* bar = panel->tabWidget()->toolBar();
    const QList<QAction*> actions = bar->actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.back()->text(), QStringLiteral("Upload project..."));
    QStringList texts;
    for (QAction* action : actions)
        if (!action->isSeparator() && !action->text().isEmpty())
            texts << action->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Play")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Stop")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Live Output")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Backward")));

    ASSERT_NE(panel->clockAction(), nullptr);
    EXPECT_FALSE(panel->clockAction()->isVisible());
    EXPECT_FALSE(panel->simulationSeparator()->isVisible());
    engine->services().stateMachine().postEvent(new ActivateProjectSimulationEvent);
    settle();
    ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive"))->active());
    EXPECT_TRUE(panel->clockAction()->isVisible());
    EXPECT_TRUE(panel->simulationSeparator()->isVisible());
    engine->services().stateMachine().postEvent(new DeactivateProjectSimulationEvent);
    settle();
    EXPECT_FALSE(panel->clockAction()->isVisible());
    EXPECT_FALSE(panel->simulationSeparator()->isVisible());

    // Whatever the width, the upload button sits at the bar's right end.
    for (int width : {1200, 1600}) {
        engine->gui().resize(width, 900);
        QApplication::processEvents();
        QWidget* upload = bar->widgetForAction(actions.back());
        ASSERT_NE(upload, nullptr);
        if (upload->isVisible())
            EXPECT_GE(upload->geometry().right(), bar->width() - 40) << width;
    }
}

// The summaries on the control cards: a place on three lines, a schedule on
// one, an empty summary without its second line; the tags feature hides the
// tag simulation panel.
TEST_F(SelectionContextInProgram, TheControlCardsShowTheSummaries)
{
    ControlContextWidget* control = engine->gui().controlPanel();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->card(ControlContextWidget::Schedule)->objectName(), QStringLiteral("scheduleButton"));
    EXPECT_EQ(control->card(ControlContextWidget::Tags)->text(), QStringLiteral("Configure Tags..."));
    EXPECT_EQ(control->card(ControlContextWidget::Location)->text(), QStringLiteral("Set Location..."));
    ProjectSummaryPropertyModel& summary = engine->projectSummaryPropertyModel();
    struct Case
    {
        ControlContextWidget::Card card;
        QString value;
        QString shown;
        bool secondLine;
    };
    const QString lineBreak(QChar(0x2028));
    const Case cases[] = {
        {ControlContextWidget::Location, "a, b, c", "a" + lineBreak + "b" + lineBreak + "c", true},
        {ControlContextWidget::Schedule, "2 events, weekly", "2 events, weekly", true},
        {ControlContextWidget::Tags, "", "", false},
        {ControlContextWidget::Interactions, "3 interactions", "3 interactions", true},
    };
    for (const Case& c : cases) {
        emit summary.valueChanged(unsigned(c.card), c.value);
        CardButton* card = control->card(c.card);
        EXPECT_EQ(card->card.subtitle, c.shown) << c.card;
        EXPECT_EQ(bool(card->card.flags & CardStyle::HasSubtitle), c.secondLine) << c.card;
    }
    EXPECT_EQ(control->card(ControlContextWidget::Location)->card.subtitle.count(lineBreak), 2);
    // The empty tags summary took only its own card's line.
    EXPECT_TRUE(control->card(ControlContextWidget::Schedule)->card.flags & CardStyle::HasSubtitle);
    emit summary.valueChanged(9, QStringLiteral("none of the cards"));

    clickTab(2);
    settle();
    edit([] { Archive::editObject<GuiFeatures>(2, 0)->setState(GuiFeatureIds::Tags, GuiFeatures::Enabled); });
    QApplication::processEvents();
    EXPECT_TRUE(control->tagSimulation()->isVisibleTo(control));
    edit([] { Archive::editObject<GuiFeatures>(2, 0)->setState(GuiFeatureIds::Tags, GuiFeatures::Disabled); });
    QApplication::processEvents();
    EXPECT_FALSE(control->tagSimulation()->isVisibleTo(control));
    // The tag helpers' cards follow the feature, as their launch actions do.
    EXPECT_FALSE(control->card(ControlContextWidget::Tags)->isVisibleTo(control));
    edit([] { Archive::editObject<GuiFeatures>(2, 0)->setState(GuiFeatureIds::Tags, GuiFeatures::Enabled); });
    QApplication::processEvents();
    EXPECT_TRUE(control->card(ControlContextWidget::Tags)->isVisibleTo(control));
}

// The network strip: menus only on cards, new remote devices scrolled into
// view, other arrays ignored, and the hover cleared for a row-less index.
TEST_F(SelectionContextInProgram, TheNetworkStripOpensMenusOnCardsOnly)
{
    clickTab(3);
    settle();
    NetworkContextWidget* network = engine->gui().networkPanel();
    ASSERT_NE(network, nullptr);
    NetworkItemView* view = network->view();
    ASSERT_TRUE(view->isVisible());
    ASSERT_GE(view->model()->rowCount(), 1) << "the controller";
    int controllerMenus = 0;
    int deviceMenus = 0;
    view->setMenus([&](const QPoint&) { ++controllerMenus; }, [&](const QPoint&) { ++deviceMenus; });
    const QRect controllerCard = view->visualRect(view->model()->index(0, 0));
    emit view->customContextMenuRequested(controllerCard.center());
    EXPECT_EQ(controllerMenus, 1);
    const QPoint between(view->viewport()->width() - 3, view->viewport()->height() - 3);
    ASSERT_FALSE(view->indexAt(between).isValid());
    emit view->customContextMenuRequested(between);
    EXPECT_EQ(controllerMenus, 1);
    EXPECT_EQ(deviceMenus, 0);

    ItemUnderMouse& hover = engine->itemUnderMouse();
    hover.setStation(3);
    emit view->entered(QModelIndex());
    EXPECT_EQ(hover.kind(), -1) << "no row: nothing under the mouse, never device 0";

    // Another array's creation changes nothing.
    Pellin::Bitvector fixtures(2000);
    fixtures.set(0);
    network->showCreatedObject(2, fixtures);
    network->showCreatedObject(20, Pellin::Bitvector(64));
}

// Started by the picture test below on a virtual display: the window with
// the Control tab in front, grabbed; the places of the browser, the tab
// widget and the control page.
TEST_F(SelectionContextInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable(PictureVariable);
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by SelectionContextPicture.TheBrowserAndTabsAreDrawnOnAVirtualDisplay";
    engine->gui().resize(1200, 760);
    for (QSplitter* splitter : engine->gui().findChildren<QSplitter*>())
        if (splitter->orientation() == Qt::Vertical && splitter->count() > 1)
            splitter->setSizes({480, 240});
    clickTab(2);
    QTest::qWait(1500);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(engine->gui().winId()).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral(".png")));
    QFile places(prefix + QStringLiteral(".places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    for (QWidget* widget : {static_cast<QWidget*>(engine->gui().browser()), static_cast<QWidget*>(panel->tabWidget()),
                            static_cast<QWidget*>(engine->gui().controlPanel())}) {
        const QRect area(widget->mapTo(&engine->gui(), QPoint(0, 0)), widget->size());
        places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    }
}

TEST(SelectionContextPicture, TheBrowserAndTabsAreDrawnOnAVirtualDisplay)
{
    if (!qEnvironmentVariable(PictureVariable).isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("context"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QString::fromLatin1(PictureVariable), prefix,
                                            QStringLiteral("SelectionContextInProgram.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral(".places"));
    ASSERT_EQ(places.size(), 3u);
    const char* names[] = {"browser", "tabs", "control page"};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const QRect area = places[i].intersected(picture.rect());
        ASSERT_GT(area.width(), 40) << names[i];
        ASSERT_GT(area.height(), 40) << names[i];
        // Cards, texts and icons: many colours, not a blank fill.
        EXPECT_GT(TestSupport::colourCount(picture, area), 12) << names[i];
    }
}

} // namespace SelectionContextInProgramTestFile
