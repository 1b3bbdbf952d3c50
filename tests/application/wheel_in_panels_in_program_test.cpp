// The mouse wheel over the running application's properties panel: a box
// placed on a new project's canvas and selected, its panel shown, the wheel
// sent over each kind of number field and combo box the panel holds. Without
// the keyboard focus the control keeps its value, the wheel scrolls the panel
// around it and nothing enters the undo history; chosen by a click or by
// Tab, the control takes the wheel.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/keyboard_workspace.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/rotation_spin_box.h"
#include "style/user_number_spin_box.h"
#include "widgets/fixture/fixture_property_widget.h"
#include "widgets/properties_panel.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollBar>
#include <QSpinBox>
#include <QUndoStack>
#include <QWheelEvent>

#include <functional>

namespace WheelInPanelsTestFile {

struct Row
{
    const char* kind;
    std::function<QWidget*(FixturePropertyWidget&)> control;
};

const Row rows[] = {
    {"combo box (Shape)", [](FixturePropertyWidget& view) -> QWidget* { return view.shapeBox(); }},
    {"length box (X)", [](FixturePropertyWidget& view) -> QWidget* { return view.xBox()->spinBox(); }},
    {"length box (Width)", [](FixturePropertyWidget& view) -> QWidget* { return view.widthBox()->spinBox(); }},
    {"number box (Number)", [](FixturePropertyWidget& view) -> QWidget* { return view.numberBox(); }},
    {"angle box (Rotation)", [](FixturePropertyWidget& view) -> QWidget* { return view.angleBox(); }},
};

enum class Focus { None, Click, Tab };

class WheelInPanels : public AppTest::ShownWorkspace
{
protected:
    void SetUp() override
    {
        ShownWorkspace::SetUp();
        if (HasFatalFailure())
            return;
        // Small enough that the fixture's panel scrolls.
        engine->gui().resize(1024, 600);
        m_box = addFixture(boxKey(), hall, {60, 60});
        settle();
        Pellin::Bitvector set(engine->services().selectionManager().capacity(VeskoSelectionManager::Fixtures));
        set.set(m_box);
        engine->services().selectionManager().selectFixtures(set, SelectionManager::ClearAndSelect);
        settle();
        m_view = engine->gui().propertiesPanel()->findChild<FixturePropertyWidget*>();
        ASSERT_NE(m_view, nullptr);
        ASSERT_TRUE(m_view->isVisible());
    }

    static QString shown(QWidget* control)
    {
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->currentText();
        return static_cast<QAbstractSpinBox*>(control)->text();
    }
    // One notch: down for the panel, and for a control the way its value
    // can still go (a combo box down unless at its last entry, a number up
    // unless at its maximum).
    static void wheelOver(QWidget* control)
    {
        int notch = -120;
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->currentIndex() == combo->count() - 1)
            notch = 120;
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            notch = spin->value() < spin->maximum() ? 120 : -120;
        else if (auto* spin = qobject_cast<QDoubleSpinBox*>(control))
            notch = spin->value() < spin->maximum() ? 120 : -120;
        if (!control->hasFocus())
            notch = -120;
        const QPointF at = QRectF(control->rect()).center();
        QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &wheel);
    }
    static QAbstractScrollArea* scrollAreaOf(QWidget* control)
    {
        for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
                return area;
        return nullptr;
    }
    // Gives the control the focus as a user does, or leaves it on the plan.
    void focus(QWidget* control, Focus how)
    {
        plan()->setFocus(Qt::OtherFocusReason);
        settle();
        if (how == Focus::Click) {
            QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(4, control->height() / 2));
            settle();
            // A combo box opens its list on the click; Escape closes it and
            // leaves the focus on the box.
            if (QWidget* popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_Escape);
        } else if (how == Focus::Tab) {
            // Tab from the control before it in the panel's chain.
            QWidget* before = control->previousInFocusChain();
            while (before && before != control && !(before->isVisible() && before->focusPolicy() & Qt::TabFocus))
                before = before->previousInFocusChain();
            ASSERT_NE(before, nullptr);
            before->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(before, Qt::Key_Tab);
        }
        settle();
    }

    std::uint32_t m_box = NoId;
    FixturePropertyWidget* m_view = nullptr;
};

TEST_F(WheelInPanels, TheWheelOverAControlWithoutTheFocusScrollsThePanelAndChangesNothing)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        QWidget* control = row.control(*m_view);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        ASSERT_TRUE(control->isEnabled());
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
        ASSERT_NO_FATAL_FAILURE(focus(control, Focus::None));
        QAbstractScrollArea* area = scrollAreaOf(control);
        ASSERT_NE(area, nullptr);
        QScrollBar* bar = area->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the panel does not scroll at this size";
        bar->setValue(0);
        const QString before = shown(control);
        const int steps = engine->services().undoFramework().activeStack()->count();

        wheelOver(control);
        settle();
        EXPECT_EQ(shown(control), before);
        EXPECT_FALSE(control->hasFocus());
        EXPECT_GT(bar->value(), 0);
        EXPECT_EQ(engine->services().undoFramework().activeStack()->count(), steps);
    }
}

TEST_F(WheelInPanels, AControlChosenByAClickOrByTabTakesTheWheel)
{
    for (Focus how : {Focus::Click, Focus::Tab}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.kind) + (how == Focus::Click ? " clicked" : " reached by Tab"));
            QWidget* control = row.control(*m_view);
            ASSERT_NE(control, nullptr);
            ASSERT_NO_FATAL_FAILURE(focus(control, how));
            ASSERT_TRUE(control->hasFocus());
            const QString before = shown(control);
            wheelOver(control);
            settle();
            EXPECT_NE(shown(control), before);
            // Put back for the next row's start.
            QTest::keyClick(control, Qt::Key_Escape);
            settle();
        }
    }
}

} // namespace WheelInPanelsTestFile
