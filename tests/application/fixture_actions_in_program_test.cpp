// The fixture properties in the running application: the real engine and
// main window, offscreen, with fixtures on the plan of an activated project.
// Two selected fixtures renamed through the properties come back with one
// Ctrl+Z; "Align left" picked from the plan's context menu of a fixture
// moves the selected instances as one undo step; the Delete key on the plan
// removes the selected instances from the canvas, but not while a painter
// mode is active. On a virtual X display the context menu is drawn with its
// entries.

#include "appengine/services/vesko_selection_manager.h"
#include "application/english_catalogue.h"
#include "application/fixture_commands_project.h"
#include "application/picture_run.h"
#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_state_machine.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/from_patch_fixture_painter_policy.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/fixture_property_model.h"
#include "text_utils/text_utils.h"
#include "widgets/state_tool_bar.h"
#include "support/temp_dir.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace FixtureActionsInProgramTestFile {

const FixtureModelKey LampKey(32, 1, 1);

class FixtureActionsInProgram : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }

    FixturePropertyModel& model() { return engine->fixturePropertyModel(); }
    void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (!HasFatalFailure())
            addModel(LampKey, 1, 3, QStringLiteral("Lamp"), 4);
    }
    QPointF at(std::uint32_t instanceId) { return instance(instanceId)->getLocation().position; }
    // A click on the instance's item on the plan, as press and release there.
    void clickOnPlan(std::uint32_t instanceId, Qt::KeyboardModifiers modifiers = {})
    {
        VeskoPlanView& view = *engine->gui().planView();
        VeskoPlanFixtureItem* item = engine->planScene().fixtureItem(int(instanceId));
        ASSERT_NE(item, nullptr);
        const QPoint place = view.mapFromScene(item->sceneBoundingRect().center());
        ASSERT_TRUE(view.viewport()->rect().contains(place));
        QTest::mouseMove(view.viewport(), place);
        QTest::mousePress(view.viewport(), Qt::LeftButton, modifiers, place);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, modifiers, place);
        settle();
    }
    // The words under the plan, with whether they show.
    QString notice() const
    {
        const ElidedLabel& tip = *engine->gui().stateToolBar()->tipLabel();
        return tip.isVisible() ? tip.text() : QString();
    }
    static QString planName(std::uint32_t fixture)
    {
        return QStringLiteral("fixture ") + TextUtils::fixturePlanLabel(fixture);
    }
    // Right-clicks the instance's item on the plan and gives the menu that opens.
    QMenu* openContextMenu(std::uint32_t instanceId)
    {
        VeskoPlanView* view = engine->gui().planView();
        EXPECT_NE(view, nullptr);
        VeskoPlanFixtureItem* item = engine->planScene().fixtureItem(int(instanceId));
        EXPECT_NE(item, nullptr);
        if (!view || !item)
            return nullptr;
        view->centerOn(item);
        const QPoint inView = view->mapFromScene(item->sceneBoundingRect().center());
        QContextMenuEvent event(QContextMenuEvent::Mouse, inView, view->viewport()->mapToGlobal(inView));
        QApplication::sendEvent(view->viewport(), &event);
        QCoreApplication::processEvents();
        return engine->gui().findChild<QMenu*>(QStringLiteral("fixtureContextMenu"));
    }
};

TEST_F(FixtureActionsInProgram, TwoRenamedFixturesComeBackWithOneUndoKey)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 100}});
    engine->services().selectionManager().selectFixtures(fixtureBits({lamps[0], lamps[1]}), SelectionManager::ClearAndSelect);
    settle();
    ASSERT_EQ(model().value(FixturePropertyModel::Name).toString(), QStringLiteral("Lamp"));
    const int before = stack().count();

    ASSERT_TRUE(model().setValue(FixturePropertyModel::Name, QStringLiteral("Front")));
    settle();
    EXPECT_EQ(fixture(lamps[0])->getUserName(), QStringLiteral("Front"));
    EXPECT_EQ(fixture(lamps[1])->getUserName(), QStringLiteral("Front"));
    EXPECT_EQ(model().value(FixturePropertyModel::Name).toString(), QStringLiteral("Front"));
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Fixture Name"));

    engine->gui().activateWindow();
    QTest::keyClick(&engine->gui(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(fixture(lamps[0])->getUserName(), QStringLiteral("Lamp"));
    EXPECT_EQ(fixture(lamps[1])->getUserName(), QStringLiteral("Lamp"));
    EXPECT_EQ(model().value(FixturePropertyModel::Name).toString(), QStringLiteral("Lamp"));
    EXPECT_EQ(stack().index(), before);
}

TEST_F(FixtureActionsInProgram, AlignLeftFromTheContextMenuMovesTheInstancesInOneStep)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 150}});
    const auto a = instanceOf(lamps[0]);
    const auto b = instanceOf(lamps[1]);
    engine->services().selectionManager().selectFixtures(fixtureBits({lamps[0], lamps[1]}), SelectionManager::ClearAndSelect);
    settle();
    const int before = stack().count();

    QMenu* menu = openContextMenu(b);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // In the "Align" submenu.
    QAction* align = nullptr;
    for (QAction* entry : menu->actions()) {
        if (!entry->menu() || entry->text() != QStringLiteral("Align"))
            continue;
        for (QAction* action : entry->menu()->actions()) {
            if (action->text() == QStringLiteral("Align left"))
                align = action;
        }
    }
    ASSERT_NE(align, nullptr);
    ASSERT_TRUE(align->isEnabled());
    EXPECT_EQ(model().action(FixturePropertyModel::AlignWithThisHorizontallyAction)->data().toUInt(), b)
        << "the clicked instance";
    // The selection stays: the clicked instance was part of it.
    EXPECT_TRUE(engine->services().selectionManager().isSelected(4, a));
    align->trigger();
    menu->close();
    settle();

    EXPECT_EQ(at(a).x(), 100);
    EXPECT_EQ(at(b).x(), 100);
    EXPECT_EQ(at(b).y(), 150);
    EXPECT_EQ(stack().count(), before + 1);
    stack().undo();
    settle();
    EXPECT_EQ(at(b), QPointF(300, 150));
    EXPECT_EQ(at(a), QPointF(100, 100));
}

TEST_F(FixtureActionsInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_FIXTURE_MENU_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by FixtureMenuPicture.TheFixtureContextMenuIsDrawnWithItsEntries";
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 150}});
    engine->services().selectionManager().selectFixtures(fixtureBits({lamps[0], lamps[1]}), SelectionManager::ClearAndSelect);
    engine->gui().resize(1200, 760);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    settle();
    QMenu* menu = openContextMenu(instanceOf(lamps[1]));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::qWait(800);
    // The whole screen: the menu is a window of its own.
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("menu.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    const QRect area = menu->geometry();
    places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    menu->close();
}

TEST(FixtureMenuPicture, TheFixtureContextMenuIsDrawnWithItsEntries)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_FIXTURE_MENU_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("fixture-menu-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_FIXTURE_MENU_PICTURE"), prefix,
                                            QStringLiteral("FixtureActionsInProgram.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("menu.png"));
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QRect menu = places[0].intersected(picture.rect());
    // Eight entries with their separators make a tall menu; their texts over the menu's
    // background give many colours.
    EXPECT_GT(menu.height(), 200);
    EXPECT_GT(TestSupport::colourCount(picture, menu), 3);
}

TEST_F(FixtureActionsInProgram, TheDeleteKeyOnThePlanRemovesInstancesOnlyWhileSelecting)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 150}});
    // Patched, so that the fixtures stay when their instances go.
    patch(lamps[0], 0);
    patch(lamps[1], 40);
    const auto a = instanceOf(lamps[0]);
    engine->services().selectionManager().selectFixtures(fixtureBits({lamps[0], lamps[1]}), SelectionManager::ClearAndSelect);
    settle();
    VeskoPlanView* view = engine->gui().planView();
    ASSERT_NE(view, nullptr);
    engine->gui().activateWindow();
    view->setFocus();

    VeskoStateMachine& machine = engine->services().stateMachine();
    machine.postEvent(new ActivateFixturePainterEvent);
    settle();
    ASSERT_FALSE(machine.selectState()->active());
    const int before = stack().count();
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    QTest::keyClick(view->viewport(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(stack().count(), before);
    EXPECT_TRUE(instance(a));
    EXPECT_TRUE(model().action(FixturePropertyModel::DeleteAction)->isEnabled());

    machine.postEvent(new DeactivateFixturePainterEvent);
    settle();
    ASSERT_TRUE(machine.selectState()->active());
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    settle();
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_FALSE(instance(a));
    EXPECT_TRUE(fixture(lamps[0]));
}

// Delete on the plan takes the selected fixtures off the plan and says what
// became of them under the plan: a patched one stays in the project (and
// where to delete it), an unpatched one went with its place; Undo puts the
// place back and the words go.
TEST_F(FixtureActionsInProgram, TheDeleteKeyOnThePlanSaysWhatBecameOfTheFixtures)
{
    // The program's English forms, as it installs them at start.
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 150}});
    patch(lamps[0], 0);
    const auto kept = instanceOf(lamps[0]);
    const auto gone = instanceOf(lamps[1]);
    settle();
    VeskoPlanView* view = engine->gui().planView();
    engine->gui().activateWindow();
    view->zoomToFit();
    settle();
    ASSERT_TRUE(engine->services().stateMachine().selectState()->active());
    EXPECT_EQ(notice(), QString());

    clickOnPlan(kept);
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::FixtureInstances, kept));
    view->setFocus();
    const int before = stack().count();
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    settle();
    ASSERT_EQ(stack().count(), before + 1);
    EXPECT_FALSE(instance(kept));
    ASSERT_TRUE(fixture(lamps[0])) << "a patched fixture stays in the project";
    EXPECT_EQ(notice(), QStringLiteral("Taken off the plan, %1 stays patched in the project; delete it in the "
                                       "browser's Fixtures list.")
                            .arg(planName(lamps[0])));

    QTest::keyClick(&engine->gui(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(instance(kept));
    EXPECT_EQ(notice(), QString()) << "the words go with the step they told of";

    const QString goneName = planName(lamps[1]);
    clickOnPlan(gone);
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::FixtureInstances, gone));
    view->setFocus();
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    settle();
    EXPECT_FALSE(fixture(lamps[1])) << "an unpatched fixture without another place goes with it";
    EXPECT_EQ(notice(),
              QStringLiteral("Deleted with its place on the plan, having no patch: %1. Undo brings it back.").arg(goneName))
        << notice().toStdString();
}

// In the smallest window the program is made for, the words under the plan
// after Delete took two patched fixtures off it, and after a fixture dropped
// at a further place, are read whole (nothing cut to "..."), each beginning
// with a capital.
TEST_F(FixtureActionsInProgram, TheNoticesUnderThePlanAreWholeAndBeginWithACapitalAt1024By768)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    engine->gui().resize(1024, 768);
    settle();
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 150}, {500, 100}});
    patch(lamps[0], 0);
    patch(lamps[1], 8);
    settle();
    VeskoPlanView* view = engine->gui().planView();
    engine->gui().activateWindow();
    view->zoomToFit();
    settle();
    clickOnPlan(instanceOf(lamps[0]));
    clickOnPlan(instanceOf(lamps[1]), Qt::ControlModifier);
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::FixtureInstances, instanceOf(lamps[1])));
    view->setFocus();
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    settle();
    const ElidedLabel& tip = *engine->gui().stateToolBar()->tipLabel();
    ASSERT_TRUE(tip.isVisible());
    ASSERT_TRUE(tip.text().startsWith(QStringLiteral("Taken off the plan, 2 fixtures"))) << tip.text().toStdString();
    EXPECT_FALSE(tip.isElided()) << "shown: " << tip.elidedText().toStdString() << "\nwhole: "
                                 << tip.text().toStdString() << "\nwidth " << tip.width();
    const QString placed = FromPatchFixturePainterPolicy::placedAgainText(lamps[2]);
    ASSERT_TRUE(placed.startsWith(QStringLiteral("fixture "))) << placed.toStdString();
    engine->gui().stateToolBar()->setNotice(placed);
    settle();
    ASSERT_TRUE(tip.isVisible());
    EXPECT_TRUE(tip.text().startsWith(QStringLiteral("Fixture "))) << tip.text().toStdString();
    EXPECT_EQ(tip.text().mid(1), placed.mid(1));
    EXPECT_FALSE(tip.isElided()) << "shown: " << tip.elidedText().toStdString() << "\nwhole: "
                                 << tip.text().toStdString() << "\nwidth " << tip.width();
}

// Whatever the user's locale, a notice opening on a fixture's name begins
// with a capital under the plan, and one in a script without capitals
// stands as it was told.
TEST_F(FixtureActionsInProgram, ANoticeOpeningOnANameBeginsWithACapitalInEveryLocale)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 150}});
    settle();
    const QLocale before;
    StateToolBar& bar = *engine->gui().stateToolBar();
    const QString placed = FromPatchFixturePainterPolicy::placedAgainText(lamps[0]);
    const QString persian = QString::fromUtf8("\u0686\u0631\u0627\u063a \u06f3 \u0631\u0648\u06cc \u0646\u0642\u0634\u0647");
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        bar.setNotice(placed);
        EXPECT_TRUE(bar.notice().startsWith(QStringLiteral("Fixture "))) << bar.notice().toStdString();
        EXPECT_EQ(bar.notice().mid(1), placed.mid(1));
        EXPECT_EQ(bar.tipLabel()->text(), bar.notice());
        bar.setNotice(persian);
        EXPECT_EQ(bar.notice(), persian);
        bar.clearNotice();
    }
    QLocale::setDefault(before);
}

} // namespace FixtureActionsInProgramTestFile
