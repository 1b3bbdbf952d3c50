// The program as it ships (started as main() starts it, see
// shipped_program_app.cpp), worked with the keyboard alone, every key sent
// where the keyboard stands: the landing page's New Project card, the New
// Project helper to its Finish, then on the plan a fixture added through Add
// (Insert, the arrows and Return, Return again to place it), selected with
// Ctrl+A and moved with an arrow, renamed in the properties (F6 to reach them), and removed from the
// canvas with Delete. Each edit is taken back with Ctrl+Z and made again with
// Ctrl+Shift+Z with the focus where the user left it. Patching has no way
// from the keyboard: a fixture is patched by dragging it onto the patch.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/typed_access.h"
#include "helpers/new_project/new_project_helper.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/popover/popover.h"
#include "plan/fixture_painter.h"
#include "plan/vesko_plan_scene.h"
#include "program_as_shipped/shipped_program_steps.h"
#include "widgets/fixture/fixture_property_widget.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/vesko_plan_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <vector>

namespace KeyboardOnlyTestFile {

using namespace ShippedProgram;

QWidget* keyboard()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : QApplication::activeWindow() ? QApplication::activeWindow() : window();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(keyboard(), key, modifiers);
    settle();
}

void type(const QString& text)
{
    QTest::keyClicks(keyboard(), text);
    settle();
}

// Tab until the widget has the focus; false when it never gets it.
bool tabTo(const QWidget* target, int most = 60)
{
    for (int i = 0; i < most && QApplication::focusWidget() != target; ++i)
        press(Qt::Key_Tab);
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

TEST(ProgramFromTheKeyboard, ANewProjectAndAFixtureAddedMovedRenamedAndRemovedEachUndoneAndRedone)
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
    EXPECT_TRUE(engine().stateMachine().selectState()->active()) << engine().stateMachine().currentStateName().toStdString();

    // Moved: Select All takes it on the plan, Right moves it by the grid's step.
    press(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(engine().selectionManager().isSelected(VeskoSelectionManager::Fixtures, fixture));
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
    if (!engine().selectionManager().isSelected(VeskoSelectionManager::Fixtures, fixture))
        press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    EXPECT_TRUE(placements().empty());
    undoAndRedo([] { return placements().empty(); }, "removing");
}

} // namespace KeyboardOnlyTestFile
