// Tab walked round the running application's windows and pop-overs as the
// keyboard sends it: the main window with a box selected, the "Find a device"
// page of a helper with an address in its list, and the Add pop-over opened
// by Insert. Every control a user works there is reached (the walk fails on a
// control it never reached: before, the buttons of a tool bar, such as the
// browser's kinds, the transport and a list's "+" and bin, took no focus),
// the walk comes round, no control keeps the key, and each shows the focus.

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/focus_walk.h"
#include "application/keyboard_workspace.h"
#include "helpers/find_device_page.h"
#include "helpers/helper_page.h"
#include "helpers/helper_widget.h"
#include "models/direct_connect_addresses_model.h"
#include "pellin_widgets/popover/popover.h"
#include "style/card_button.h"
#include "style/object_view_widget.h"
#include "style/validated_input_dialog.h"
#include "widgets/browser.h"
#include "widgets/context_widget.h"
#include "widgets/painter_widget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace FocusChainInProgramTestFile {

class FocusChainInProgram : public AppTest::ShownWorkspace
{
protected:
    void SetUp() override
    {
        ShownWorkspace::SetUp();
        if (HasFatalFailure())
            return;
        m_box = addFixture(boxKey(), hall, {60, 60});
        settle();
        ASSERT_NO_FATAL_FAILURE(enterSelect());
        engine->services().selectionManager().selectFixture(m_box, SelectionManager::ClearAndSelect);
        settle();
        plan()->setFocus(Qt::OtherFocusReason);
        settle();
    }
    // A walk from the focus, round, checked as the file's header says.
    void expectWalkRound(const QWidget& root, int presses)
    {
        AppTest::FocusWalk walk([this] { settle(); });
        walk.walk(presses);
        EXPECT_TRUE(walk.stuck.isEmpty()) << walk.stuck.join(", ").toStdString();
        EXPECT_TRUE(walk.cameRound) << [&] {
            QStringList names;
            for (const auto& stop : walk.stops)
                names << stop.name;
            return names.join(", ").toStdString();
        }();
        EXPECT_TRUE(walk.unreached(root).isEmpty())
            << "never reached: " << walk.unreached(root).join(", ").toStdString();
        EXPECT_TRUE(walk.unmarked().isEmpty()) << "no focus shown on " << walk.unmarked().join(", ").toStdString();
        // And backwards through the same stops.
        AppTest::FocusWalk back([this] { settle(); });
        back.walk(presses, true);
        EXPECT_TRUE(back.cameRound);
        EXPECT_EQ(back.stops.size(), walk.stops.size());
    }

    std::uint32_t m_box = NoId;
};

TEST_F(FocusChainInProgram, TabReachesTheBrowsersKindsAndTheTransportInTheMainWindow)
{
    Browser* browser = engine->gui().browser();
    ASSERT_NE(browser, nullptr);
    // The browser's kinds are buttons of its tool bar.
    QWidget* fixturesKind = nullptr;
    for (QToolButton* button : browser->findChildren<QToolButton*>())
        if (button->defaultAction() == browser->tileAction(Browser::Fixtures))
            fixturesKind = button;
    ASSERT_NE(fixturesKind, nullptr);
    EXPECT_TRUE(fixturesKind->focusPolicy() & Qt::TabFocus);
    // Tab from the plan: the browser's first kind, above its list.
    QTest::keyClick(plan(), Qt::Key_Tab);
    settle();
    QWidget* first = QApplication::focusWidget();
    ASSERT_TRUE(browser->isAncestorOf(first));
    EXPECT_TRUE(qobject_cast<QToolButton*>(first)) << AppTest::FocusWalk::describe(first).toStdString();
    expectWalkRound(engine->gui(), 400);
}

TEST_F(FocusChainInProgram, TabReachesTheAddAndBinButtonsOfFindADevice)
{
    HelperWidget helper;
    auto* page = new FindDevicePage(helper, engine->directConnectAddressesModel(), engine->services().undoFramework());
    helper.addPage(1, page);
    helper.addPage(2, new HelperPage(helper));
    helper.show();
    helper.goToPage(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&helper));
    page->list()->action(ObjectViewWidget::AddAction)->trigger();
    ASSERT_TRUE(page->dialog()->isVisible());
    QTest::keyClicks(page->dialog()->edit(), QStringLiteral("127.0.0.1:9"));
    page->dialog()->accept();
    settle();
    ASSERT_EQ(engine->directConnectAddressesModel().rowCount(), 1);
    QAbstractItemView* view = page->list()->view();
    view->setFocus(Qt::OtherFocusReason);
    view->setCurrentIndex(view->model()->index(0, 0));
    settle();
    ASSERT_TRUE(page->list()->action(ObjectViewWidget::DeleteAction)->isEnabled());
    ASSERT_TRUE(view->hasFocus());
    expectWalkRound(helper, 40);
}

TEST_F(FocusChainInProgram, TabReachesEveryCardOfTheAddPopover)
{
    QTest::keyClick(plan(), Qt::Key_Insert);
    settle();
    ASSERT_EQ(Popover::openCount(), 1);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    PainterWidget& painter = *engine->gui().painterPanel();
    ASSERT_TRUE(painter.isAncestorOf(focus) || focus == &painter);
    expectWalkRound(painter, 60);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
}

TEST_F(FocusChainInProgram, TabReachesEveryControlOfEachPageOfTheAddPopover)
{
    PainterWidget& painter = *engine->gui().painterPanel();
    int walked = 0;
    for (const char* name : {"scenesAction", "fixturesAction", "groupsAction", "devicesAction"}) {
        SCOPED_TRACE(name);
        plan()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(plan(), Qt::Key_Insert);
        settle();
        ASSERT_EQ(Popover::openCount(), 1);
        auto* action = painter.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        CardButton* card = painter.card(action);
        ASSERT_NE(card, nullptr);
        // A card the project's features hide has no page to walk.
        if (card->isVisible()) {
            // To the card by Tab, as the keyboard gets there, and into its page.
            for (int i = 0; i < 12 && QApplication::focusWidget() != card; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settle();
            }
            ASSERT_EQ(QApplication::focusWidget(), card);
            QTest::keyClick(card, Qt::Key_Return);
            settle();
            ASSERT_NE(painter.currentPage(), PainterWidget::ButtonsPage);
            ASSERT_TRUE(painter.isAncestorOf(QApplication::focusWidget()));
            expectWalkRound(painter, 80);
            ++walked;
        }
        Popover::closeAll();
        settle();
    }
    EXPECT_GE(walked, 3);
}

} // namespace FocusChainInProgramTestFile
