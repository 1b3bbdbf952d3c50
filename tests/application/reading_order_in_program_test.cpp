// Tab in reading order, in the running program's main window: from the tabs
// below the plan, Tab goes through the shown page's controls left to right
// and top to bottom. The Control page's cards go row by row (they went down
// each column: the fourth Tab opened Set Location, not Interactions); the
// Patch page's address field comes before its universe list and the grid
// (it came after the grid), pane by pane, each pane's tool bar first. F6
// stops in the shown page as in every other pane, and the address field and
// the universe list have keys of their own.

#include "appengine/gui/window_shortcuts.h"
#include "application/context_tabs.h"
#include "application/keyboard_workspace.h"
#include "style/card_button.h"
#include "style/vesko_tab_widget.h"
#include "widgets/control_context_widget.h"
#include "widgets/patch/patch_address_field.h"
#include "widgets/patch/patch_universe_list_view.h"
#include "widgets/patch/patch_view.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSplitter>
#include <QTabBar>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ReadingOrderInProgramTestFile {

class ReadingOrderInProgram : public AppTest::ShownWorkspace
{
protected:
    // The controls inside the page that Tab reaches from the tab bar, in the
    // order reached, until the focus leaves the page; a control with a focus
    // proxy is named by the one that holds the focus.
    std::vector<QWidget*> tabStopsFromTheTabs(const QWidget& page)
    {
        QTabBar* tabs = engine->gui().selectionContext()->tabWidget()->tabBar();
        tabs->setFocus(Qt::TabFocusReason);
        settle();
        std::vector<QWidget*> stops;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
            QWidget* focus = QApplication::focusWidget();
            if (!focus || !page.isAncestorOf(focus)) {
                if (!stops.empty())
                    break;
                continue;
            }
            if (std::find(stops.begin(), stops.end(), focus) != stops.end())
                break;
            stops.push_back(focus);
        }
        return stops;
    }
    static std::string describe(const QWidget* widget)
    {
        if (!widget)
            return "none";
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const QString name = button && widget->objectName().isEmpty() ? button->text() : widget->objectName();
        return name.toStdString() + " (" + widget->metaObject()->className() + ")";
    }
    // The pane of the page's splitter that holds the control, from the left;
    // 0 on a page of one pane.
    static int paneOf(const QWidget& page, const QWidget& control)
    {
        const auto* splitter = page.findChild<QSplitter*>();
        if (!splitter)
            return 0;
        for (int i = 0; i < splitter->count(); ++i)
            if (splitter->widget(i)->isAncestorOf(&control))
                return i;
        return -1;
    }
    // b comes after a in reading order: in a pane further right, or in the
    // same pane below it or beside it on its right.
    static bool readsAfter(const QWidget& page, const QWidget& a, const QWidget& b)
    {
        if (paneOf(page, a) != paneOf(page, b))
            return paneOf(page, a) < paneOf(page, b);
        const QRect first(a.mapTo(&page, QPoint(0, 0)), a.size());
        const QRect second(b.mapTo(&page, QPoint(0, 0)), b.size());
        if (second.top() >= first.bottom())
            return true;
        const bool sameRow = second.top() < first.bottom() && first.top() < second.bottom();
        return sameRow && second.left() > first.left();
    }
    static int indexOf(const std::vector<QWidget*>& stops, const QWidget* control)
    {
        for (std::size_t i = 0; i < stops.size(); ++i)
            if (stops[i] == control || (control && control->isAncestorOf(stops[i])))
                return int(i);
        return -1;
    }
};

TEST_F(ReadingOrderInProgram, TheControlPagesCardsGoRowByRow)
{
    AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
    auto* page = engine->gui().findChild<ControlContextWidget*>(QStringLiteral("controlContextWidget"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    std::vector<QWidget*> cards;
    for (const std::vector<QWidget*>& stops = tabStopsFromTheTabs(*page); QWidget * stop : stops)
        if (qobject_cast<CardButton*>(stop))
            cards.push_back(stop);
    std::size_t shown = 0;
    for (auto card : {ControlContextWidget::Tags, ControlContextWidget::TagScenes, ControlContextWidget::Schedule,
                      ControlContextWidget::Location, ControlContextWidget::Interactions})
        if (page->card(card)->isVisible())
            ++shown;
    ASSERT_EQ(cards.size(), shown) << "Tab reaches every shown card once";
    ASSERT_GE(shown, 3u);
    for (std::size_t i = 1; i < cards.size(); ++i)
        EXPECT_TRUE(readsAfter(*page, *cards[i - 1], *cards[i]))
            << describe(cards[i - 1]) << " before " << describe(cards[i]);
    EXPECT_EQ(indexOf(cards, page->card(ControlContextWidget::Interactions))
                  < indexOf(cards, page->card(ControlContextWidget::Location)),
              true)
        << "Interactions, in the first row, comes before Set Location in the second";
}

TEST_F(ReadingOrderInProgram, ThePatchPagesAddressFieldComesBeforeTheUniverseListAndTheGrid)
{
    AppTest::showContextTab(engine->gui(), AppTest::PatchTab);
    auto* page = engine->gui().findChild<PatchWidget*>(QStringLiteral("patchWidget"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    const std::vector<QWidget*> stops = tabStopsFromTheTabs(*page);
    const int address = indexOf(stops, page->addressField());
    const int universes = indexOf(stops, page->universeList());
    const int grid = indexOf(stops, page->view());
    std::string reached;
    for (const QWidget* stop : stops)
        reached += describe(stop) + "; ";
    ASSERT_GE(address, 0) << reached;
    ASSERT_GE(universes, 0) << reached;
    ASSERT_GE(grid, 0) << reached;
    EXPECT_LT(address, universes) << reached;
    EXPECT_LT(universes, grid) << reached;
    for (std::size_t i = 1; i < stops.size(); ++i)
        EXPECT_TRUE(readsAfter(*page, *stops[i - 1], *stops[i]))
            << describe(stops[i - 1]) << " before " << describe(stops[i]);
}

// F6 stops at the tabs below the plan and then inside the page they show
// (it went from the tabs to the next pane, never into the patch page): there
// on the page's first control, the tool bar's, a Tab before the address
// field; Shift+F6 goes back to the tabs, and F6 again to the page's first
// control, not to where the focus was on the page (a stop left behind is
// no pane's start).
TEST_F(ReadingOrderInProgram, F6StopsAtTheTabsAndThenInThePatchPage)
{
    AppTest::showContextTab(engine->gui(), AppTest::PatchTab);
    auto* page = engine->gui().findChild<PatchWidget*>(QStringLiteral("patchWidget"));
    ASSERT_NE(page, nullptr);
    QTabBar* tabs = engine->gui().selectionContext()->tabWidget()->tabBar();
    plan()->setFocus(Qt::OtherFocusReason);
    settle();
    const auto f6 = [this](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, modifiers);
        settle();
    };
    for (int i = 0; i < 6 && QApplication::focusWidget() != tabs; ++i)
        f6();
    ASSERT_EQ(QApplication::focusWidget(), tabs) << describe(QApplication::focusWidget());
    f6();
    ASSERT_TRUE(page->isAncestorOf(QApplication::focusWidget())) << describe(QApplication::focusWidget());
    QWidget* pageStart = QApplication::focusWidget();
    for (int i = 0; i < 3 && QApplication::focusWidget() != page->addressField(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    ASSERT_EQ(QApplication::focusWidget(), page->addressField()) << describe(QApplication::focusWidget());
    QWidget* onThePage = QApplication::focusWidget();
    ASSERT_TRUE(page->isAncestorOf(onThePage)) << describe(onThePage);
    f6(Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), tabs) << describe(QApplication::focusWidget());
    f6();
    EXPECT_EQ(QApplication::focusWidget(), pageStart) << describe(QApplication::focusWidget());
    // The page's grid beside the address is a pane of its own, then the
    // window's next.
    f6();
    EXPECT_TRUE(page->view()->parentWidget()->isAncestorOf(QApplication::focusWidget()))
        << describe(QApplication::focusWidget());
    f6();
    EXPECT_FALSE(page->isAncestorOf(QApplication::focusWidget())) << describe(QApplication::focusWidget());
    EXPECT_NE(QApplication::focusWidget(), tabs);
}

// The patch page's address field and its universe list have keys of their
// own, named in F1's list: from the plan on another tab, Ctrl+Shift+P brings
// the patch page forward with the keyboard in the address field, and
// Ctrl+Shift+U in the universe list.
TEST_F(ReadingOrderInProgram, TheAddressFieldAndTheUniverseListHaveKeysOfTheirOwn)
{
    auto* page = engine->gui().findChild<PatchWidget*>(QStringLiteral("patchWidget"));
    ASSERT_NE(page, nullptr);
    VeskoTabWidget& tabs = *engine->gui().selectionContext()->tabWidget();
    const QList<QPair<QString, QString>> listed = WindowShortcuts::collect(engine->gui());
    const auto keysOf = [&listed](const QString& command) {
        for (const auto& [name, keys] : listed)
            if (name == command)
                return keys;
        return QString();
    };
    struct Case
    {
        const char* command;
        QKeyCombination keys;
        QWidget* target;
    };
    for (const Case& c : {Case{"Patch Address", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_P),
                               page->addressField()},
                          Case{"Universe List", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_U),
                               page->universeList()}}) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(keysOf(QString::fromLatin1(c.command)), QKeySequence(c.keys).toString(QKeySequence::NativeText));
        AppTest::showContextTab(engine->gui(), AppTest::HomeTab);
        ASSERT_NE(tabs.currentWidget(), page);
        plan()->setFocus(Qt::OtherFocusReason);
        settle();
        QTest::keyClick(plan(), c.keys.key(), c.keys.keyboardModifiers());
        settle();
        EXPECT_EQ(tabs.currentWidget(), page);
        EXPECT_EQ(QApplication::focusWidget(), c.target) << describe(QApplication::focusWidget());
    }
}

} // namespace ReadingOrderInProgramTestFile
