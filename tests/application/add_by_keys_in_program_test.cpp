// Add from the keyboard in the running application: the main window with a
// new project's canvas and a model of boxes, worked with key events only.
// Insert opens Add with the focus on its first card; Up and Down move
// between the cards without moving the plan behind; Return opens the
// fixtures page on its first row and, on the row, arms the painter and gives
// the keys back to the plan; Escape on the page goes back to the cards, on
// the cards closes Add. On the plan Return places the fixture at the plan's
// centre, the arrows move the keyboard's cursor and Enter places again, one
// undo step each; the chosen type shows there at once, before any arrow. The
// Menu key and Shift+F10 open the selected fixture's menu. Each Ctrl+click
// on the plan places one scene and keeps the scene mode.

#include "appengine/gui/vesko_gui.h"
#include "appengine/gui/window_shortcuts.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/keyboard_workspace.h"
#include "application/modal_helper_run.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "model/programming/scene.h"
#include "pellin_widgets/elided_label.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/popover/popover.h"
#include "plan/fixture_painter.h"
#include "plan/scene_painter.h"
#include "plan/vesko_plan_scene.h"
#include "style/card_button.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/scene/scene_library_view.h"
#include "widgets/scene/scene_library_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

namespace AddByKeysInProgramTestFile {

const FixtureModelKey BoxKey = AppTest::KeyboardWorkspace::boxKey();

class AddByKeysInProgram : public AppTest::KeysOnThePlan
{
protected:
    PainterWidget& painter() const { return *engine->gui().painterPanel(); }
    // The key goes where the keyboard stands, as a user's does.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        settle();
    }
    static QString focusName()
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    // Down until the card has the focus; false when it never does.
    bool downTo(const QString& card)
    {
        for (int i = 0; i < 8 && focusName() != card; ++i)
            key(Qt::Key_Down);
        return focusName() == card;
    }
    static std::vector<std::uint32_t> fixtures()
    {
        std::vector<std::uint32_t> ids;
        auto it = Archive::ObjectIterator<Fixture>::begin();
        while (it.next())
            ids.push_back(std::uint32_t(it.getObjectId()));
        return ids;
    }
    QPointF placedAt(std::uint32_t fixtureId)
    {
        const auto placed = instance(instanceOf(fixtureId));
        EXPECT_TRUE(placed);
        if (!placed)
            return {};
        return engine->planScene().planPosition(placed->getLocation());
    }
    QPointF planCentre() const { return plan()->mapToScene(plan()->viewport()->rect().center()); }
};

TEST_F(AddByKeysInProgram, TheCardsTakeTheArrowsAndEscapeGoesBackAPageThenCloses)
{
    const int scrolledBefore = plan()->verticalScrollBar()->value();
    key(Qt::Key_Insert);
    ASSERT_EQ(Popover::openCount(), 1);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(painter().isAncestorOf(first)) << focusName().toStdString();
    EXPECT_NE(qobject_cast<CardButton*>(first), nullptr);

    key(Qt::Key_Down);
    EXPECT_NE(QApplication::focusWidget(), first);
    EXPECT_TRUE(painter().isAncestorOf(QApplication::focusWidget()));
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), first);
    // Up on the first card stays there.
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(plan()->verticalScrollBar()->value(), scrolledBefore);

    ASSERT_TRUE(downTo(QStringLiteral("fixturePainterButton")));
    key(Qt::Key_Return);
    ASSERT_EQ(painter().currentPage(), PainterWidget::FixturesPage);
    FixtureLibraryView* rows = painter().fixtureLibrary()->view();
    EXPECT_EQ(QApplication::focusWidget(), rows);
    EXPECT_EQ(rows->currentIndex().row(), 0);
    // Up from the first row reaches the buttons above it, Back the last.
    key(Qt::Key_Up);
    EXPECT_EQ(focusName().toStdString(), "configureFixtureLibraryButton");
    key(Qt::Key_Up);
    EXPECT_EQ(focusName().toStdString(), "backCard");
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), rows);
    EXPECT_EQ(rows->currentIndex().row(), 0);

    key(Qt::Key_Escape);
    EXPECT_EQ(Popover::openCount(), 1);
    EXPECT_EQ(painter().currentPage(), PainterWidget::ButtonsPage);
    EXPECT_EQ(focusName().toStdString(), "fixturePainterButton");
    key(Qt::Key_Escape);
    EXPECT_EQ(Popover::openCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), plan());
    EXPECT_EQ(plan()->verticalScrollBar()->value(), scrolledBefore);
}

TEST_F(AddByKeysInProgram, ReturnPlacesTheChosenFixtureAtThePlansCentreAndTheArrowsMoveWhereEnterPlacesNext)
{
    const std::vector<std::uint32_t> before = fixtures();
    const int steps = stack().count();
    key(Qt::Key_Insert);
    ASSERT_TRUE(downTo(QStringLiteral("fixturePainterButton")));
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), painter().fixtureLibrary()->view());
    key(Qt::Key_Return);
    // Armed, with the keys back on the plan.
    const FixtureModelKey* armed = engine->fixturePainter().fixtureModelKey();
    ASSERT_NE(armed, nullptr);
    EXPECT_EQ(*armed, BoxKey);
    EXPECT_EQ(Popover::openCount(), 0);
    ASSERT_EQ(QApplication::focusWidget(), plan());

    key(Qt::Key_Return);
    std::vector<std::uint32_t> now = fixtures();
    ASSERT_EQ(now.size(), before.size() + 1);
    EXPECT_EQ(stack().count(), steps + 1);
    const std::uint32_t first = now.back();
    const QPointF centre = planCentre();
    EXPECT_NEAR(placedAt(first).x(), centre.x(), 1.0);
    EXPECT_NEAR(placedAt(first).y(), centre.y(), 1.0);

    // A second Return on the same point places nothing more.
    key(Qt::Key_Return);
    EXPECT_EQ(fixtures().size(), now.size());

    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Right);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    now = fixtures();
    ASSERT_EQ(now.size(), before.size() + 2);
    EXPECT_EQ(stack().count(), steps + 2);
    const QPointF second = placedAt(now.back());
    const double zoom = plan()->transform().m11();
    EXPECT_NEAR(second.x() - placedAt(first).x(), 30.0 / zoom, 1.0);
    EXPECT_NEAR(second.y(), placedAt(first).y(), 1.0);

    // One step each.
    key(Qt::Key_Escape);
    QTest::keyClick(plan(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(fixtures().size(), before.size() + 1);
    QTest::keyClick(plan(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(fixtures().size(), before.size());
}

// By the mouse as by the keys: a row of Add's libraries clicked arms its
// painter and closes Add, so that the next click on the plan lands on the
// plan. Open, Add lay over the plan, and a click there meant to place the
// chosen scene started adding the card beneath it ("Dynamic Scene").
TEST_F(AddByKeysInProgram, ALibraryRowClickedClosesAddSoThatTheNextClickLandsOnThePlan)
{
    QToolButton* add = nullptr;
    for (QToolButton* button : engine->gui().findChildren<QToolButton*>()) {
        if (button->defaultAction() && button->defaultAction()->objectName() == QStringLiteral("addAction")
            && button->isVisible())
            add = button;
    }
    ASSERT_NE(add, nullptr);
    const auto clickRow = [this](QAbstractItemView& view, int row) {
        const QRect rect = view.visualRect(view.model()->index(row, 0, view.rootIndex()));
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
        settle();
    };
    const auto openPage = [&](const QString& card) {
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        ASSERT_EQ(Popover::openCount(), 1);
        auto* button = painter().findChild<QWidget*>(card);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
        ASSERT_EQ(Popover::openCount(), 1) << "a page of Add, still open";
    };

    openPage(QStringLiteral("scenePainterButton"));
    ASSERT_NE(painter().sceneLibrary(), nullptr);
    clickRow(*painter().sceneLibrary()->view(), 0);
    EXPECT_EQ(Popover::openCount(), 0);
    const std::uint8_t armed = engine->scenePainter().sceneType();
    EXPECT_NE(armed, ScenePainter::NoType);
    // What lies where Add was is the plan again.
    const QPoint planPoint = plan()->mapTo(&engine->gui(), plan()->rect().center());
    EXPECT_EQ(engine->gui().childAt(planPoint), plan()->viewport());
    key(Qt::Key_Escape);

    openPage(QStringLiteral("fixturePainterButton"));
    clickRow(*painter().fixtureLibrary()->view(), 0);
    EXPECT_EQ(Popover::openCount(), 0);
    const FixtureModelKey* fixture = engine->fixturePainter().fixtureModelKey();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(*fixture, BoxKey);
}

// The scene mode's hint promises "Ctrl+click to create multiple scenes":
// each Ctrl+click on the plan, the Control key pressed and let go around it
// as a keyboard does, makes one scene and the mode stays for the next; a
// plain click then makes the last one and ends the mode.
TEST_F(AddByKeysInProgram, EachCtrlClickOnThePlanMakesOneSceneAndTheModeStays)
{
    QToolButton* add = nullptr;
    for (QToolButton* button : engine->gui().findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->objectName() == QStringLiteral("addAction")
            && button->isVisible())
            add = button;
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    auto* scenesCard = painter().findChild<QWidget*>(QStringLiteral("scenePainterButton"));
    ASSERT_NE(scenesCard, nullptr);
    QTest::mouseClick(scenesCard, Qt::LeftButton, {}, scenesCard->rect().center());
    settle();
    ASSERT_NE(painter().sceneLibrary(), nullptr);
    QAbstractItemView& types = *painter().sceneLibrary()->view();
    const QRect row = types.visualRect(types.model()->index(0, 0, types.rootIndex()));
    QTest::mouseClick(types.viewport(), Qt::LeftButton, {}, row.center());
    settle();
    ScenePainter& scenes = engine->scenePainter();
    ASSERT_NE(scenes.sceneType(), ScenePainter::NoType);
    ASSERT_TRUE(engine->services().stateMachine().scenePainterState()->active());

    QWindow* window = engine->gui().windowHandle();
    ASSERT_NE(window, nullptr);
    const auto sceneCount = [] {
        std::size_t count = 0;
        auto it = Archive::ObjectIterator<Scene>::begin();
        while (it.next())
            ++count;
        return count;
    };
    const std::size_t before = sceneCount();
    const QPoint centre = plan()->viewport()->rect().center();
    const auto inWindow = [&](int dx) { return plan()->viewport()->mapTo(&engine->gui(), centre + QPoint(dx, 0)); };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QTest::mouseMove(window, inWindow(i * 60));
        QTest::keyPress(window, Qt::Key_Control);
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, inWindow(i * 60));
        QTest::keyRelease(window, Qt::Key_Control);
        settle();
        EXPECT_EQ(sceneCount(), before + std::size_t(i) + 1);
        EXPECT_TRUE(engine->services().stateMachine().scenePainterState()->active()) << "the mode stays for the next";
        EXPECT_NE(scenes.sceneType(), ScenePainter::NoType);
    }
    QTest::mouseMove(window, inWindow(-60));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow(-60));
    settle();
    EXPECT_EQ(sceneCount(), before + 3);
    EXPECT_FALSE(engine->services().stateMachine().scenePainterState()->active()) << "a plain click is the last";
}

// Chosen by a key, the type shows at once where Return would place it, the
// plan's centre: no pointer is over the plan to bring the preview there,
// and before it waited for the first arrow.
TEST_F(AddByKeysInProgram, TheTypeChosenByKeyShowsItsPreviewAtThePlansCentreBeforeAnyArrow)
{
    key(Qt::Key_Insert);
    ASSERT_TRUE(downTo(QStringLiteral("fixturePainterButton")));
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), painter().fixtureLibrary()->view());
    key(Qt::Key_Return);
    ASSERT_NE(engine->fixturePainter().fixtureModelKey(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), plan());

    const QPointF centre = planCentre();
    const std::optional<QPointF> previewAt = engine->fixturePainter().position();
    ASSERT_TRUE(previewAt.has_value());
    EXPECT_NEAR(previewAt->x(), centre.x(), 1.0);
    EXPECT_NEAR(previewAt->y(), centre.y(), 1.0);
    // Shown in the plan's view, where the user looks.
    const QRectF inView = plan()->mapToScene(plan()->viewport()->rect()).boundingRect();
    int shown = 0;
    for (const QGraphicsItem* item : engine->planScene().items())
        if (engine->fixturePainter().isPreviewItem(item) && item->isVisible()) {
            ++shown;
            EXPECT_NEAR(item->scenePos().x(), centre.x(), 1.0);
            EXPECT_NEAR(item->scenePos().y(), centre.y(), 1.0);
            EXPECT_TRUE(inView.contains(item->scenePos()));
        }
    EXPECT_EQ(shown, 1);

    // Return places it there without an arrow first.
    const std::vector<std::uint32_t> before = fixtures();
    key(Qt::Key_Return);
    ASSERT_EQ(fixtures().size(), before.size() + 1);
    EXPECT_NEAR(placedAt(fixtures().back()).x(), centre.x(), 1.0);
    EXPECT_NEAR(placedAt(fixtures().back()).y(), centre.y(), 1.0);
}

TEST_F(AddByKeysInProgram, TheMenuKeyAndShiftF10OpenTheSelectedFixturesMenu)
{
    const std::uint32_t box = addFixture(BoxKey, hall, {60, 60});
    settle();
    Pellin::Bitvector set(engine->services().selectionManager().capacity(VeskoSelectionManager::Fixtures));
    set.set(box);
    engine->services().selectionManager().selectFixtures(set, SelectionManager::ClearAndSelect);
    settle();
    plan()->setFocus(Qt::OtherFocusReason);
    for (const QKeyCombination combination : {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::SHIFT, Qt::Key_F10)}) {
        QTest::keyClick(plan(), combination.key(), combination.keyboardModifiers());
        settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << QKeySequence(combination).toString().toStdString();
        EXPECT_FALSE(menu->actions().isEmpty());
        menu->close();
        settle();
    }
}

// In a helper over the window the main window's pane keys mean nothing:
// Insert, F6 and Shift+F6 there open no Add behind it and leave the keyboard
// in the helper.
TEST_F(AddByKeysInProgram, TheMainWindowsPaneKeysDoNothingInAHelperOverIt)
{
    QAction* properties = engine->helperLaunchActions().action(HelperLaunchActions::EditProjectProperties);
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(properties->isEnabled());
    bool ran = false;
    QTimer::singleShot(0, [&] {
        HelperWidget* helper = nullptr;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* shown = qobject_cast<HelperWidget*>(widget); shown && shown->isVisible())
                helper = shown;
        ASSERT_NE(helper, nullptr);
        ran = true;
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && helper->isAncestorOf(focus) ? focus : helper;
        for (const QKeyCombination combination :
             {QKeyCombination(Qt::Key_Insert), QKeyCombination(Qt::Key_F6), QKeyCombination(Qt::SHIFT, Qt::Key_F6)}) {
            QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
            QApplication::processEvents();
            EXPECT_EQ(Popover::openCount(), 0) << QKeySequence(combination).toString().toStdString();
            EXPECT_FALSE(engine->gui().isAncestorOf(QApplication::focusWidget()) &&
                         !helper->isAncestorOf(QApplication::focusWidget()))
                << QKeySequence(combination).toString().toStdString();
        }
        helper->reject();
    });
    properties->trigger();
    settle();
    EXPECT_TRUE(ran);
}

// A helper opened where the keyboard stood in the tool bar and closed with
// Escape gives the focus back there: hidden, it handed the focus to the next
// control of the window's chain, which showed none.
TEST_F(AddByKeysInProgram, EscapeFromAHelperGivesTheFocusBackWhereItWas)
{
    key(Qt::Key_F6, Qt::ShiftModifier);
    QWidget* opener = QApplication::focusWidget();
    ASSERT_NE(opener, nullptr);
    ASSERT_TRUE(engine->gui().workspaceToolBar()->isAncestorOf(opener));
    QAction* library = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureFixtureModels);
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(library->isEnabled());
    bool closed = false;
    AppTest::runModalHelper<HelperWidget>(*library, [&](HelperWidget& helper) {
        QWidget* inside = QApplication::focusWidget();
        ASSERT_TRUE(inside && helper.isAncestorOf(inside));
        QTest::keyClick(inside, Qt::Key_Escape);
        QApplication::processEvents();
        closed = !helper.isVisible();
    });
    settle();
    EXPECT_TRUE(closed);
    EXPECT_EQ(QApplication::focusWidget(), opener);
}

// What the help centre lists is read from the window's own keys.
TEST_F(AddByKeysInProgram, TheListedShortcutsAreTheWindowsOwnKeys)
{
    const QList<QPair<QString, QString>> listed = WindowShortcuts::collect(engine->gui());
    auto keysOf = [&listed](const QString& command) {
        for (const auto& [name, keys] : listed)
            if (name == command)
                return keys;
        return QString();
    };
    const auto native = [](const QKeySequence& keys) { return keys.toString(QKeySequence::NativeText); };
    EXPECT_EQ(keysOf(QStringLiteral("Add")), native(QKeySequence(Qt::Key_Insert)));
    EXPECT_EQ(keysOf(QStringLiteral("Next Pane")), native(QKeySequence(Qt::Key_F6)));
    EXPECT_EQ(keysOf(QStringLiteral("Context Menu")),
              native(QKeySequence(Qt::Key_Menu)) + ", " + native(QKeySequence(Qt::SHIFT | Qt::Key_F10)));
    // Entries of the window's menus count too.
    int menuKeys = 0;
    for (const QAction* entry : engine->gui().mainMenu()->actions()) {
        if (entry->shortcut().isEmpty() || !entry->isVisible() || entry->text().isEmpty())
            continue;
        ++menuKeys;
        QString name = entry->text().remove(QLatin1Char('&'));
        if (name.endsWith(QStringLiteral("...")))
            name.chop(3);
        EXPECT_TRUE(keysOf(name).contains(native(entry->shortcut()))) << name.toStdString();
    }
    EXPECT_GT(menuKeys, 0);
    bool undo = false;
    for (const auto& [name, keys] : listed)
        undo = undo || (name.startsWith(QStringLiteral("Undo")) && keys == native(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    EXPECT_TRUE(undo);
}

// The type chosen by a key: the mode's tip under the plan names the keys
// from its first showing (it spoke of the mouse alone until a first key
// on the plan).
TEST_F(AddByKeysInProgram, TheTypeChosenByKeyHasTheModesTipNameTheKeysAtOnce)
{
    key(Qt::Key_Insert);
    ASSERT_TRUE(downTo(QStringLiteral("fixturePainterButton")));
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), painter().fixtureLibrary()->view());
    key(Qt::Key_Return);
    ASSERT_TRUE(engine->services().stateMachine().singleFixturePainterState()->active());
    ASSERT_EQ(QApplication::focusWidget(), plan());
    auto* tip = engine->gui().findChild<ElidedLabel*>(QStringLiteral("stateTipLabel"));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->text().contains(QLatin1String("Arrows move the cursor"))) << tip->text().toStdString();
    EXPECT_TRUE(tip->text().contains(QLatin1String("Return places"))) << tip->text().toStdString();
    key(Qt::Key_Escape);
}

} // namespace AddByKeysInProgramTestFile
