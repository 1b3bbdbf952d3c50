// A menu opened for one choice goes once hidden, but not under the choice it
// is still handling: an entry whose action runs an event loop of its own (as
// a modal helper does) finds the menu alive until it returns, the menu is gone
// after, and the entry's action triggers again the next time. Clicks go
// through the menu's window as the window system delivers them, so that the
// deferred deletions land at the levels they do in the running program.

#include "pellin_widgets/transient_menu.h"

#include <QAction>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace TransientMenuTestFile {

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What an entry's action sees while it runs its own loop, the way a modal
// helper does: whether the menu it was chosen from was still there when the
// loop had delivered everything pending, deferred deletions included.
struct NestedLoopAction
{
    QAction action{QStringLiteral("Change controller...")};
    QPointer<QMenu> watched;
    int runs = 0;
    bool menuAliveAtLoopEnd = false;

    NestedLoopAction()
    {
        QObject::connect(&action, &QAction::triggered, &action, [this] {
            ++runs;
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&loop] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QTimer::singleShot(0, &loop, &QEventLoop::quit);
            });
            loop.exec();
            menuAliveAtLoopEnd = !watched.isNull();
        });
    }
};

// Clicks an entry of a shown menu through the menu's window, with the
// pointer moved onto it first as a hand would.
void clickEntry(QMenu& menu, QAction& entry)
{
    QWindow* window = menu.windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint at = menu.actionGeometry(&entry).center();
    for (int step = 8; step >= 0; --step)
        QTest::mouseMove(window, at + QPoint(step * 3, 0));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

// Opens the menu and clicks the entry.
void choose(QMenu& menu, QAction& entry)
{
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    clickEntry(menu, entry);
}

// Runs the test body from inside a running event loop, as the program does:
// the click is then delivered one loop level below the action's own loop.
template <typename Body>
void insideEventLoop(Body body)
{
    QEventLoop outer;
    QTimer::singleShot(0, &outer, [&] {
        body();
        outer.quit();
    });
    outer.exec();
}

TEST(TransientMenu, ChoiceThatRunsItsOwnLoopKeepsTheMenuUntilItReturns)
{
    NestedLoopAction entry;
    insideEventLoop([&] {
        QPointer<TransientMenu> menu = new TransientMenu;
        menu->addAction(&entry.action);
        entry.watched = menu.data();
        choose(*menu, entry.action);
        EXPECT_EQ(entry.runs, 1);
        EXPECT_TRUE(entry.menuAliveAtLoopEnd);
    });
    settle();
    EXPECT_TRUE(entry.watched.isNull()) << "the menu stays after the choice";

    // The action's guard was taken and given back once: it triggers again.
    insideEventLoop([&] {
        auto* menu = new TransientMenu;
        menu->addAction(&entry.action);
        entry.watched = menu;
        choose(*menu, entry.action);
    });
    settle();
    EXPECT_EQ(entry.runs, 2);
    entry.action.trigger();
    EXPECT_EQ(entry.runs, 3);
}

TEST(TransientMenu, ChoiceInASubmenuKeepsTheWholeMenuUntilItReturns)
{
    NestedLoopAction entry;
    QPointer<QMenu> submenu;
    insideEventLoop([&] {
        auto* menu = new TransientMenu;
        submenu = menu->addSubmenu(QStringLiteral("Align"));
        submenu->addAction(&entry.action);
        entry.watched = menu;
        menu->popup(QPoint(100, 100));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        clickEntry(*menu, *submenu->menuAction());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(submenu));
        clickEntry(*submenu, entry.action);
        EXPECT_EQ(entry.runs, 1);
        EXPECT_TRUE(entry.menuAliveAtLoopEnd);
    });
    settle();
    EXPECT_TRUE(entry.watched.isNull());
    EXPECT_TRUE(submenu.isNull());
}

TEST(TransientMenu, DismissedMenuGoesAndAnUnshownOneStays)
{
    QPointer<TransientMenu> dismissed = new TransientMenu;
    dismissed->addAction(QStringLiteral("Upload project..."));
    dismissed->popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dismissed));
    QTest::keyClick(dismissed, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(dismissed.isNull());

    // Built but never shown: nothing hides it, so nothing deletes it.
    QPointer<TransientMenu> unshown = new TransientMenu;
    settle();
    EXPECT_FALSE(unshown.isNull());
    delete unshown.data();
}

} // namespace TransientMenuTestFile
