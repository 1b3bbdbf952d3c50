// The program as it ships (started as main() starts it, see
// shipped_program_app.cpp), worked with the keyboard alone, every key sent
// where the keyboard stands: the landing page's New Project card, the New
// Project helper to its Finish, then on the plan a fixture added through Add
// (Insert, the arrows and Return, Return again to place it), selected with
// Ctrl+A and moved with an arrow, renamed in the properties (F6 to reach them), and removed from the
// canvas with Delete. Each edit is taken back with Ctrl+Z and made again with
// Ctrl+Shift+Z with the focus where the user left it. Then the fixture is
// added again and patched from the patch grid's cell cursor (F6 to the tabs
// below, Right to the Patch tab, Tab to the grid, the arrows and Return),
// unpatched with Delete and patched at an address typed in the page's field; a space is drawn with the plan's cursor
// (Return at each corner, Backspace taking a stray corner back, Return on the first corner closing it), and a scene
// placed through Add with Return. Last the played controller (started by the
// test on 127.0.0.1) is made the project's controller from its card's menu
// (the Menu key) and the find page's typed address (the one unit found comes
// checked; unchecked, Commit is held back and says why), the project saved with Ctrl+S, and
// uploaded to it with Ctrl+U, the log-in typed and Return on each focused button.
// The whole road, run alone from the landing page, goes on to two rows of
// ten fixtures made as arrays and patched to a DMX and an Art-Net universe,
// two spaces with a scene each and an interaction before the upload, and
// counts its keys.

#include "appengine/services/modes/fixture_array_painter_state.h"
#include "appengine/services/modes/freeform_space_painter_state.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preference_ids.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/typed_access.h"
#include "helpers/configure_interaction_bindings/configure_interaction_bindings_helper.h"
#include "helpers/configure_interaction_bindings/interaction_binding_summary_page.h"
#include "helpers/configure_interaction_bindings/interaction_bindings_list_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_provider_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_card_button.h"
#include "helpers/configure_interaction_bindings/interaction_transform_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_properties_page.h"
#include "helpers/find_device_button.h"
#include "helpers/help_center.h"
#include "helpers/help_center/help_center_helper.h"
#include "helpers/help_center/help_center_home_page.h"
#include "helpers/help_center/keyboard_shortcuts_page.h"
#include "helpers/helper_login_widget.h"
#include "helpers/new_project/new_project_controller_page.h"
#include "helpers/new_project/new_project_helper.h"
#include "helpers/node_login_page.h"
#include "helpers/upload_project/upload_project_finish_page.h"
#include "helpers/upload_project/upload_project_helper.h"
#include "helpers/upload_project/upload_project_start_page.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/space.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "models/direct_connect_addresses_model.h"
#include "models/universe_model.h"
#include "node_network/node_controller.h"
#include "node_network/started_played_controller.h"
#include "pellin_widgets/elided_label.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/window_utilities.h"
#include "plan/fixture_painter.h"
#include "plan/scene_painter.h"
#include "plan/space_painter.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_scene_item.h"
#include "program_as_shipped/shipped_program_steps.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/controller_property_model.h"
#include "style/object_view_widget.h"
#include "text_utils/text_utils.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_tab_widget.h"
#include "style/vesko_title_label.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/fixture/fixture_property_widget.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/object_context_menus.h"
#include "widgets/painter_widget.h"
#include "widgets/password_widget.h"
#include "widgets/patch/patch_address_field.h"
#include "widgets/patch/patch_view.h"
#include "widgets/properties_panel.h"
#include "widgets/scene/scene_library_view.h"
#include "widgets/scene/scene_library_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAccessible>
#include <QDir>
#include <QHelpEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace KeyboardOnlyTestFile {

using namespace ShippedProgram;

// Generous: the played controller answers under the address sanitizer on a busy machine.
constexpr int AnswerTimeoutMs = 30000;

QWidget* keyboard()
{
    // An open menu takes the keys, as it grabs the keyboard.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : QApplication::activeWindow() ? QApplication::activeWindow() : window();
}

// The keys sent, a typed text counted per character.
int keysSent = 0;

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    ++keysSent;
    QTest::keyClick(keyboard(), key, modifiers);
    settle();
}

void type(const QString& text)
{
    keysSent += int(text.size());
    QTest::keyClicks(keyboard(), text);
    settle();
}

// Tab (Shift+Tab backwards) until the widget has the focus; false when it
// never gets it.
bool tabTo(const QWidget* target, int most = 60, bool backwards = false)
{
    for (int i = 0; i < most && QApplication::focusWidget() != target; ++i)
        press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget() == target;
}

QString focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(nothing)");
}

std::vector<std::uint32_t> fixtures()
{
    std::vector<std::uint32_t> ids;
    auto it = Archive::ObjectIterator<Fixture>::begin();
    while (it.next())
        ids.push_back(std::uint32_t(it.getObjectId()));
    return ids;
}

// The plan positions of the project's fixture instances.
std::vector<QPointF> placements()
{
    std::vector<QPointF> found;
    auto it = Archive::ObjectIterator<FixtureInstance>::begin();
    while (it.next())
        found.push_back(engine().planScene().planPosition(it->getLocation()));
    return found;
}

QString nameOf(std::uint32_t fixtureId)
{
    const auto fixture = Archive::findCommittedObject<Fixture>(fixtureId);
    return fixture ? fixture->getUserName() : QString();
}

// Ctrl+Z, then Ctrl+Shift+Z, where the keyboard stands: each takes one step
// and leaves the focus where it was.
void undoAndRedo(const std::function<bool()>& edited, const char* edit)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(edited()) << edit;
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(edited()) << edit << " after Ctrl+Z";
    EXPECT_EQ(QApplication::focusWidget(), focus) << edit << " after Ctrl+Z: " << focusName().toStdString();
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(edited()) << edit << " after Ctrl+Shift+Z";
    EXPECT_EQ(QApplication::focusWidget(), focus) << edit << " after Ctrl+Shift+Z: " << focusName().toStdString();
}

// Where the patch grid shows the fixture patched: its entry's first
// channel, -1 while it is not patched on the shown universe.
int patchedAt(const PatchView& grid, std::uint32_t fixture)
{
    for (const PatchModel::Patch& entry : grid.services().model.entries())
        if (std::uint32_t(entry.fixtureId) == fixture)
            return int(entry.startAddress);
    return -1;
}

void pressTimes(Qt::Key key, int times)
{
    for (int i = 0; i < times; ++i)
        press(key);
}

// Insert, then Down through Add's cards to the named one, Return.
void chooseAddCard(const char* card)
{
    press(Qt::Key_Insert);
    ASSERT_EQ(Popover::openCount(), 1);
    for (int i = 0; i < 8 && focusName() != QLatin1String(card); ++i)
        press(Qt::Key_Down);
    ASSERT_EQ(focusName().toStdString(), card);
    press(Qt::Key_Return);
}

// The New Project helper from the landing page's card, its pages walked with
// Tab and Space on Next, ended with Finish.
void newProjectByKeys()
{
    whileHelperShown([](HelperWidget& helper) {
        ASSERT_NE(qobject_cast<NewProjectHelper*>(&helper), nullptr);
        settle();
        // The profile page starts on the project's name.
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << focusName().toStdString();
        type(QStringLiteral("Keys"));
        for (int page = 0; page < 12; ++page) {
            QPushButton* next = helper.nextButton();
            if (!next->isVisibleTo(&helper) || !next->isEnabled())
                break;
            ASSERT_TRUE(tabTo(next)) << "page " << page << ": Next never takes the focus";
            press(Qt::Key_Space);
        }
        ASSERT_TRUE(tabTo(helper.finishButton()));
        press(Qt::Key_Space);
    });
}

// F6 to the tabs below the plan, Right to the named one.
void toContextTab(const char* name)
{
    QTabBar* tabs = window()->selectionContext()->tabWidget()->tabBar();
    for (int i = 0; i < 6 && QApplication::focusWidget() != tabs; ++i)
        press(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), tabs) << focusName().toStdString();
    for (int i = 0; i < 4 && tabs->tabText(tabs->currentIndex()) != QLatin1String(name); ++i)
        press(Qt::Key_Right);
    ASSERT_EQ(tabs->tabText(tabs->currentIndex()).toStdString(), name);
}

// The fixture added again, patched from the grid's cell cursor at its third
// channel and unpatched with Delete, each undone and redone.
void patchByKeys(VeskoPlanView* plan)
{
    chooseAddCard("fixturePainterButton");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), plan);
    press(Qt::Key_A, Qt::ControlModifier);
    const std::vector<std::uint32_t> made = fixtures();
    ASSERT_FALSE(made.empty());
    const std::uint32_t fixture = made.back();
    ASSERT_TRUE(engine().services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, fixture));

    // F6 to the tabs below the plan, Right to Patch, Tab to the grid.
    ASSERT_NO_FATAL_FAILURE(toContextTab("Patch"));
    auto* grid = window()->findChild<PatchView*>(QStringLiteral("patchView"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(tabTo(grid, 30)) << focusName().toStdString();
    ASSERT_GT(grid->grid().channelCount, 3) << "the new project's first universe shows";

    // Reached by Tab, the grid shows at once the cell Return patches at, the
    // first channel; two arrows move it on.
    ASSERT_TRUE(grid->cellCursor().isShown());
    ASSERT_EQ(grid->cellCursor().channel(), 0);
    pressTimes(Qt::Key_Right, 2);
    ASSERT_EQ(grid->cellCursor().channel(), 2);
    press(Qt::Key_Return);
    EXPECT_EQ(patchedAt(*grid, fixture), 2);
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Patch Fixtures");
    undoAndRedo([grid, fixture] { return patchedAt(*grid, fixture) == 2; }, "patching");

    // Delete unpatches the selected fixture.
    ASSERT_EQ(QApplication::focusWidget(), grid);
    press(Qt::Key_Delete);
    EXPECT_EQ(patchedAt(*grid, fixture), -1);
    undoAndRedo([grid, fixture] { return patchedAt(*grid, fixture) == -1; }, "unpatching");

    // An address typed in the page's field: the fixture starts at 10. The
    // field reads before the universe list, the grid's tool bar and the
    // grid: Shift+Tab back to it.
    auto* field = window()->findChild<PatchAddressField*>(QStringLiteral("patchAddressField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(tabTo(field, 6, true)) << focusName().toStdString();
    type(QStringLiteral("10"));
    press(Qt::Key_Return);
    EXPECT_EQ(patchedAt(*grid, fixture), 9);
    EXPECT_EQ(grid->cellCursor().channel(), 9);
    EXPECT_TRUE(field->text().isEmpty());
    undoAndRedo([grid, fixture] { return patchedAt(*grid, fixture) == 9; }, "patching at a typed address");
}

// A square space drawn with the plan's cursor from the view's centre, a
// stray corner taken back with Backspace, closed with Return on the first.
void drawSpaceByKeys(VeskoPlanView* plan)
{
    press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), plan);
    const std::size_t spaces = countOf<Space>();
    chooseAddCard("spacePainterButton");
    ASSERT_TRUE(
        TestSupport::waitUntil([] { return engine().services().stateMachine().spacePainterState()->active(); }, StepTimeoutMs));
    ASSERT_EQ(QApplication::focusWidget(), plan) << focusName().toStdString();
    // Well inside the plan from the view's centre.
    constexpr int Side = 6;
    press(Qt::Key_Return);
    ASSERT_TRUE(engine().services().stateMachine().freeformSpacePainterState()->active())
        << engine().services().stateMachine().currentStateName().toStdString();
    pressTimes(Qt::Key_Right, Side);
    press(Qt::Key_Return);
    // A stray corner, taken back.
    pressTimes(Qt::Key_Up, Side / 2);
    press(Qt::Key_Return);
    press(Qt::Key_Backspace);
    pressTimes(Qt::Key_Down, Side / 2);
    pressTimes(Qt::Key_Down, Side);
    press(Qt::Key_Return);
    pressTimes(Qt::Key_Left, Side);
    press(Qt::Key_Return);
    pressTimes(Qt::Key_Up, Side);
    ASSERT_EQ(countOf<Space>(), spaces);
    press(Qt::Key_Return);
    EXPECT_EQ(countOf<Space>(), spaces + 1);
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Create Space");
    undoAndRedo([spaces] { return countOf<Space>() == spaces + 1; }, "drawing a space");
    for (int i = 0; i < 3 && !engine().services().stateMachine().selectState()->active(); ++i)
        press(Qt::Key_Escape);
    EXPECT_TRUE(engine().services().stateMachine().selectState()->active())
        << engine().services().stateMachine().currentStateName().toStdString();
}

// An arrow held down: the key's repeats, sent where the keyboard stands.
void hold(Qt::Key key, int repeats)
{
    for (int i = 0; i < repeats; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(keyboard(), &repeat);
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(keyboard(), &release);
    settle();
}

void chooseSceneType(VeskoPlanView* plan)
{
    chooseAddCard("scenePainterButton");
    PainterWidget& painter = *window()->painterPanel();
    ASSERT_NE(painter.sceneLibrary(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(painter.sceneLibrary()->view()))
        << focusName().toStdString();
    press(Qt::Key_Return);
    ASSERT_TRUE(engine().services().stateMachine().scenePainterState()->active())
        << engine().services().stateMachine().currentStateName().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), plan) << focusName().toStdString();
}

// A scene type chosen in Add with Return, placed at the plan's cursor. First
// an arrow held at the plan's edge: the preview stops inside the plan.
void placeSceneByKeys(VeskoPlanView* plan)
{
    ASSERT_EQ(QApplication::focusWidget(), plan) << focusName().toStdString();
    const std::size_t scenes = countOf<Scene>();
    chooseSceneType(plan);
    const QRectF planRect = engine().planScene().sceneRect();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        hold(key, 600);
        ASSERT_NE(engine().scenePainter().preview(), nullptr);
        const QPointF at = engine().scenePainter().preview()->pos();
        EXPECT_TRUE(planRect.contains(at)) << "after " << key << ": " << at.x() << ", " << at.y();
        EXPECT_TRUE(engine().scenePainter().preview()->isVisible()) << key;
    }
    EXPECT_EQ(countOf<Scene>(), scenes);
    // Escape leaves the mode; the next one starts again at the view's centre.
    press(Qt::Key_Escape);
    ASSERT_TRUE(engine().services().stateMachine().selectState()->active())
        << engine().services().stateMachine().currentStateName().toStdString();
    chooseSceneType(plan);
    pressTimes(Qt::Key_Right, 5);
    pressTimes(Qt::Key_Down, 5);
    press(Qt::Key_Return);
    EXPECT_EQ(countOf<Scene>(), scenes + 1);
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Create Scene");
    // The new scene opens in its editor, whose edits are its own: Escape
    // leaves it, and the project's undo takes the placement back.
    for (int i = 0; i < 3 && !engine().services().stateMachine().selectState()->active(); ++i)
        press(Qt::Key_Escape);
    ASSERT_TRUE(engine().services().stateMachine().selectState()->active())
        << engine().services().stateMachine().currentStateName().toStdString();
    undoAndRedo([scenes] { return countOf<Scene>() == scenes + 1; }, "placing a scene");
}

// What holds the focus, by kind, name and text, for a failure's message.
QString describeFocus()
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(nothing)");
    QString text = QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(focus))
        text += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
    return text;
}

// Ctrl+S on the new project: the save dialog asks for the file, whose name
// is typed over the one offered, Return.
void saveByKeys()
{
    const QString path = QDir::home().filePath(QStringLiteral("Keys"));
    QObject context;
    QTimer::singleShot(0, &context, [path] {
        QFileDialog* dialog = nullptr;
        TestSupport::waitUntil(
            [&dialog] {
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return dialog != nullptr;
            },
            StepTimeoutMs);
        ASSERT_NE(dialog, nullptr) << "Ctrl+S asks for the file";
        // The window manager's part: the new dialog is the active window.
        QApplication::setActiveWindow(dialog);
        settle();
        const auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_NE(name, nullptr) << describeFocus().toStdString();
        if (name && dialog->isAncestorOf(name)) {
            press(Qt::Key_A, Qt::ControlModifier);
            type(path);
            press(Qt::Key_Return);
        }
        // A step that failed leaves the dialog open: closed, so that Ctrl+S returns.
        if (dialog->isVisible())
            dialog->reject();
    });
    press(Qt::Key_S, Qt::ControlModifier);
    // The window manager's part again: the window is active once the dialog closed.
    QApplication::setActiveWindow(window());
    settle();
    ASSERT_TRUE(TestSupport::waitUntil([] { return !window()->windowHandle()->title().contains(QLatin1Char('*')); },
                                       StepTimeoutMs))
        << window()->windowHandle()->title().toStdString();
    EXPECT_TRUE(window()->windowHandle()->title().startsWith(QLatin1String("Keys")))
        << window()->windowHandle()->title().toStdString();
}

// The project's controller made the played one by keys: F6 to the tabs below
// the plan, Right to Network, Tab to the controller's card, the Menu key,
// Down to "Change controller...", Return; in the helper Tab to "Find ... by
// IP address", Return, Return on the find page's "+", the address typed,
// Return, Finish; back on the list the unit found there comes checked (Space
// unchecks it, and Commit is then held back, saying why; Space checks it again) and
// Return on Commit assigns it.
void assignControllerByKeys(VeskoPlanView* plan, const StartedPlayedController& played)
{
    press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), plan);
    const int fromThePlan = keysSent;
    ASSERT_NO_FATAL_FAILURE(toContextTab("Network"));
    auto* cards = window()->findChild<QAbstractItemView*>(QStringLiteral("networkView"));
    ASSERT_NE(cards, nullptr);
    const int beforeTabs = keysSent;
    ASSERT_TRUE(tabTo(cards, 10)) << describeFocus().toStdString();
    const int tabs = keysSent - beforeTabs;
    press(Qt::Key_Menu);
    QMenu* menu = window()->objectMenus()->openMenu();
    ASSERT_NE(menu, nullptr) << "the Menu key opens the card's menu";
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    QAction* change = engine().controllerPropertyModel().action(ControllerPropertyModel::ChangeControllerAction);
    for (int i = 0; i < 4 && menu->activeAction() != change; ++i)
        press(Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), change);
    // From the plan to the menu's "Change controller...": it took 21 Tabs
    // before the card had its menu key.
    constexpr int MostKeysToChangeController = 12;
    std::cout << "Change controller: " << keysSent - fromThePlan << " keys from the plan, " << tabs
              << " Tabs from the tabs below the plan to the card\n";
    EXPECT_LE(keysSent - fromThePlan, MostKeysToChangeController);
    whileHelperShown([&](HelperWidget& helper) {
        settle();
        auto* find = helper.findChild<QWidget*>(QStringLiteral("findDeviceButton"));
        ASSERT_NE(find, nullptr);
        ASSERT_TRUE(tabTo(find, 10)) << describeFocus().toStdString();
        press(Qt::Key_Return);
        ASSERT_EQ(QString::fromLatin1(helper.getCurrentPage()->metaObject()->className()).toStdString(),
                  "FindDevicePage");
        // The page starts on its "+"; Return opens the address field.
        press(Qt::Key_Return);
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << describeFocus().toStdString();
        type(QStringLiteral("127.0.0.1:%1").arg(played.sessionPort));
        press(Qt::Key_Return);
        ASSERT_TRUE(tabTo(helper.finishButton(), 10)) << describeFocus().toStdString();
        press(Qt::Key_Return);
        // Back on the list of units, which holds the focus once the page
        // has come (on a loaded machine after the key's own return).
        QAbstractItemView* devices = nullptr;
        TestSupport::waitUntil(
            [&devices] { return (devices = qobject_cast<QAbstractItemView*>(QApplication::focusWidget())); },
            StepTimeoutMs);
        ASSERT_NE(devices, nullptr) << describeFocus().toStdString();
        ASSERT_TRUE(TestSupport::waitUntil([devices] { return devices->model()->rowCount() == 1; }, AnswerTimeoutMs))
            << played.output.toStdString();
        ASSERT_EQ(devices->currentIndex().row(), 0);
        // The project has no unit: the only one found comes checked.
        ASSERT_TRUE(TestSupport::waitUntil(
            [devices] { return devices->model()->index(0, 0).data(Qt::CheckStateRole).toInt() == int(Qt::Checked); },
            StepTimeoutMs));
        // Unchecked with Space, Commit would assign nothing: it is held
        // back, and the words beside it say why; Space checks it again.
        press(Qt::Key_Space);
        ASSERT_EQ(devices->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_EQ(helper.incompleteReasonLabel()->text().toStdString(),
                  "Check the Kivorra Control to assign in the list (Space, or a click on its box).");
        ASSERT_TRUE(helper.isVisible());
        ASSERT_TRUE(tabTo(devices, 10)) << describeFocus().toStdString();
        press(Qt::Key_Space);
        ASSERT_EQ(devices->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        ASSERT_TRUE(tabTo(helper.finishButton(), 10)) << describeFocus().toStdString();
        ASSERT_EQ(helper.finishButton()->text().toStdString(), "Commit");
        press(Qt::Key_Return);
        EXPECT_FALSE(helper.isVisible()) << "on " << helper.getCurrentPage()->metaObject()->className();
    });
    press(Qt::Key_Return);
    const auto controller = Archive::findCommittedObject<Controller>(0);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->getSerialNumber(0).toStdString(), "K2480");
}

// Ctrl+U, Return on the focused "Upload Project", the log-in typed (Tab from
// the name to the password), Return on Next, and on the outcome page, once
// the played controller has taken the project, Return on Finish.
void uploadByKeys(const StartedPlayedController& played)
{
    whileHelperShown([&](HelperWidget& helper) {
        auto* upload = qobject_cast<UploadProjectHelper*>(&helper);
        ASSERT_NE(upload, nullptr);
        const auto* start = static_cast<const HelperPage*>(upload->startPage());
        ASSERT_TRUE(TestSupport::waitUntil(
            [upload, start] { return upload->getCurrentPage() == start && upload->nextButton()->isEnabled(); },
            AnswerTimeoutMs));
        settle();
        ASSERT_TRUE(tabTo(upload->nextButton(), 10)) << describeFocus().toStdString();
        ASSERT_EQ(upload->nextButton()->text().toStdString(), "Upload Project");
        press(Qt::Key_Return);
        ASSERT_EQ(upload->getCurrentPage(), static_cast<HelperPage*>(upload->loginPage()));
        HelperLoginWidget& login = *upload->loginPage()->loginWidget();
        ASSERT_EQ(QApplication::focusWidget(), login.usernameField()) << describeFocus().toStdString();
        type(QStringLiteral("admin"));
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), login.passwordField()->lineEdit()) << describeFocus().toStdString();
        type(QStringLiteral("secret"));
        ASSERT_TRUE(tabTo(upload->nextButton(), 10)) << describeFocus().toStdString();
        press(Qt::Key_Return);
        const auto finished = [upload] {
            return upload->getCurrentPage() == static_cast<HelperPage*>(upload->finishPage());
        };
        ASSERT_TRUE(TestSupport::waitUntil([&] { return finished() || !login.messageLabel()->text().isEmpty(); },
                                           AnswerTimeoutMs))
            << played.output.toStdString();
        ASSERT_TRUE(finished()) << login.messageLabel()->text().toStdString();
        EXPECT_EQ(upload->finishPage()->header()->titleLabel()->text().toStdString(), "Upload Succeeded");
        EXPECT_EQ(QApplication::focusWidget(), upload->finishButton()) << describeFocus().toStdString();
        press(Qt::Key_Return);
        EXPECT_FALSE(upload->isVisible());
    });
    press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(TestSupport::waitUntil([&played] { return played.uploadsRead() == 1; }, AnswerTimeoutMs))
        << played.output.toStdString();
}

// A key and the text after it, queued as a quick typist's keys are: all of
// them wait before the first is handled.
void postKeys(QObject* receiver, const QKeyCombination& first, const QString& text)
{
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, first.key(), first.keyboardModifiers()));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, first.key(), first.keyboardModifiers()));
    for (const QChar c : text) {
        const auto key = Qt::Key(c.toUpper().unicode());
        const Qt::KeyboardModifiers modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, modifiers, QString(c)));
        QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key, modifiers, QString(c)));
    }
}

// Ctrl+N and the new project's name typed at once after it, before the
// helper has opened: every letter reaches the name field, in the order
// typed, whether the keys went to the window (as the desktop sends them) or
// to the control that had the focus before the helper took it.
TEST(ProgramFromTheKeyboard, KeysTypedAsNewProjectOpensReachItsNameField)
{
    ASSERT_TRUE(TestSupport::waitUntil(
        [] { return window() && window()->isVisible() && window()->currentPage() == VeskoGui::LandingPageIndex; },
        StartTimeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    QApplication::setActiveWindow(window());
    settle();
    struct Case
    {
        const char* name;
        bool toTheWindow;
    };
    for (const Case& entry : {Case{"sent to the window", true}, Case{"sent to the control focused before", false}}) {
        SCOPED_TRACE(entry.name);
        auto* card = window()->findChild<QWidget*>(QStringLiteral("newProjectCard"));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(tabTo(card, 12)) << focusName().toStdString();
        bool read = false;
        bool opened = false;
        QString typed;
        QString focused;
        postKeys(entry.toTheWindow ? static_cast<QObject*>(window()->windowHandle()) : keyboard(),
                 QKeyCombination(Qt::ControlModifier, Qt::Key_N), QStringLiteral("DE Test"));
        // Queued behind the keys: read once every one of them was handled.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                read = true;
                HelperWidget* helper = shownHelper();
                opened = qobject_cast<NewProjectHelper*>(helper) != nullptr;
                if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                    typed = field->text();
                focused = focusName();
                if (helper) {
                    AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
                    helper->reject();
                }
            },
            Qt::QueuedConnection);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return read && !shownHelper(); }, StepTimeoutMs));
        EXPECT_TRUE(opened);
        EXPECT_EQ(typed.toStdString(), "DE Test") << "focus on " << focused.toStdString();
        settle();
        ASSERT_EQ(window()->currentPage(), VeskoGui::LandingPageIndex);
    }
}

TEST(ProgramFromTheKeyboard,
     ANewProjectAFixtureAddedMovedRenamedRemovedPatchedASpaceDrawnAndASceneEachUndoneAndRedoneThenUploaded)
{
    ASSERT_TRUE(TestSupport::waitUntil(
        [] { return window() && window()->isVisible() && window()->currentPage() == VeskoGui::LandingPageIndex; },
        StartTimeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    QApplication::setActiveWindow(window());
    settle();

    // The landing page: Tab to the New Project card, Return.
    auto* card = window()->findChild<QWidget*>(QStringLiteral("newProjectCard"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(tabTo(card, 12)) << focusName().toStdString();
    newProjectByKeys();
    press(Qt::Key_Return);
    ASSERT_TRUE(TestSupport::waitUntil(
        [] { return window()->currentPage() == VeskoGui::WorkspacePageIndex && engine().isProjectActive(); },
        StepTimeoutMs));
    settle();
    QApplication::setActiveWindow(window());
    VeskoPlanView* plan = window()->planView();
    // Escape brings the keyboard to the plan from wherever it is.
    press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), plan) << focusName().toStdString();

    // Add: Insert, Down to the fixtures, Return, Return on the first type.
    press(Qt::Key_Insert);
    ASSERT_EQ(Popover::openCount(), 1);
    for (int i = 0; i < 8 && focusName() != QStringLiteral("fixturePainterButton"); ++i)
        press(Qt::Key_Down);
    ASSERT_EQ(focusName().toStdString(), "fixturePainterButton");
    press(Qt::Key_Return);
    PainterWidget& painter = *window()->painterPanel();
    ASSERT_EQ(QApplication::focusWidget(), painter.fixtureLibrary()->view());
    press(Qt::Key_Return);
    ASSERT_NE(engine().fixturePainter().fixtureModelKey(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), plan);
    // Placed where the plan's keyboard cursor stands, its centre.
    press(Qt::Key_Return);
    const std::vector<std::uint32_t> made = fixtures();
    ASSERT_EQ(made.size(), 1u);
    const std::uint32_t fixture = made.front();
    undoAndRedo([] { return fixtures().size() == 1; }, "adding");
    press(Qt::Key_Escape);
    EXPECT_TRUE(engine().services().stateMachine().selectState()->active()) << engine().services().stateMachine().currentStateName().toStdString();

    // Moved: Select All takes it on the plan, Right moves it by the grid's step.
    press(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(engine().services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, fixture));
    ASSERT_EQ(placements().size(), 1u);
    const QPointF before = placements().front();
    press(Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), plan);
    undoAndRedo([before] { return placements().size() == 1 && placements().front().x() > before.x(); }, "moving");

    // Renamed: F6 to the properties, Tab to the name, typed, Return.
    auto* view = window()->propertiesPanel()->findChild<FixturePropertyWidget*>();
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 6 && !window()->propertiesPanel()->isAncestorOf(QApplication::focusWidget()); ++i)
        press(Qt::Key_F6);
    ASSERT_TRUE(window()->propertiesPanel()->isAncestorOf(QApplication::focusWidget())) << focusName().toStdString();
    ASSERT_TRUE(tabTo(view->nameEdit(), 40)) << focusName().toStdString();
    const QString oldName = nameOf(fixture);
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("Stage Left"));
    press(Qt::Key_Return);
    EXPECT_EQ(nameOf(fixture), QStringLiteral("Stage Left"));
    undoAndRedo([fixture] { return nameOf(fixture) == QStringLiteral("Stage Left"); }, "renaming");

    // Removed from the canvas: Escape back to the plan, Delete.
    press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), plan);
    if (!engine().services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, fixture))
        press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    EXPECT_TRUE(placements().empty());
    undoAndRedo([] { return placements().empty(); }, "removing");

    patchByKeys(plan);
    drawSpaceByKeys(plan);
    placeSceneByKeys(plan);

    StartedPlayedController played;
    ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                             {playedArgument(PlayedOption::Serial), QStringLiteral("K2480"), playedArgument(PlayedOption::Name),
                              QStringLiteral("Lobby"), playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0")}))
        << played.error.toStdString();
    assignControllerByKeys(plan, played);
    // Saved as a user saves before an upload: the title's "*" goes.
    ASSERT_TRUE(window()->windowHandle()->title().contains(QLatin1Char('*')));
    saveByKeys();
    uploadByKeys(played);
}

// The tests below go on in the project the road above left open (or in a
// new one made by keys when run alone), at the plan with nothing selected.
void atThePlanByKeys()
{
    ASSERT_TRUE(TestSupport::waitUntil([] { return window() && window()->isVisible(); }, StartTimeoutMs));
    if (!engine().isProjectActive()) {
        ASSERT_TRUE(TestSupport::waitUntil([] { return window()->currentPage() == VeskoGui::LandingPageIndex; },
                                           StartTimeoutMs));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        QApplication::setActiveWindow(window());
        settle();
        auto* card = window()->findChild<QWidget*>(QStringLiteral("newProjectCard"));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(tabTo(card, 12)) << focusName().toStdString();
        newProjectByKeys();
        press(Qt::Key_Return);
        ASSERT_TRUE(TestSupport::waitUntil(
            [] { return window()->currentPage() == VeskoGui::WorkspacePageIndex && engine().isProjectActive(); },
            StepTimeoutMs));
    }
    settle();
    QApplication::setActiveWindow(window());
    // Escape also ends the walkthrough a new project may start, which takes
    // Tab and Shift+Tab for its own steps while it runs.
    press(Qt::Key_Escape);
    for (int i = 0;
         i < 4
         && (!engine().services().stateMachine().selectState()->active() || QApplication::focusWidget() != window()->planView());
         ++i)
        press(Qt::Key_Escape);
    ASSERT_TRUE(engine().services().stateMachine().selectState()->active())
        << engine().services().stateMachine().currentStateName().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), window()->planView()) << focusName().toStdString();
    engine().services().selectionManager().clearSelection(VeskoSelectionManager::FixtureInstances);
    settle();
}

void snapToGrid(bool on)
{
    QAction* snap = engine().services().preferences().actionFor(VeskoPreferences::SnapToGrid);
    ASSERT_NE(snap, nullptr);
    snap->setChecked(on);
    settle();
    ASSERT_EQ(engine().planScene().getSnapToGridSpacing(), on);
}

// The fixtures' cursor starts where the keys left it, maybe on a fixture,
// which the preview then says it would change or replace, or in a space the
// tests before drew: Up until it says it adds one, outside every space
// drawn (a row would cross the space's edge).
void offTheFixtures()
{
    const auto adding = [] {
        const QString title = engine().fixturePainter().stateText().titleText();
        const std::optional<QPointF> at = engine().fixturePainter().position();
        return !title.startsWith(QLatin1String("Change type")) && !title.startsWith(QLatin1String("Replace")) && at
               && engine().planScene().spaceAt({*at}) <= 0;
    };
    for (int i = 0; i < 20 && !adding(); ++i)
        press(Qt::Key_Up);
    ASSERT_TRUE(adding()) << engine().fixturePainter().stateText().titleText().toStdString();
}

// Add's first fixture type chosen with Return: fixtures are placed.
void startPlacingFixtures()
{
    chooseAddCard("fixturePainterButton");
    ASSERT_EQ(QApplication::focusWidget(), window()->painterPanel()->fixtureLibrary()->view());
    press(Qt::Key_Return);
    ASSERT_TRUE(engine().services().stateMachine().singleFixturePainterState()->active())
        << engine().services().stateMachine().currentStateName().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), window()->planView()) << focusName().toStdString();
}

std::map<std::uint32_t, QPointF> instancesAt()
{
    std::map<std::uint32_t, QPointF> found;
    auto it = Archive::ObjectIterator<FixtureInstance>::begin();
    while (it.next())
        found[std::uint32_t(it.getObjectId())] = engine().planScene().planPosition(it->getLocation());
    return found;
}

// The positions of the instances not in `before`, left to right.
std::vector<QPointF> madeSince(const std::map<std::uint32_t, QPointF>& before)
{
    std::vector<QPointF> made;
    for (const auto& [id, at] : instancesAt())
        if (!before.count(id))
            made.push_back(at);
    std::sort(made.begin(), made.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    return made;
}

// One row, each fixture the same step from the last.
void expectEvenRow(const std::vector<QPointF>& row, std::size_t count)
{
    ASSERT_EQ(row.size(), count);
    const double step = row[1].x() - row[0].x();
    EXPECT_GT(step, 0);
    for (std::size_t i = 1; i < row.size(); ++i) {
        EXPECT_NEAR(row[i].x() - row[i - 1].x(), step, 1e-6) << "fixture " << i;
        EXPECT_NEAR(row[i].y(), row[0].y(), 1e-6) << "fixture " << i;
    }
}

QToolButton* shownButtonOf(const QAction* action)
{
    for (QToolButton* button : window()->findChildren<QToolButton*>())
        if (button->defaultAction() == action && button->isVisible() && button->isEnabled()
            && (button->focusPolicy() & Qt::TabFocus))
            return button;
    return nullptr;
}

class ArraysFromTheKeyboard : public ::testing::TestWithParam<bool>
{
};

// Ten fixtures in a row: Ctrl+Return starts the array at the plan's cursor,
// nine Rights add nine columns, Return sets it, Return commits it. Evenly
// spaced, one undo step, with the grid snapped to and without.
TEST_P(ArraysFromTheKeyboard, TenFixturesInARowStandEvenlySpacedAndAreOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    ASSERT_NO_FATAL_FAILURE(snapToGrid(GetParam()));
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    ASSERT_NO_FATAL_FAILURE(offTheFixtures());
    const std::map<std::uint32_t, QPointF> before = instancesAt();
    const std::size_t fixturesBefore = fixtures().size();
    const int start = keysSent;
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(engine().services().stateMachine().fixtureArrayPainterState()->active())
        << engine().services().stateMachine().currentStateName().toStdString();
    pressTimes(Qt::Key_Right, 9);
    press(Qt::Key_Return);
    EXPECT_EQ(fixtures().size(), fixturesBefore) << "set, not yet committed";
    press(Qt::Key_Return);
    const int arrayKeys = keysSent - start;
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fixtures().size() == fixturesBefore + 10; }, StepTimeoutMs))
        << fixtures().size() - fixturesBefore << " made; "
        << engine().arrayCreationToolPropertyModel().stateText().tipText().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectEvenRow(madeSince(before), 10));
    EXPECT_EQ(arrayKeys, 12);
    RecordProperty("arrayKeys", arrayKeys);
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Create Fixture Array");
    ASSERT_TRUE(TestSupport::waitUntil([] { return engine().services().stateMachine().singleFixturePainterState()->active(); },
                                       StepTimeoutMs))
        << engine().services().stateMachine().currentStateName().toStdString();
    press(Qt::Key_Escape);
    ASSERT_TRUE(engine().services().stateMachine().selectState()->active());
    undoAndRedo([&] { return fixtures().size() == fixturesBefore + 10; }, "making the array");
    snapToGrid(false);
}

INSTANTIATE_TEST_SUITE_P(GridSnappedOrNot, ArraysFromTheKeyboard, ::testing::Bool());

// The count typed in the array's own field: two columns by one Right, Return
// sets the array, F6 and Tab to Columns, "10" and Return, Shift+F6 back to
// the plan and Return commits it.
TEST(ProgramFromTheKeyboard, AnArraysCountTypedInItsFieldMakesThatManyAndReturnOnThePlanCommitsIt)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    const std::map<std::uint32_t, QPointF> before = instancesAt();
    const std::size_t fixturesBefore = fixtures().size();
    press(Qt::Key_Return, Qt::ControlModifier);
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    ASSERT_TRUE(engine().services().stateMachine().fixtureArrayPainterState()->active());
    auto* columns = window()->findChild<QSpinBox*>(QStringLiteral("arrayColumns"));
    ASSERT_NE(columns, nullptr);
    ASSERT_EQ(columns->value(), 2);
    // F6 to the properties beside the plan, Tab to the field.
    for (int i = 0; i < 6 && !window()->propertiesPanel()->isAncestorOf(QApplication::focusWidget()); ++i)
        press(Qt::Key_F6);
    ASSERT_TRUE(tabTo(columns, 40)) << describeFocus().toStdString();
    EXPECT_TRUE(engine().services().stateMachine().fixtureArrayPainterState()->active()) << "Tab keeps the mode";
    type(QStringLiteral("10"));
    press(Qt::Key_Return);
    EXPECT_EQ(columns->value(), 10);
    EXPECT_TRUE(engine().services().stateMachine().fixtureArrayPainterState()->active());
    // Shift+F6 back to the plan, where Return commits the array.
    for (int i = 0; i < 6 && QApplication::focusWidget() != window()->planView(); ++i)
        press(Qt::Key_F6, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), window()->planView()) << describeFocus().toStdString();
    ASSERT_TRUE(engine().services().stateMachine().fixtureArrayPainterState()->active());
    press(Qt::Key_Return);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fixtures().size() == fixturesBefore + 10; }, StepTimeoutMs))
        << fixtures().size() - fixturesBefore << " made";
    ASSERT_NO_FATAL_FAILURE(expectEvenRow(madeSince(before), 10));
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Create Fixture Array");
    press(Qt::Key_Escape);
}

// An array of three set on the plan and Tab to its Columns field: Return
// there, with nothing typed, commits the array as the mode's tip says (it
// did nothing), and the keys go on placing from the plan.
TEST(ProgramFromTheKeyboard, ReturnInAnArraysFieldWithNothingTypedCommitsTheArray)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    ASSERT_NO_FATAL_FAILURE(offTheFixtures());
    const std::map<std::uint32_t, QPointF> before = instancesAt();
    const std::size_t fixturesBefore = fixtures().size();
    press(Qt::Key_Return, Qt::ControlModifier);
    pressTimes(Qt::Key_Right, 2);
    press(Qt::Key_Return);
    ASSERT_TRUE(engine().services().stateMachine().fixtureArrayPainterState()->active());
    EXPECT_TRUE(engine().arrayCreationToolPropertyModel().stateText().keyTipText().contains(
        QLatin1String("Return commits")));
    auto* columns = window()->findChild<QSpinBox*>(QStringLiteral("arrayColumns"));
    ASSERT_NE(columns, nullptr);
    ASSERT_EQ(columns->value(), 3);
    ASSERT_TRUE(tabTo(columns, 40)) << describeFocus().toStdString();
    press(Qt::Key_Return);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fixtures().size() == fixturesBefore + 3; }, StepTimeoutMs))
        << fixtures().size() - fixturesBefore << " made";
    ASSERT_NO_FATAL_FAILURE(expectEvenRow(madeSince(before), 3));
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Create Fixture Array");
    ASSERT_TRUE(TestSupport::waitUntil([] { return engine().services().stateMachine().singleFixturePainterState()->active(); },
                                       StepTimeoutMs))
        << engine().services().stateMachine().currentStateName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), window()->planView()) << describeFocus().toStdString();
    press(Qt::Key_Escape);
    ASSERT_TRUE(engine().services().stateMachine().selectState()->active());
}

// A count typed in the array's field: the first Return applies it (the
// array grows to it on the plan), the next one commits it from the field.
TEST(ProgramFromTheKeyboard, ReturnAfterACountTypedInAnArraysFieldAppliesItAndTheNextReturnCommits)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    ASSERT_NO_FATAL_FAILURE(offTheFixtures());
    const std::size_t fixturesBefore = fixtures().size();
    press(Qt::Key_Return, Qt::ControlModifier);
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    ASSERT_TRUE(engine().services().stateMachine().fixtureArrayPainterState()->active());
    auto* columns = window()->findChild<QSpinBox*>(QStringLiteral("arrayColumns"));
    ASSERT_NE(columns, nullptr);
    ASSERT_TRUE(tabTo(columns, 40)) << describeFocus().toStdString();
    type(QStringLiteral("4"));
    press(Qt::Key_Return);
    EXPECT_EQ(columns->value(), 4);
    EXPECT_TRUE(engine().services().stateMachine().fixtureArrayPainterState()->active()) << "the typed count applied, no more";
    EXPECT_EQ(fixtures().size(), fixturesBefore);
    press(Qt::Key_Return);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fixtures().size() == fixturesBefore + 4; }, StepTimeoutMs))
        << fixtures().size() - fixturesBefore << " made";
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Create Fixture Array");
    ASSERT_TRUE(TestSupport::waitUntil([] { return engine().services().stateMachine().singleFixturePainterState()->active(); },
                                       StepTimeoutMs));
    press(Qt::Key_Escape);
    ASSERT_TRUE(engine().services().stateMachine().selectState()->active());
}

// With the grid snapped to, a coarse step is whole grid cells and Shift
// moves the preview finely, off the grid.
TEST(ProgramFromTheKeyboard, ShiftMovesTheCursorFinelyAlsoWithTheGridSnappedToAndArrowsByWholeCells)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    ASSERT_NO_FATAL_FAILURE(snapToGrid(true));
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    FixturePainter& painter = engine().fixturePainter();
    ASSERT_TRUE(painter.position());
    const QPointF cell = engine().planScene().snapCell();
    ASSERT_GT(cell.x(), 0);
    // Above the rows the arrays before made: over a fixture the preview
    // stands on it (to replace it).
    pressTimes(Qt::Key_Up, 8);
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Right);
        xs.push_back(painter.position()->x());
    }
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double cells = (xs[i] - xs[i - 1]) / cell.x();
        EXPECT_GE(cells, 1.0 - 1e-9) << i;
        EXPECT_NEAR(cells, std::round(cells), 1e-9) << i;
        EXPECT_NEAR(xs[i] - xs[i - 1], xs[1] - xs[0], 1e-9) << i;
    }
    const QPointF onGrid = *painter.position();
    press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_Down, Qt::ShiftModifier);
    const QPointF fine = *painter.position();
    EXPECT_GT(fine.x(), onGrid.x());
    EXPECT_LT(fine.x() - onGrid.x(), cell.x());
    EXPECT_GT(fine.y(), onGrid.y());
    EXPECT_LT(fine.y() - onGrid.y(), cell.y());
    // Return places the fixture where the fine steps took it.
    const std::map<std::uint32_t, QPointF> before = instancesAt();
    press(Qt::Key_Return);
    const std::vector<QPointF> made = madeSince(before);
    ASSERT_EQ(made.size(), 1u);
    // The plan keeps whole units.
    EXPECT_NEAR(made.front().x(), fine.x(), 0.5);
    EXPECT_NEAR(made.front().y(), fine.y(), 0.5);
    EXPECT_GT(made.front().x(), onGrid.x());
    EXPECT_GT(made.front().y(), onGrid.y());
    press(Qt::Key_Escape);
    snapToGrid(false);
}

// Tab and Shift+Tab leave the plan in every mode of it, the mode going on;
// the way back to the plan is Shift+Tab from where Tab went.
TEST(ProgramFromTheKeyboard, TabAndShiftTabLeaveThePlanInEveryModeAndTheModeGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    VeskoPlanView* plan = window()->planView();
    VeskoStateMachine& modes = engine().services().stateMachine();
    struct Mode
    {
        const char* name;
        std::function<void()> enter;
        PellinState* state;
    };
    const Mode cases[] = {
        {"selecting", [] {}, modes.selectState()},
        {"adding fixtures", [] { startPlacingFixtures(); }, modes.singleFixturePainterState()},
        {"drawing a space",
         [] {
             chooseAddCard("spacePainterButton");
             press(Qt::Key_Return);
         },
         modes.freeformSpacePainterState()},
        {"placing scenes", [plan] { chooseSceneType(plan); }, modes.scenePainterState()},
        {"the array following the keys",
         [] {
             startPlacingFixtures();
             press(Qt::Key_Return, Qt::ControlModifier);
             press(Qt::Key_Right);
         },
         modes.fixtureArrayPainterState()},
        {"the array set",
         [] {
             startPlacingFixtures();
             press(Qt::Key_Return, Qt::ControlModifier);
             press(Qt::Key_Right);
             press(Qt::Key_Return);
         },
         modes.fixtureArrayPainterState()},
    };
    for (const Mode& mode : cases) {
        SCOPED_TRACE(mode.name);
        ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
        ASSERT_NO_FATAL_FAILURE(mode.enter());
        ASSERT_TRUE(mode.state->active()) << modes.currentStateName().toStdString();
        ASSERT_EQ(QApplication::focusWidget(), plan) << describeFocus().toStdString();
        press(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), plan) << "Tab";
        EXPECT_TRUE(mode.state->active()) << "after Tab: " << modes.currentStateName().toStdString();
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), plan) << "Shift+Tab back: " << describeFocus().toStdString();
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), plan) << "Shift+Tab";
        EXPECT_TRUE(mode.state->active()) << "after Shift+Tab: " << modes.currentStateName().toStdString();
        for (int i = 0; i < 4 && !modes.selectState()->active(); ++i)
            press(Qt::Key_Escape);
    }
}

// Add chosen with the focus far from the plan (on the tabs below it): the
// keys go on on the plan, where the fixture is placed.
void toContextTabs()
{
    QTabBar* tabs = window()->selectionContext()->tabWidget()->tabBar();
    for (int i = 0; i < 6 && QApplication::focusWidget() != tabs; ++i)
        press(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), tabs) << describeFocus().toStdString();
}

TEST(ProgramFromTheKeyboard, ChoosingInAddGivesThePlanTheFocusWhereverAddWasOpened)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    ASSERT_NO_FATAL_FAILURE(toContextTabs());
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    press(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(toContextTabs());
    chooseAddCard("spacePainterButton");
    ASSERT_TRUE(
        TestSupport::waitUntil([] { return engine().services().stateMachine().spacePainterState()->active(); }, StepTimeoutMs));
    EXPECT_EQ(QApplication::focusWidget(), window()->planView()) << describeFocus().toStdString();
    press(Qt::Key_Escape);
}

// The main menu (F10) names Add with its key, Insert; the window's key list
// the plan's own keys beside it.
TEST(ProgramFromTheKeyboard, TheMainMenuHasAnAddEntryWithItsKeyAndTheKeyListNamesThePlansKeys)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    // The menu runs its own loop: read while it is open, closed with Escape.
    bool found = false;
    QKeySequence key;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        TestSupport::waitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                               StepTimeoutMs);
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            for (const QAction* entry : menu->actions())
                if (entry->text() == QStringLiteral("Add...") && entry->isVisible()) {
                    found = true;
                    key = entry->shortcut();
                }
        for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i)
            press(Qt::Key_Escape);
    });
    press(Qt::Key_F10);
    EXPECT_TRUE(found);
    EXPECT_EQ(key, QKeySequence(Qt::Key_Insert));
    // The offscreen platform gives the window no activation back from the menu.
    QApplication::setActiveWindow(window());
    settle();
    if (QApplication::focusWidget() != window()->planView())
        press(Qt::Key_Escape);
    // The entry opens Add as the key does.
    press(Qt::Key_Insert);
    EXPECT_EQ(Popover::openCount(), 1);
    press(Qt::Key_Escape);
    EXPECT_EQ(Popover::openCount(), 0);
}

// A pointer resting over the plan never takes the keys' cursor, however the
// keys scroll the plan under it; a pointer that moves does.
TEST(ProgramFromTheKeyboard, ARestingPointerNeverTakesThePlansCursorWhenThePlanScrollsAMovedOneDoes)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    ASSERT_NO_FATAL_FAILURE(snapToGrid(false));
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    VeskoPlanView* plan = window()->planView();
    QWidget* viewport = plan->viewport();
    const auto movePointer = [viewport](const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        settle();
    };
    FixturePainter& painter = engine().fixturePainter();
    const QPoint pointer = viewport->rect().center() + QPoint(40, 30);
    movePointer(pointer);
    ASSERT_TRUE(painter.position());
    const QPointF underPointer = *painter.position();
    EXPECT_LT(QLineF(underPointer, plan->mapToScene(pointer)).length(), 20.0) << "the moved pointer took it";
    // Right until the plan scrolls under the resting pointer.
    QScrollBar* bar = plan->horizontalScrollBar();
    const int scrolled = bar->value();
    for (int i = 0; i < 400 && bar->value() == scrolled; ++i)
        press(Qt::Key_Right);
    ASSERT_NE(bar->value(), scrolled) << "the plan never scrolled";
    const QPointF keys = *painter.position();
    EXPECT_GT(keys.x(), underPointer.x());
    EXPECT_GT(QLineF(keys, plan->mapToScene(pointer)).length(), 20.0)
        << "the preview went under the resting pointer: " << keys.x() << ", " << keys.y();
    // Moved, the pointer takes the cursor again.
    const QPoint moved = pointer + QPoint(-60, -20);
    movePointer(moved);
    EXPECT_LT(QLineF(*painter.position(), plan->mapToScene(moved)).length(), 20.0);
    press(Qt::Key_Escape);

    // A space's first point: where the keys took the cursor, not under the
    // pointer resting where it was moved before the plan scrolled.
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    chooseAddCard("spacePainterButton");
    ASSERT_TRUE(
        TestSupport::waitUntil([] { return engine().services().stateMachine().spacePainterState()->active(); }, StepTimeoutMs));
    movePointer(pointer);
    const int before = bar->value();
    for (int i = 0; i < 400 && bar->value() == before; ++i)
        press(Qt::Key_Left);
    ASSERT_NE(bar->value(), before) << "the plan never scrolled";
    press(Qt::Key_Return);
    ASSERT_TRUE(engine().services().stateMachine().freeformSpacePainterState()->active());
    const QPolygonF& outline = engine().spacePainter().polygon();
    ASSERT_FALSE(outline.isEmpty());
    EXPECT_GT(QLineF(outline.first(), plan->mapToScene(pointer)).length(), 20.0)
        << "the first point went under the resting pointer";
    for (int i = 0; i < 3 && !engine().services().stateMachine().selectState()->active(); ++i)
        press(Qt::Key_Escape);
}

// Fixtures placed as a row of ten by keys: Add's first type (when not
// placing already), Ctrl+Return, Right nine times, Return, Return. The ten
// made stand selected.
void arrayByKeys()
{
    if (!engine().services().stateMachine().singleFixturePainterState()->active())
        ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    const std::size_t before = fixtures().size();
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(engine().services().stateMachine().fixtureArrayPainterState()->active())
        << engine().services().stateMachine().currentStateName().toStdString();
    pressTimes(Qt::Key_Right, 9);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fixtures().size() == before + 10; }, StepTimeoutMs))
        << fixtures().size() - before << " made";
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Create Fixture Array");
}

std::vector<std::uint32_t> selectedFixtures()
{
    std::vector<std::uint32_t> found;
    for (const std::uint32_t id : fixtures())
        if (engine().services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, id))
            found.push_back(id);
    return found;
}

// Where a fixture is patched: the protocol of its first element's universe
// and the start channel; none while it is not patched.
std::optional<std::pair<OutputProtocol, int>> patchOf(std::uint32_t fixtureId)
{
    const auto fixture = Archive::findCommittedObject<Fixture>(fixtureId);
    if (!fixture || fixture->getElementIds().empty())
        return std::nullopt;
    const std::uint32_t element = fixture->getElementIds().front();
    auto it = Archive::ObjectIterator<Universe>::begin();
    while (it.next())
        for (const PatchRecord& record : it->getPatchRecords())
            if (record.objectId == element)
                return std::pair{it->getProtocol(), int(record.startChannel)};
    return std::nullopt;
}

// Each of the fixtures patched on a universe of the protocol, one after the
// other from the first channel.
void expectPatchedInOrder(const std::vector<std::uint32_t>& row, OutputProtocol protocol)
{
    for (std::size_t i = 0; i < row.size(); ++i) {
        const auto patch = patchOf(row[i]);
        ASSERT_TRUE(patch) << "fixture " << i << " is not patched";
        EXPECT_EQ(int(patch->first), int(protocol)) << "fixture " << i;
        EXPECT_EQ(patch->second, int(i)) << "fixture " << i;
    }
}

// The selected fixtures patched at address 1 of the universe shown: the
// patch page's address by its key (Ctrl+Shift+P), "1", Return.
void patchSelectedAtOneByKeys()
{
    press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    auto* field = window()->findChild<PatchAddressField*>(QStringLiteral("patchAddressField"));
    ASSERT_EQ(QApplication::focusWidget(), field) << describeFocus().toStdString();
    type(QStringLiteral("1"));
    press(Qt::Key_Return);
}

std::vector<std::uint32_t> spaceIds()
{
    std::vector<std::uint32_t> ids;
    auto it = Archive::ObjectIterator<Space>::begin();
    while (it.next())
        ids.push_back(std::uint32_t(it.getObjectId()));
    return ids;
}

// An Art-Net universe added from the patch page: Shift+Tab from its address
// to "Configure outputs", Return; Down to the Art-Net card, Return; Return
// on the focused Add, "1" typed, Return; Finish.
void addArtNetUniverseByKeys()
{
    press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    const auto* configure = qobject_cast<QToolButton*>(QApplication::focusWidget());
    ASSERT_NE(configure, nullptr) << describeFocus().toStdString();
    ASSERT_EQ(configure->text().toStdString(), "Configure outputs");
    whileHelperShown([](HelperWidget& helper) {
        settle();
        press(Qt::Key_Down);
        ASSERT_EQ(describeFocus().toStdString(), "CardButton  \"Art-Net\"");
        press(Qt::Key_Return);
        ASSERT_EQ(describeFocus().toStdString(), "QToolButton  \"Add\"");
        press(Qt::Key_Return);
        type(QStringLiteral("1"));
        press(Qt::Key_Return);
        ASSERT_TRUE(tabTo(helper.finishButton(), 10)) << describeFocus().toStdString();
        press(Qt::Key_Return);
        EXPECT_FALSE(helper.isVisible());
    });
    press(Qt::Key_Return);
}

std::size_t artNetUniverses()
{
    std::size_t count = 0;
    auto it = Archive::ObjectIterator<Universe>::begin();
    while (it.next())
        count += it->getProtocol() == OutputProtocol::ArtNet ? 1 : 0;
    return count;
}

// A square space drawn with the plan's cursor: Add's Space card, the
// cursor `left` steps to the left of where it starts, Return at each
// corner of six steps a side, Return on the first closes it.
void squareSpaceByKeys(int left)
{
    chooseAddCard("spacePainterButton");
    ASSERT_TRUE(
        TestSupport::waitUntil([] { return engine().services().stateMachine().spacePainterState()->active(); }, StepTimeoutMs));
    pressTimes(Qt::Key_Left, left);
    press(Qt::Key_Return);
    for (const Qt::Key side : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up}) {
        pressTimes(side, 6);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Create Space");
    for (int i = 0; i < 3 && !engine().services().stateMachine().selectState()->active(); ++i)
        press(Qt::Key_Escape);
}

// A scene placed through Add `left` steps left of where its cursor starts
// (in the middle of the selected space); Escape leaves its editor.
void sceneByKeys(int left)
{
    ASSERT_NO_FATAL_FAILURE(chooseSceneType(window()->planView()));
    pressTimes(Qt::Key_Left, left);
    press(Qt::Key_Return);
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Create Scene");
    for (int i = 0; i < 3 && !engine().services().stateMachine().selectState()->active(); ++i)
        press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), window()->planView()) << describeFocus().toStdString();
}

QToolButton* toolButton(ObjectViewWidget& view, int action)
{
    return qobject_cast<QToolButton*>(view.toolBar()->widgetForAction(view.action(action)));
}

// The page the helper shows, by its class.
std::string pageOf(const HelperWidget& helper)
{
    return helper.getCurrentPage() ? helper.getCurrentPage()->metaObject()->className() : "(none)";
}

// The controller's push button advancing the scenes of the named space: the
// Control tab's Interactions card; in the helper Return on the focused Add; Return
// on the input card, "P" to Push Button, Return; back on the summary the
// output card has the focus: Return on Active Scene, Down to the space,
// Return; then the option card has it: Return on Advance, Finish; then
// Create interaction has it: Return; Finish.
void interactionByKeys(int spaceRow)
{
    ASSERT_NO_FATAL_FAILURE(toContextTab("Control"));
    ASSERT_TRUE(tabTo(window()->findChild<QWidget*>(QStringLiteral("configureInteractionsButton")), 10))
        << describeFocus().toStdString();
    whileHelperShown([spaceRow](HelperWidget& shown) {
        settle();
        auto* helperPointer = qobject_cast<ConfigureInteractionBindingsHelper*>(&shown);
        ASSERT_NE(helperPointer, nullptr);
        ConfigureInteractionBindingsHelper& helper = *helperPointer;
        // The empty list starts on its Add, not on Finish, where a Return
        // pressed at once would end the helper.
        ASSERT_EQ(QApplication::focusWidget(),
                  toolButton(*helper.listPage()->objectView(), ObjectViewWidget::AddAction))
            << describeFocus().toStdString();
        press(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), helper.summaryPage()->sourceCard()) << describeFocus().toStdString();
        press(Qt::Key_Return);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.propertyPage()));
        type(QStringLiteral("P"));
        ASSERT_EQ(helper.propertyPage()->view()->currentIndex().data().toString().toStdString(), "Push Button");
        press(Qt::Key_Return);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.summaryPage())) << pageOf(helper);
        // Back on the summary the focus stands on what is left to choose.
        ASSERT_EQ(QApplication::focusWidget(), helper.summaryPage()->sinkCard()) << describeFocus().toStdString();
        press(Qt::Key_Return);
        ASSERT_EQ(helper.propertyPage()->view()->currentIndex().data().toString().toStdString(), "Active Scene");
        press(Qt::Key_Return);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.providerPage())) << pageOf(helper);
        pressTimes(Qt::Key_Down, spaceRow);
        press(Qt::Key_Return);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.summaryPage())) << pageOf(helper);
        ASSERT_EQ(QApplication::focusWidget(), helper.summaryPage()->transformCard()) << describeFocus().toStdString();
        press(Qt::Key_Return);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.transformPage())) << pageOf(helper);
        ASSERT_EQ(helper.transformPage()->view()->currentIndex().data().toString().toStdString(), "Advance");
        press(Qt::Key_Return);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.editTransformPage())) << pageOf(helper);
        ASSERT_TRUE(tabTo(helper.finishButton(), 6)) << describeFocus().toStdString();
        press(Qt::Key_Return);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.summaryPage())) << pageOf(helper);
        // All chosen: the next thing to do is to create it.
        ASSERT_EQ(QApplication::focusWidget(), helper.finishButton()) << describeFocus().toStdString();
        ASSERT_EQ(helper.finishButton()->text().toStdString(), "Create interaction");
        press(Qt::Key_Return);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.listPage())) << pageOf(helper);
        ASSERT_TRUE(tabTo(helper.finishButton(), 6)) << describeFocus().toStdString();
        press(Qt::Key_Return);
        EXPECT_FALSE(helper.isVisible());
    });
    press(Qt::Key_Return);
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Configure Interactions");
}

// The keys each step of the road took.
std::vector<std::pair<const char*, int>> roadSteps;

void countStep(const char* step, int& mark)
{
    roadSteps.emplace_back(step, keysSent - mark);
    mark = keysSent;
}

// The program as it starts, on its landing page with no project opened yet:
// the tests that need it have CTest entries of their own, and the run of
// every test, whose earlier tests leave a project open and the played
// controller known, skips them.
bool onAFreshStart()
{
    EXPECT_TRUE(TestSupport::waitUntil([] { return window() && window()->isVisible(); }, StartTimeoutMs));
    if (!window() || engine().isProjectActive())
        return false;
    EXPECT_TRUE(
        TestSupport::waitUntil([] { return window()->currentPage() == VeskoGui::LandingPageIndex; }, StartTimeoutMs));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window()));
    QApplication::setActiveWindow(window());
    settle();
    return true;
}

// New Project's device page finds the played controller by its typed
// address, before any project exists: Tab to the find card, Return, the
// address typed, Return; the unit found comes checked, Return on Finish
// makes the project with it as its controller and the address kept, where
// the Network page's find puts it.
TEST(ProgramFromTheKeyboard, NewProjectsDevicePageFindsAControllerByItsTypedAddress)
{
    if (!onAFreshStart())
        GTEST_SKIP() << "run alone, as program_new_project_find_by_keys does";
    ASSERT_FALSE(HasFailure());
    StartedPlayedController played;
    ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                             {playedArgument(PlayedOption::Serial), QStringLiteral("K2590"), playedArgument(PlayedOption::Name),
                              QStringLiteral("Foyer"), playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0")}))
        << played.error.toStdString();
    const QString address = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
    auto* card = window()->findChild<QWidget*>(QStringLiteral("newProjectCard"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(tabTo(card, 12)) << focusName().toStdString();
    whileHelperShown([&](HelperWidget& shown) {
        auto* helper = qobject_cast<NewProjectHelper*>(&shown);
        ASSERT_NE(helper, nullptr);
        settle();
        type(QStringLiteral("Foyer"));
        for (int page = 0; page < 12 && helper->getCurrentPage() != helper->devicePage(); ++page) {
            ASSERT_TRUE(tabTo(helper->nextButton(), 30)) << "page " << page << ": " << describeFocus().toStdString();
            press(Qt::Key_Space);
        }
        ASSERT_EQ(helper->getCurrentPage(), static_cast<HelperPage*>(helper->devicePage()));
        ASSERT_EQ(helper->devicePage()->deviceCount(), 0);
        // The program lists this computer's own interfaces: with none but
        // loopback the list says that nothing can be discovered here.
        EXPECT_EQ(helper->devicePage()->title().toStdString(),
                  carriesDiscovery(systemHostInterfaces()) ? "No Kivorra Controls online"
                                                           : "Nothing can be discovered on this computer");
        FindDeviceButton* find = helper->devicePage()->findButton();
        ASSERT_NE(find, nullptr) << "the device page offers a find by address";
        ASSERT_TRUE(tabTo(find, 10)) << describeFocus().toStdString();
        EXPECT_EQ(find->text().toStdString(), "Find Kivorra Control using IP address or hostname");
        press(Qt::Key_Return);
        ASSERT_TRUE(helper->addressDialog()->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), helper->addressDialog()->edit()) << describeFocus().toStdString();
        type(address);
        press(Qt::Key_Return);
        EXPECT_FALSE(helper->addressDialog()->isVisible());
        EXPECT_EQ(helper->soughtAddresses(), QStringList{address});
        // Until the unit answers, the page tells where it looks, in Download
        // Project's words, not that none is online.
        if (helper->devicePage()->deviceCount() == 0)
            EXPECT_EQ(helper->devicePage()->title(),
                      QStringLiteral("Looking for Kivorra Control at %1...").arg(address));
        ASSERT_TRUE(TestSupport::waitUntil([helper] { return !helper->devicePage()->checkedDevice().isNull(); },
                                           AnswerTimeoutMs))
            << played.output.toStdString();
        EXPECT_EQ(helper->controllerSerialNumber().toStdString(), "K2590");
        ASSERT_TRUE(TestSupport::waitUntil([helper] { return helper->finishButton()->isEnabled(); }, StepTimeoutMs));
        ASSERT_TRUE(tabTo(helper->finishButton(), 10)) << describeFocus().toStdString();
        press(Qt::Key_Return);
        EXPECT_FALSE(helper->isVisible()) << "on " << helper->getCurrentPage()->metaObject()->className();
    });
    press(Qt::Key_Return);
    ASSERT_TRUE(TestSupport::waitUntil(
        [] { return window()->currentPage() == VeskoGui::WorkspacePageIndex && engine().isProjectActive(); },
        StepTimeoutMs));
    const auto controller = Archive::findCommittedObject<Controller>(0);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->getSerialNumber(0).toStdString(), "K2590");
    const auto kept = Archive::findCommittedObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getAddresses(), std::set<QString>{address});
    EXPECT_EQ(engine().directConnectAddressesModel().addresses(), QStringList{address});
    // The project reaches the unit at the address kept.
    EXPECT_TRUE(TestSupport::waitUntil(
        [] {
            return engine().services().nodeController().isConnected(
                NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, UploadProjectHelper::ControllerType),
                        QStringLiteral("K2590")));
        },
        AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_EQ(engine().services().undoFramework().baseStack()->count(), 0) << "nothing to undo in the new project";
}

// From the landing page to an uploaded project by keys alone: New Project,
// two rows of ten fixtures made as arrays, the first patched to the first DMX
// universe, an Art-Net universe added and the second row patched to it, two
// spaces with a scene each, an interaction, the played controller found by
// its address and assigned, the upload. Each step's result is checked in
// the project before the next; no mouse event is sent; the keys are counted
// and bounded.
// A new mode's cursor starts on the selection, else where the keys or the
// pointer left it in the last mode, never back at the view's centre (where
// the first fixture stands, and Return would change its type); its preview
// shows there before any arrow, and again when the plan takes the focus
// back.
TEST(ProgramFromTheKeyboard, ANewModesCursorStartsOnTheSelectionOrWhereItLastStoodAndShowsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    VeskoPlanView* plan = window()->planView();
    // Where the keys leave the fixtures' cursor: five steps right, three down.
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    pressTimes(Qt::Key_Right, 5);
    pressTimes(Qt::Key_Down, 3);
    ASSERT_TRUE(engine().fixturePainter().position());
    const QPointF left = *engine().fixturePainter().position();
    press(Qt::Key_Escape);
    ASSERT_TRUE(engine().services().stateMachine().selectState()->active());
    // Nothing selected: the scene's preview stands where the fixtures' cursor
    // was left, shown before any arrow.
    ASSERT_NO_FATAL_FAILURE(chooseSceneType(plan));
    const VeskoPlanSceneItem* preview = engine().scenePainter().preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_NEAR(preview->pos().x(), engine().planScene().snappedPosition(left, {}).x(), 1e-6);
    EXPECT_NEAR(preview->pos().y(), engine().planScene().snappedPosition(left, {}).y(), 1e-6);
    // Tab away and back: the preview is where Return places.
    press(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), plan);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), plan) << describeFocus().toStdString();
    EXPECT_TRUE(preview->isVisible());
    for (int i = 0; i < 3 && !engine().services().stateMachine().selectState()->active(); ++i)
        press(Qt::Key_Escape);
    ASSERT_TRUE(engine().services().stateMachine().selectState()->active());

    // A space drawn and selected: the next scene goes into it with Return
    // alone, at its middle.
    const std::vector<std::uint32_t> spacesBefore = spaceIds();
    // Below and right of what the tests before drew.
    chooseAddCard("spacePainterButton");
    ASSERT_TRUE(
        TestSupport::waitUntil([] { return engine().services().stateMachine().spacePainterState()->active(); }, StepTimeoutMs));
    ASSERT_EQ(QApplication::focusWidget(), plan) << describeFocus().toStdString();
    pressTimes(Qt::Key_Down, 4);
    press(Qt::Key_Return);
    ASSERT_TRUE(engine().services().stateMachine().freeformSpacePainterState()->active())
        << engine().services().stateMachine().currentStateName().toStdString();
    for (const Qt::Key side : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        pressTimes(side, 6);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Create Space");
    for (int i = 0; i < 3 && !engine().services().stateMachine().selectState()->active(); ++i)
        press(Qt::Key_Escape);
    std::uint32_t drawn = 0;
    for (const std::uint32_t id : spaceIds())
        if (std::find(spacesBefore.begin(), spacesBefore.end(), id) == spacesBefore.end())
            drawn = id;
    ASSERT_NE(drawn, 0u);
    ASSERT_NE(engine().planScene().spaceItem(int(drawn)), nullptr);
    engine().services().selectionManager().clearSelection(VeskoSelectionManager::Spaces);
    settle();
    // Selected as a user selects it: a click on its edge's inside.
    QGraphicsItem* space = engine().planScene().spaceItem(int(drawn));
    const QPointF middle = space->sceneBoundingRect().center();
    const QPoint onScreen = plan->mapFromScene(middle);
    QTest::mouseClick(plan->viewport(), Qt::LeftButton, {}, onScreen);
    settle();
    ASSERT_TRUE(space->isSelected());
    plan->setFocus(Qt::OtherFocusReason);
    std::set<std::uint32_t> scenesBefore;
    for (auto scene = Archive::ObjectIterator<Scene>::begin(); scene.next();)
        scenesBefore.insert(std::uint32_t(scene.getObjectId()));
    ASSERT_NO_FATAL_FAILURE(chooseSceneType(plan));
    EXPECT_TRUE(preview->isVisible());
    EXPECT_LT(QLineF(preview->pos(), middle).length(), engine().planScene().snapCell().x() + 1e-6);
    press(Qt::Key_Return);
    std::vector<std::uint32_t> inSpace;
    for (auto scene = Archive::ObjectIterator<Scene>::begin(); scene.next();)
        if (!scenesBefore.count(std::uint32_t(scene.getObjectId())))
            inSpace.push_back(scene->getLocation().spaceId);
    EXPECT_EQ(inSpace, std::vector<std::uint32_t>{drawn});
    for (int i = 0; i < 3 && !engine().services().stateMachine().selectState()->active(); ++i)
        press(Qt::Key_Escape);
}

// The focusable objects a reader meets in the window without a name, and
// the buttons (focusable or not) a reader hears nothing of: by role, class
// and object name, for a failure's message.
std::vector<std::string> unnamedFocusable(QWidget& root)
{
    std::vector<std::string> found;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* face, int depth) {
        if (!face || !face->isValid() || depth > 40)
            return;
        const QAccessible::State state = face->state();
        if (state.invisible || state.offscreen)
            return;
        const QAccessible::Role role = face->role();
        const bool button = role == QAccessible::Button || role == QAccessible::CheckBox
                            || role == QAccessible::RadioButton || role == QAccessible::ButtonMenu
                            || role == QAccessible::ButtonDropDown;
        if ((state.focusable || button) && !state.disabled && face->text(QAccessible::Name).trimmed().isEmpty()) {
            const QObject* object = face->object();
            std::string what = std::to_string(int(role));
            if (object)
                what += std::string(" ") + object->metaObject()->className() + " "
                        + object->objectName().toStdString();
            found.push_back(what);
        }
        for (int i = 0; i < face->childCount(); ++i)
            walk(face->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(&root), 0);
    return found;
}

// Every focusable object and every button of the main views has a name:
// the plan's view with each tab below it, a reader hears what each control
// does (icon-only buttons included).
TEST(ProgramFromTheKeyboard, EveryFocusableObjectOfTheMainViewsHasAName)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    QTabBar& tabs = *window()->selectionContext()->tabWidget()->tabBar();
    std::vector<std::string> found;
    for (int index = 0; index < tabs.count(); ++index) {
        if (!tabs.isTabVisible(index))
            continue;
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index).center());
        settle();
        for (const std::string& unnamed : unnamedFocusable(*window()))
            found.push_back(tabs.tabText(index).toStdString() + ": " + unnamed);
        // A button that shows only its picture says what it does in its tip
        // too, for a sighted user.
        for (const QAbstractButton* button : window()->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text().isEmpty() && !button->icon().isNull()
                && button->toolTip().trimmed().isEmpty())
                found.push_back(tabs.tabText(index).toStdString() + ": no tip on "
                                + button->metaObject()->className() + " " + button->objectName().toStdString());
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    EXPECT_EQ(found, std::vector<std::string>());
}

// The help centre's list of keys at 1024 x 768: longer than the page shows,
// it says which keys reach its other rows, and Down reaches each of them in
// sight; every key is named as the keyboard has it (Shift+Tab, no
// "Backtab").
TEST(ProgramFromTheKeyboard, TheShortcutsListSaysHowToReachEveryRowAndTheKeysReachThem)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    window()->resize(1024, 768);
    settle();
    bool checked = false;
    whileHelperShown([&](HelperWidget& shown) {
        auto* help = qobject_cast<HelpCenterHelper*>(&shown);
        ASSERT_NE(help, nullptr);
        settle();
        ASSERT_TRUE(tabTo(help->homePage()->shortcutsButton(), 20)) << describeFocus().toStdString();
        press(Qt::Key_Return);
        ASSERT_EQ(help->getCurrentPage(), help->shortcutsPage());
        QTreeWidget* list = help->shortcutsPage()->list();
        ASSERT_TRUE(tabTo(list, 10)) << describeFocus().toStdString();
        const int rows = list->topLevelItemCount();
        ASSERT_GT(rows, 20);
        for (int row = 0; row < rows; ++row)
            EXPECT_FALSE(list->topLevelItem(row)->text(1).contains(QLatin1String("Backtab")))
                << list->topLevelItem(row)->text(0).toStdString() << ": "
                << list->topLevelItem(row)->text(1).toStdString();
        const QString said = help->shortcutsPage()->findChild<VeskoHeaderLabel*>()->subtitleLabel()->text();
        const bool scrolls = list->verticalScrollBar()->maximum() > 0;
        if (scrolls) {
            EXPECT_TRUE(said.contains(QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText))
                        && said.contains(QKeySequence(Qt::Key_PageDown).toString(QKeySequence::NativeText))
                        && said.contains(QString::number(rows)))
                << said.toStdString();
            EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Description), said);
        }
        if (!list->currentIndex().isValid())
            press(Qt::Key_Down);
        ASSERT_EQ(list->currentIndex().row(), 0);
        for (int row = 0; row < rows; ++row) {
            ASSERT_EQ(list->currentIndex().row(), row);
            const QRect at = list->visualRect(list->currentIndex());
            EXPECT_TRUE(list->viewport()->rect().contains(at)) << "row " << row << " out of sight";
            if (row + 1 < rows)
                press(Qt::Key_Down);
        }
        checked = true;
        press(Qt::Key_Escape);
    });
    engine().helpCenter().action()->trigger();
    EXPECT_TRUE(checked);
    QApplication::setActiveWindow(window());
    settle();
}

// Qt's own tool tip request, as it comes once the pointer has stopped over
// the widget.
void askForToolTip(QWidget* widget, const QPoint& at)
{
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    settle();
}

bool tipGoesWithin(int ms)
{
    return TestSupport::waitUntil([] { return !QToolTip::isVisible(); }, ms);
}

// A pointer left resting while the keys work: a key takes its tool tip and
// its hover fill away, and neither comes back until the pointer moves more
// than a few pixels; a tip goes when the pointer leaves its widget.
TEST(ProgramFromTheKeyboard, ToolTipsAndHoverFillFollowAMovingPointerOnly)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    // The first row or card of the window's views that shows a hover fill.
    QWidget* viewport = nullptr;
    QRect card;
    QImage plain;
    QImage hovered;
    QTabBar& tabs = *window()->selectionContext()->tabWidget()->tabBar();
    for (int tab = 0; tab < tabs.count(); ++tab) {
        if (!tabs.isTabVisible(tab))
            continue;
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(tab).center());
        settle();
        for (QAbstractItemView* view : window()->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible() || !view->hasMouseTracking() || !view->model() || view->model()->rowCount() == 0)
                continue;
            const QRect first = view->visualRect(view->model()->index(0, 0));
            if (!view->viewport()->rect().contains(first.center()))
                continue;
            QTest::mouseMove(window(), QPoint(2, 2));
            settle();
            const QImage before = view->viewport()->grab().toImage();
            QTest::mouseMove(view->viewport(), first.center());
            settle();
            const QImage after = view->viewport()->grab().toImage();
            if (after != before) {
                viewport = view->viewport();
                card = first;
                plain = before;
                hovered = after;
                break;
            }
        }
        if (viewport)
            break;
    }
    ASSERT_NE(viewport, nullptr) << "no row or card shows a hover fill";
    // A key: the resting pointer's fill goes, and a drift of two pixels
    // does not bring it back.
    press(Qt::Key_Control);
    EXPECT_EQ(viewport->grab().toImage(), plain) << "hover fill under a resting pointer";
    QTest::mouseMove(viewport, card.center() + QPoint(2, 0));
    settle();
    EXPECT_EQ(viewport->grab().toImage(), plain) << "hover fill after a drift of two pixels";
    // A real move brings it back.
    QTest::mouseMove(viewport, card.center() + QPoint(12, 0));
    settle();
    EXPECT_NE(viewport->grab().toImage(), plain);

    // A tool tip: shown for a moving pointer, gone at a key and not shown
    // again to the resting pointer; gone when the pointer leaves.
    QAbstractButton* tipped = nullptr;
    for (QAbstractButton* button : window()->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->toolTip().isEmpty() && button->width() > 8) {
            tipped = button;
            break;
        }
    ASSERT_NE(tipped, nullptr);
    const QPoint middle = tipped->rect().center();
    QTest::mouseMove(window(), QPoint(2, 2));
    QTest::mouseMove(tipped, middle);
    settle();
    askForToolTip(tipped, middle);
    ASSERT_TRUE(QToolTip::isVisible());
    press(Qt::Key_Control);
    EXPECT_TRUE(tipGoesWithin(2000)) << "the tip stayed after a key";
    askForToolTip(tipped, middle);
    EXPECT_FALSE(QToolTip::isVisible()) << "a tip for a resting pointer";
    QTest::mouseMove(tipped, middle + QPoint(1, 1));
    settle();
    askForToolTip(tipped, middle + QPoint(1, 1));
    EXPECT_FALSE(QToolTip::isVisible()) << "a tip after a drift of a pixel";
    QTest::mouseMove(window(), QPoint(2, 2));
    QTest::mouseMove(tipped, middle);
    settle();
    askForToolTip(tipped, middle);
    ASSERT_TRUE(QToolTip::isVisible());
    QTest::mouseMove(window(), QPoint(2, 2));
    settle();
    EXPECT_TRUE(tipGoesWithin(2000)) << "the tip stayed after the pointer left";
    press(Qt::Key_Escape);
}

TEST(ProgramFromTheKeyboard, TheWholeRoadFromNewProjectToAnUploadedProjectTakesAtMost315Keys)
{
    constexpr int MostKeys = 315;
    // The road starts where the program starts, on a machine where it has
    // found no unit yet.
    if (!onAFreshStart())
        GTEST_SKIP() << "run alone, as program_road_by_keys does";
    ASSERT_FALSE(HasFailure());
    roadSteps.clear();
    const int start = keysSent;
    int mark = keysSent;

    auto* card = window()->findChild<QWidget*>(QStringLiteral("newProjectCard"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(tabTo(card, 12)) << focusName().toStdString();
    newProjectByKeys();
    press(Qt::Key_Return);
    ASSERT_TRUE(TestSupport::waitUntil(
        [] { return window()->currentPage() == VeskoGui::WorkspacePageIndex && engine().isProjectActive(); },
        StepTimeoutMs));
    settle();
    QApplication::setActiveWindow(window());
    press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), window()->planView()) << describeFocus().toStdString();
    ASSERT_TRUE(fixtures().empty());
    countStep("new project", mark);

    // The first row, patched to the universe the patch page shows first.
    ASSERT_NO_FATAL_FAILURE(arrayByKeys());
    const std::vector<std::uint32_t> first = selectedFixtures();
    ASSERT_EQ(first.size(), 10u);
    ASSERT_NO_FATAL_FAILURE(expectEvenRow(placements(), 10));
    countStep("first array", mark);
    ASSERT_NO_FATAL_FAILURE(patchSelectedAtOneByKeys());
    ASSERT_NO_FATAL_FAILURE(expectPatchedInOrder(first, OutputProtocol::Dmx));
    countStep("first array patched", mark);

    ASSERT_EQ(artNetUniverses(), 0u);
    ASSERT_NO_FATAL_FAILURE(addArtNetUniverseByKeys());
    ASSERT_EQ(artNetUniverses(), 1u);
    EXPECT_EQ(engine().services().undoFramework().baseStack()->undoText().toStdString(), "Configure outputs");
    countStep("Art-Net universe", mark);

    // The second row above the first, patched to the Art-Net universe: the
    // universe list by its key (Ctrl+Shift+U), End, Return.
    press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), window()->planView()) << describeFocus().toStdString();
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    pressTimes(Qt::Key_Up, 6);
    ASSERT_NO_FATAL_FAILURE(arrayByKeys());
    const std::vector<std::uint32_t> second = selectedFixtures();
    ASSERT_EQ(second.size(), 10u);
    // Above the first row, on no fixture of it.
    std::set<std::pair<double, double>> spots;
    for (const QPointF& at : placements())
        spots.emplace(at.x(), at.y());
    EXPECT_EQ(spots.size(), 20u);
    countStep("second array", mark);
    press(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(focusName().toStdString(), "patchUniverseList");
    press(Qt::Key_End);
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(patchSelectedAtOneByKeys());
    ASSERT_NO_FATAL_FAILURE(expectPatchedInOrder(second, OutputProtocol::ArtNet));
    ASSERT_NO_FATAL_FAILURE(expectPatchedInOrder(first, OutputProtocol::Dmx));
    countStep("second array patched", mark);

    // Two spaces side by side, each with a scene inside: a space drawn is
    // selected, and the scene's cursor starts in its middle. The first space
    // starts on the second row's fixtures (selected), the second where the
    // cursor last stood, in the first one's middle.
    press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), window()->planView()) << describeFocus().toStdString();
    const std::vector<std::uint32_t> spacesBefore = spaceIds();
    std::multiset<std::uint32_t> sceneSpaces;
    // The space of the scene the keys place, the scenes a space comes with
    // left out.
    const auto placeScene = [&sceneSpaces] {
        std::set<std::uint32_t> scenesBefore;
        for (auto scene = Archive::ObjectIterator<Scene>::begin(); scene.next();)
            scenesBefore.insert(std::uint32_t(scene.getObjectId()));
        ASSERT_NO_FATAL_FAILURE(sceneByKeys(0));
        for (auto scene = Archive::ObjectIterator<Scene>::begin(); scene.next();)
            if (!scenesBefore.count(std::uint32_t(scene.getObjectId())))
                sceneSpaces.insert(scene->getLocation().spaceId);
    };
    ASSERT_NO_FATAL_FAILURE(squareSpaceByKeys(0));
    countStep("first space", mark);
    ASSERT_NO_FATAL_FAILURE(placeScene());
    countStep("its scene", mark);
    ASSERT_NO_FATAL_FAILURE(squareSpaceByKeys(10));
    countStep("second space", mark);
    ASSERT_NO_FATAL_FAILURE(placeScene());
    countStep("its scene", mark);
    std::vector<std::uint32_t> made;
    for (const std::uint32_t id : spaceIds())
        if (std::find(spacesBefore.begin(), spacesBefore.end(), id) == spacesBefore.end())
            made.push_back(id);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(sceneSpaces, std::multiset<std::uint32_t>(made.begin(), made.end())) << "a scene in each new space";

    // The first space drawn is the second row of the interaction's spaces,
    // after the project's own.
    ASSERT_NO_FATAL_FAILURE(interactionByKeys(1));
    ASSERT_EQ(countOf<InteractionBinding>(), 1u);
    auto binding = Archive::ObjectIterator<InteractionBinding>::begin();
    ASSERT_TRUE(binding.next());
    EXPECT_EQ(binding->getSource().propertyId, InteractionProperties::PushButton);
    EXPECT_EQ(binding->getSink().propertyId, InteractionProperties::ActiveScene);
    EXPECT_EQ(binding->getSink().providerObjectId, made.front());
    EXPECT_EQ(binding->validate(), 0u);
    countStep("interaction", mark);

    StartedPlayedController played;
    ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                             {playedArgument(PlayedOption::Serial), QStringLiteral("K2480"), playedArgument(PlayedOption::Name),
                              QStringLiteral("Lobby"), playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0")}))
        << played.error.toStdString();
    ASSERT_NO_FATAL_FAILURE(assignControllerByKeys(window()->planView(), played));
    countStep("controller found and assigned", mark);
    ASSERT_NO_FATAL_FAILURE(uploadByKeys(played));
    countStep("upload", mark);

    const int keys = keysSent - start;
    std::string counts;
    for (const auto& [step, count] : roadSteps)
        counts += std::string(step) + ": " + std::to_string(count) + "; ";
    RecordProperty("roadKeys", keys);
    RecordProperty("roadSteps", counts);
    std::cout << "The road took " << keys << " keys (" << counts << ")\n";
    EXPECT_LE(keys, MostKeys) << counts;
}


// The array set, Tab from the plan goes to its pane beside it, as the tip
// says, and through its fields in reading order, top to bottom, each once:
// the fields were reached after the browser's list, and in the order they
// were built, the length boxes last.
TEST(ProgramFromTheKeyboard, TabFromThePlanReachesTheArraysFieldsInReadingOrder)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    press(Qt::Key_Return, Qt::ControlModifier);
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    ASSERT_TRUE(engine().services().stateMachine().fixtureArrayPainterState()->active());
    ASSERT_EQ(QApplication::focusWidget(), window()->planView()) << describeFocus().toStdString();
    EXPECT_TRUE(engine().arrayCreationToolPropertyModel().stateText().keyTipText().contains(
        QLatin1String("Tab reaches its fields")));
    auto* fields = window()->propertiesPanel()->findChild<QWidget*>(QStringLiteral("rectangularArrayProperties"));
    ASSERT_NE(fields, nullptr);
    ASSERT_TRUE(fields->isVisible());
    press(Qt::Key_Tab);
    // The first Tab reaches the first field (it went to the tool bar's
    // Commit, Cancel and shape over them first: seven Tabs to the columns).
    EXPECT_TRUE(fields->isAncestorOf(QApplication::focusWidget())) << "the first Tab: " << describeFocus().toStdString();
    for (int tabs = 1; tabs < 30 && !fields->isAncestorOf(QApplication::focusWidget()); ++tabs)
        press(Qt::Key_Tab);
    const QWidget* firstReached = QApplication::focusWidget();
    std::vector<QWidget*> reached;
    while (fields->isAncestorOf(QApplication::focusWidget()) && reached.size() < 40) {
        reached.push_back(QApplication::focusWidget());
        press(Qt::Key_Tab);
    }
    std::vector<QWidget*> shown;
    for (QWidget* control : fields->findChildren<QWidget*>())
        if (takesTabFocus(control))
            shown.push_back(control);
    EXPECT_EQ(std::set<QWidget*>(reached.begin(), reached.end()).size(), reached.size()) << "each field once";
    EXPECT_EQ(reached.size(), shown.size()) << "every field of the array";
    const auto top = std::min_element(shown.begin(), shown.end(), [fields](QWidget* a, QWidget* b) {
        return a->mapTo(fields, QPoint()).y() < b->mapTo(fields, QPoint()).y();
    });
    ASSERT_NE(top, shown.end());
    EXPECT_EQ(firstReached, *top) << "the first field reached: " << firstReached->objectName().toStdString();
    for (std::size_t i = 1; i < reached.size(); ++i)
        EXPECT_GT(reached[i]->mapTo(fields, QPoint()).y(), reached[i - 1]->mapTo(fields, QPoint()).y())
            << reached[i - 1]->parentWidget()->objectName().toStdString() << " then "
            << reached[i]->parentWidget()->objectName().toStdString() << " " << reached[i]->objectName().toStdString();
    for (int i = 0; i < 4 && !engine().services().stateMachine().selectState()->active(); ++i)
        press(Qt::Key_Escape);
}

// The tip under the plan as the window shows it.
QString shownModeTip()
{
    auto* tip = window()->findChild<ElidedLabel*>(QStringLiteral("stateTipLabel"));
    return tip ? tip->text() : QString();
}

// A fixture placed and clicked, then Add's next type chosen: the keys'
// cursor starts on the selected fixture. The tip says that Return changes
// that fixture's type (it said only "Press Escape to cancel."), and once
// Return has, it says what it did.
TEST(ProgramFromTheKeyboard, ReturnOverAFixtureDoesWhatTheTipSaysAndSaysWhatItDid)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    ASSERT_NO_FATAL_FAILURE(offTheFixtures());
    const std::map<std::uint32_t, QPointF> before = instancesAt();
    const std::size_t fixturesBefore = fixtures().size();
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    const std::vector<QPointF> made = madeSince(before);
    ASSERT_EQ(made.size(), 1u);
    VeskoPlanView* plan = window()->planView();
    QTest::mouseClick(plan->viewport(), Qt::LeftButton, {}, plan->mapFromScene(made.front()));
    settle();
    ASSERT_EQ(selectedFixtures().size(), 1u);
    const std::uint32_t placed = selectedFixtures().front();
    const QString typeBefore = TextUtils::fixtureTypeName(placed);
    plan->setFocus(Qt::OtherFocusReason);
    chooseAddCard("fixturePainterButton");
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(engine().services().stateMachine().singleFixturePainterState()->active())
        << engine().services().stateMachine().currentStateName().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), plan) << describeFocus().toStdString();
    ASSERT_TRUE(engine().fixturePainter().stateText().titleText().startsWith(QLatin1String("Change type")))
        << engine().fixturePainter().stateText().titleText().toStdString();
    // A step off and back: the keys work the plan.
    press(Qt::Key_Right);
    press(Qt::Key_Left);
    ASSERT_TRUE(engine().fixturePainter().stateText().titleText().startsWith(QLatin1String("Change type")));
    const QString label = TextUtils::fixturePlanLabel(placed);
    EXPECT_TRUE(shownModeTip().startsWith(QLatin1String("Return changes this fixture's type to ")))
        << shownModeTip().toStdString();
    press(Qt::Key_Return);
    EXPECT_EQ(fixtures().size(), fixturesBefore + 1) << "no fixture made";
    const QString typeAfter = TextUtils::fixtureTypeName(placed);
    EXPECT_NE(typeAfter, typeBefore);
    EXPECT_TRUE(shownModeTip().startsWith(label + QStringLiteral(" is now a")) && shownModeTip().contains(typeAfter)
                && shownModeTip().contains(QLatin1String("Ctrl+Z")))
        << shownModeTip().toStdString();
    // Off the fixture the word goes; Return places beside it again.
    pressTimes(Qt::Key_Up, 3);
    EXPECT_FALSE(shownModeTip().contains(QLatin1String(" is now a"))) << shownModeTip().toStdString();
    press(Qt::Key_Escape);
}

// A key that is a window's shortcut comes as no key press (F6, Insert):
// it too rests the pointer, its tip gone and none shown again to it (the
// window changed under a pointer that never rested: Add's first card
// filled under it).
TEST(ProgramFromTheKeyboard, AShortcutKeyRestsThePointerAsAnyKeyDoes)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    QAbstractButton* tipped = nullptr;
    for (QAbstractButton* button : window()->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->toolTip().isEmpty() && button->width() > 8) {
            tipped = button;
            break;
        }
    ASSERT_NE(tipped, nullptr);
    const QPoint middle = tipped->rect().center();
    QTest::mouseMove(window(), QPoint(2, 2));
    QTest::mouseMove(tipped, middle);
    settle();
    askForToolTip(tipped, middle);
    ASSERT_TRUE(QToolTip::isVisible());
    press(Qt::Key_F6);
    EXPECT_TRUE(tipGoesWithin(2000)) << "the tip stayed after F6";
    askForToolTip(tipped, middle);
    EXPECT_FALSE(QToolTip::isVisible()) << "a tip for a pointer resting since F6";
    for (int i = 0; i < 6 && QApplication::focusWidget() != window()->planView(); ++i)
        press(Qt::Key_F6);
    press(Qt::Key_Escape);
}

// The grid's hint after a click on a free channel follows the pointer as a
// tool tip does: a key rests the pointer and the hint goes (it stayed over
// the grid under a pointer no one moved).
TEST(ProgramFromTheKeyboard, ThePatchGridsClickHintGoesAtAKey)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    // A fixture patched: over an empty universe the grid's words stay.
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    ASSERT_NO_FATAL_FAILURE(offTheFixtures());
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), window()->planView());
    press(Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(patchSelectedAtOneByKeys());
    QTabBar* tabs = window()->selectionContext()->tabWidget()->tabBar();
    int patchTab = -1;
    for (int tab = 0; tab < tabs->count(); ++tab)
        if (tabs->tabText(tab) == QLatin1String("Patch"))
            patchTab = tab;
    ASSERT_GE(patchTab, 0);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(patchTab).center());
    settle();
    auto* grid = window()->findChild<PatchView*>(QStringLiteral("patchView"));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->grid().channelCount, 0);
    ASSERT_FALSE(grid->services().model.entries().empty());
    // The first channel in view that holds no fixture.
    QPoint at(-1, -1);
    for (int channel = 0; channel < grid->grid().channelCount && !grid->viewport()->rect().contains(at); ++channel)
        if (!grid->services().model.entryAtChannel(std::uint32_t(channel)))
            at = grid->grid().cellRect(channel).center() - grid->scrollContext().scrollOffset;
    ASSERT_TRUE(grid->viewport()->rect().contains(at)) << "a free channel in view";
    QTest::mouseMove(window(), QPoint(2, 2));
    QTest::mouseMove(grid->viewport(), at);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    settle();
    ASSERT_FALSE(grid->hint().isEmpty()) << "a click on a free channel says how to patch";
    press(Qt::Key_Control);
    EXPECT_TRUE(grid->hint().isEmpty()) << "the hint stayed at a key";
    QTest::mouseMove(grid->viewport(), at + QPoint(1, 1));
    settle();
    EXPECT_TRUE(grid->hint().isEmpty()) << "the hint came back to a resting pointer";
    QTest::mouseMove(window(), QPoint(2, 2));
    settle();
    press(Qt::Key_Escape);
}

// Add opened by its key under a pointer that last moved before the key:
// the card that opens under it shows no hover fill (a style paints one for
// any widget under the mouse), until the pointer moves.
TEST(ProgramFromTheKeyboard, AddsCardsOpenedUnderARestingPointerShowNoHoverFill)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    QTest::mouseMove(window(), QPoint(2, 2));
    settle();
    const auto toFixtureCard = [] {
        press(Qt::Key_Insert);
        for (int i = 0; i < 8 && focusName() != QLatin1String("fixturePainterButton"); ++i)
            press(Qt::Key_Down);
        return QApplication::focusWidget();
    };
    QWidget* card = toFixtureCard();
    ASSERT_EQ(Popover::openCount(), 1);
    ASSERT_EQ(focusName().toStdString(), "fixturePainterButton");
    const QImage plain = card->grab().toImage();
    const QPoint centre = card->rect().center();
    const QPoint global = card->mapToGlobal(centre);
    QTest::mouseMove(card, centre);
    settle();
    ASSERT_NE(card->grab().toImage(), plain) << "the card shows a hover fill";
    press(Qt::Key_Escape);
    ASSERT_EQ(Popover::openCount(), 0);
    // The pointer moved where the card will be, then Insert.
    QTest::mouseMove(window(), window()->mapFromGlobal(global) + QPoint(8, 0));
    QTest::mouseMove(window(), window()->mapFromGlobal(global));
    settle();
    QWidget* again = toFixtureCard();
    ASSERT_EQ(again->mapToGlobal(centre), global) << "Add opens where it did";
    EXPECT_EQ(again->grab().toImage(), plain) << "a hover fill under the resting pointer";
    QTest::mouseMove(again, centre + QPoint(12, 0));
    settle();
    EXPECT_NE(again->grab().toImage(), plain) << "a moved pointer's hover fill";
    press(Qt::Key_Escape);
}

// A space selected, a new space drawn by keys starts at its middle, as the
// other modes' cursors start at the selection (it started where the keys
// last left a cursor).
TEST(ProgramFromTheKeyboard, TheSpacesCursorStartsAtTheSelectedSpace)
{
    ASSERT_NO_FATAL_FAILURE(atThePlanByKeys());
    VeskoPlanView* plan = window()->planView();
    // A square clear of what the tests before drew: further up at each try.
    std::uint32_t drawn = 0;
    for (int attempt = 1; attempt <= 4 && drawn == 0; ++attempt) {
        const std::vector<std::uint32_t> before = spaceIds();
        chooseAddCard("spacePainterButton");
        ASSERT_TRUE(TestSupport::waitUntil([] { return engine().services().stateMachine().spacePainterState()->active(); },
                                           StepTimeoutMs));
        pressTimes(Qt::Key_Up, 8 * attempt);
        press(Qt::Key_Return);
        for (const Qt::Key side : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up}) {
            pressTimes(side, 6);
            press(Qt::Key_Return);
        }
        for (int i = 0; i < 3 && !engine().services().stateMachine().selectState()->active(); ++i)
            press(Qt::Key_Escape);
        for (const std::uint32_t id : spaceIds())
            if (std::find(before.begin(), before.end(), id) == before.end())
                drawn = id;
    }
    ASSERT_NE(drawn, 0u);
    // The cursor left elsewhere by the fixtures' mode.
    ASSERT_NO_FATAL_FAILURE(startPlacingFixtures());
    pressTimes(Qt::Key_Right, 9);
    press(Qt::Key_Escape);
    ASSERT_TRUE(engine().services().stateMachine().selectState()->active());
    engine().services().selectionManager().clearSelection(VeskoSelectionManager::Spaces);
    settle();
    QGraphicsItem* space = engine().planScene().spaceItem(int(drawn));
    ASSERT_NE(space, nullptr);
    const QPointF middle = space->sceneBoundingRect().center();
    QTest::mouseClick(plan->viewport(), Qt::LeftButton, {}, plan->mapFromScene(middle));
    settle();
    ASSERT_TRUE(space->isSelected());
    plan->setFocus(Qt::OtherFocusReason);
    chooseAddCard("spacePainterButton");
    ASSERT_TRUE(
        TestSupport::waitUntil([] { return engine().services().stateMachine().spacePainterState()->active(); }, StepTimeoutMs));
    press(Qt::Key_Return);
    ASSERT_TRUE(engine().services().stateMachine().freeformSpacePainterState()->active());
    const QPolygonF& outline = engine().spacePainter().polygon();
    ASSERT_FALSE(outline.isEmpty());
    EXPECT_LT(QLineF(outline.first(), middle).length(), engine().planScene().snapCell().x() + 1e-6)
        << outline.first().x() << "," << outline.first().y() << " for " << middle.x() << "," << middle.y();
    for (int i = 0; i < 4 && !engine().services().stateMachine().selectState()->active(); ++i)
        press(Qt::Key_Escape);
}

} // namespace KeyboardOnlyTestFile
