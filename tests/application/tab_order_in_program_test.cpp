// Tab and Shift+Tab in the running application's main window, pressed as a
// keyboard sends them to the control holding the focus: through the tool
// bar, the plan, the browser, the properties panel and the tabs below the
// plan in that reading order and round again, no control keeping the key.
// Tab leaves the plan whatever is selected, as Ctrl+Tab does. Every control Tab reaches shows that it has the focus, in
// the light theme and in the dark one, and is scrolled into view where its pane scrolls.

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/focus_walk.h"
#include "application/keyboard_workspace.h"
#include "style/vesko_app_theme.h"
#include "widgets/browser.h"
#include "widgets/context_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/vesko_plan_view.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace TabOrderInProgramTestFile {

class TabOrderInProgram : public AppTest::KeyboardWorkspace
{
protected:
    enum Pane { ToolBar, Plan, BrowserPane, Properties, Below, Outside };

    void SetUp() override
    {
        KeyboardWorkspace::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(showWorkspace());
        m_boxes = addFixtures(boxKey(), hall, {{60, 60}, {160, 60}});
        settle();
        ASSERT_NO_FATAL_FAILURE(enterSelect());
        engine->services().selectionManager().clearSelection(VeskoSelectionManager::Fixtures);
        settle();
        plan()->setFocus(Qt::OtherFocusReason);
        settle();
    }
    Pane paneOf(const QWidget* widget) const
    {
        const VeskoGui& gui = engine->gui();
        const std::vector<std::pair<Pane, const QWidget*>> panes{{ToolBar, gui.workspaceToolBar()},
                                                                 {Plan, gui.planView()},
                                                                 {BrowserPane, gui.browser()},
                                                                 {Properties, gui.propertiesPanel()},
                                                                 {Below, gui.contextPanel()}};
        for (const auto& [pane, holder] : panes)
            if (widget && (widget == holder || holder->isAncestorOf(widget)))
                return pane;
        return Outside;
    }
    // A press of the key where the focus is, as the keyboard sends it.
    QWidget* press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* from = QApplication::focusWidget();
        EXPECT_NE(from, nullptr);
        QTest::keyClick(from ? from : plan(), key, modifiers);
        settle();
        return QApplication::focusWidget();
    }
    // Tab (with the modifiers) from the plan until the focus is back on it:
    // the panes in the order the focus went through them; every press moves
    // the focus on.
    std::vector<Pane> panesRound(Qt::KeyboardModifiers modifiers)
    {
        std::vector<Pane> reached{Plan};
        QWidget* at = plan();
        for (int presses = 0; presses < 400; ++presses) {
            QWidget* next = press(Qt::Key_Tab, modifiers);
            if (!next || next == at) {
                ADD_FAILURE() << "Tab stayed on " << AppTest::FocusWalk::describe(at).toStdString();
                break;
            }
            at = next;
            if (paneOf(at) != reached.back())
                reached.push_back(paneOf(at));
            if (at == plan())
                break;
        }
        return reached;
    }
    bool fixtureSelected(std::uint32_t fixture) const
    {
        return engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, fixture);
    }

    std::vector<std::uint32_t> m_boxes;
};

TEST_F(TabOrderInProgram, TabGoesThroughEveryPaneInReadingOrderAndRoundToThePlan)
{
    // From the plan: the browser, the properties, the tabs below, the tool
    // bar, and the plan again; every press moves the focus on.
    EXPECT_EQ(panesRound(Qt::NoModifier), (std::vector<Pane>{Plan, BrowserPane, Properties, Below, ToolBar, Plan}));
}

TEST_F(TabOrderInProgram, ShiftTabGoesBackThroughThePanesInTheOtherOrder)
{
    EXPECT_EQ(panesRound(Qt::ShiftModifier), (std::vector<Pane>{Plan, ToolBar, Below, Properties, BrowserPane, Plan}));
    // From the plan Shift+Tab goes to the tool bar's last button, not to its
    // first (the main menu's), and Tab comes back to the plan.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(paneOf(QApplication::focusWidget()), ToolBar);
    QWidget* last = QApplication::focusWidget();
    EXPECT_NE(last->objectName(), QStringLiteral("mainMenuButton"));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), plan());
}

TEST_F(TabOrderInProgram, TabLeavesThePlanWhateverIsSelected)
{
    engine->services().selectionManager().selectFixture(m_boxes.front(), SelectionManager::ClearAndSelect);
    settle();
    ASSERT_TRUE(plan()->hasFocus());
    // The first of two boxes selected: the key goes on to the browser, the
    // selection kept.
    EXPECT_EQ(paneOf(press(Qt::Key_Tab)), BrowserPane);
    EXPECT_TRUE(fixtureSelected(m_boxes.front()));
    EXPECT_FALSE(fixtureSelected(m_boxes.back()));

    // Back on the plan, Shift+Tab leaves for the tool bar.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), plan());
    EXPECT_EQ(paneOf(press(Qt::Key_Tab, Qt::ShiftModifier)), ToolBar);
    EXPECT_TRUE(fixtureSelected(m_boxes.front()));
}

TEST_F(TabOrderInProgram, CtrlTabLeavesThePlanAtOnceWhateverIsSelected)
{
    engine->services().selectionManager().selectFixture(m_boxes.front(), SelectionManager::ClearAndSelect);
    settle();
    EXPECT_EQ(paneOf(press(Qt::Key_Tab, Qt::ControlModifier)), BrowserPane);
    EXPECT_TRUE(fixtureSelected(m_boxes.front())) << "the selection stays";
    plan()->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_EQ(paneOf(press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier)), ToolBar);
    EXPECT_TRUE(fixtureSelected(m_boxes.front()));
}

TEST_F(TabOrderInProgram, EveryControlTabReachesShowsTheFocusInBothThemes)
{
    // With a box selected the properties panel has its fields; the last box,
    // so that Tab leaves the plan at once.
    engine->services().selectionManager().selectFixture(m_boxes.back(), SelectionManager::ClearAndSelect);
    settle();
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        engine->services().preferences().setValue(VeskoPreferences::Theme, theme);
        settle();
        plan()->setFocus(Qt::OtherFocusReason);
        // Ctrl+Tab first: the walk starts on the browser, beyond the plan's
        // walk through the boxes.
        press(Qt::Key_Tab, Qt::ControlModifier);
        AppTest::FocusWalk walk([this] { settle(); });
        walk.walk(400);
        EXPECT_TRUE(walk.stuck.isEmpty()) << theme.toStdString() << ": " << walk.stuck.join(", ").toStdString();
        EXPECT_TRUE(walk.cameRound) << theme.toStdString();
        EXPECT_GT(walk.stops.size(), 10u);
        EXPECT_TRUE(walk.unmarked().isEmpty())
            << theme.toStdString() << ": no focus shown on " << walk.unmarked().join(", ").toStdString();
    }
}

// Tab from the browser's list into the properties panel scrolled down to its
// end: the field the focus reaches first is scrolled into view, where the
// user sees it arrive (before it stayed above the shown part).
TEST_F(TabOrderInProgram, TabIntoThePropertiesScrolledDownShowsTheFieldItReaches)
{
    engine->gui().resize(1024, 768);
    engine->services().selectionManager().selectFixture(m_boxes.back(), SelectionManager::ClearAndSelect);
    settle();
    QAbstractScrollArea* scroll = nullptr;
    for (QAbstractScrollArea* area : engine->gui().propertiesPanel()->findChildren<QAbstractScrollArea*>())
        if (area->isVisible() && area->verticalScrollBar()->maximum() > 0)
            scroll = area;
    ASSERT_NE(scroll, nullptr) << "the properties do not scroll at 1024 x 768";
    // The wheel over the panel, as a user scrolls it down.
    const QPoint over = scroll->viewport()->rect().center();
    for (int turn = 0; turn < 40 && scroll->verticalScrollBar()->value() < scroll->verticalScrollBar()->maximum();
         ++turn) {
        QWheelEvent wheel(QPointF(over), QPointF(scroll->viewport()->mapToGlobal(over)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wheel);
        settle();
    }
    ASSERT_EQ(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());

    plan()->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_EQ(paneOf(press(Qt::Key_Tab, Qt::ControlModifier)), BrowserPane);
    // On through the browser's kinds and its list, and the panel's own
    // buttons above its fields.
    QWidget* reached = press(Qt::Key_Tab);
    for (int presses = 0; presses < 20 && reached && !scroll->viewport()->isAncestorOf(reached); ++presses) {
        ASSERT_TRUE(paneOf(reached) == BrowserPane || paneOf(reached) == Properties)
            << AppTest::FocusWalk::describe(reached).toStdString();
        reached = press(Qt::Key_Tab);
    }
    ASSERT_EQ(paneOf(reached), Properties);
    ASSERT_TRUE(scroll->viewport()->isAncestorOf(reached));
    const QRect shown = scroll->viewport()->rect();
    const QRect field(reached->mapTo(scroll->viewport(), QPoint(0, 0)), reached->size());
    EXPECT_TRUE(shown.contains(field)) << AppTest::FocusWalk::describe(reached).toStdString() << " at "
                                       << field.y() << " of " << shown.height();
}

} // namespace TabOrderInProgramTestFile
