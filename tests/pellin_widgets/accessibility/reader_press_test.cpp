// A reader's press returns before what it does runs: a button, a card or a
// menu entry that opens a helper (a modal window with a loop of its own
// until it is closed) opens it after the reader's call has returned, as a
// user's click does; a row pressed is chosen as a click chooses it; a
// control behind an open modal window cannot be pressed, so a question is
// asked once however often its button is pressed.

#include "pellin_widgets/accessibility/button_accessible.h"
#include "pellin_widgets/accessibility/item_list_accessible.h"
#include "pellin_widgets/accessibility/menu_accessible.h"
#include "pellin_widgets/accessibility/screen_placed_controls.h"

#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ReaderPressTestFile {

class ReaderPress : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QAccessible::installFactory(&ScreenPlacedControls::create);
        QAccessible::installFactory(&MenuAccessible::create);
        QAccessible::installFactory(&ItemListAccessible::create);
    }
    void TearDown() override
    {
        QAccessible::removeFactory(&ItemListAccessible::create);
        QAccessible::removeFactory(&MenuAccessible::create);
        QAccessible::removeFactory(&ScreenPlacedControls::create);
    }

    static void press(QObject* object)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->actionInterface(), nullptr);
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

// What a helper does when it opens: a modal window with a loop of its own,
// which this one ends at once so that a press that still ran inside the
// reader's call (the fault) ends too instead of hanging the test.
struct Helper
{
    int opened = 0;
    bool openedInsideCall = false;
    bool callReturned = false;

    void open(QWidget* over)
    {
        ++opened;
        openedInsideCall = openedInsideCall || !callReturned;
        QDialog helper(over);
        QTimer::singleShot(0, &helper, &QDialog::reject);
        helper.exec();
    }
};

TEST_F(ReaderPress, AToolButtonOpensItsHelperAfterTheCallHasReturned)
{
    QWidget window;
    auto* card = new QToolButton(&window);
    card->setText(QStringLiteral("Configure Outputs"));
    Helper helper;
    QObject::connect(card, &QToolButton::clicked, &window, [&] { helper.open(&window); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    press(card);
    helper.callReturned = true;
    EXPECT_EQ(helper.opened, 0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return helper.opened == 1; }, 5000));
    EXPECT_FALSE(helper.openedInsideCall);
}

TEST_F(ReaderPress, AMenuEntryClosesItsMenuAndOpensItsHelperAfterTheCallHasReturned)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu menu(&window);
    QAction* entry = menu.addAction(QStringLiteral("New Project..."));
    Helper helper;
    bool menuShownAtOpen = true;
    QObject::connect(entry, &QAction::triggered, &window, [&] {
        menuShownAtOpen = menu.isVisible();
        helper.open(&window);
    });
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->childCount(), 1);
    face->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    helper.callReturned = true;
    EXPECT_EQ(helper.opened, 0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return helper.opened == 1; }, 5000));
    EXPECT_FALSE(helper.openedInsideCall);
    EXPECT_FALSE(menuShownAtOpen) << "the menu stayed drawn over the helper its entry opened";
}

TEST_F(ReaderPress, ARowPressedIsChosenAsAClickChoosesIt)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QListView(&window);
    layout->addWidget(list);
    QStringListModel cities({QStringLiteral("Aarhus"), QStringLiteral("Bergen"), QStringLiteral("Cork")});
    list->setModel(&cities);
    QStringList chosen;
    QObject::connect(list, &QAbstractItemView::clicked, &window,
                     [&](const QModelIndex& index) { chosen << index.data().toString(); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->childCount(), 3);
    face->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !chosen.isEmpty(); }, 5000));
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Bergen")});
    EXPECT_EQ(list->currentIndex().row(), 1);
}

TEST_F(ReaderPress, AButtonBehindAnOpenQuestionCannotBePressed)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    auto* card = new QToolButton(&window);
    layout->addWidget(cancel);
    layout->addWidget(card);
    int asked = 0;
    int carded = 0;
    bool pressedBehind = false;
    QObject::connect(card, &QToolButton::clicked, &window, [&] { ++carded; });
    QObject::connect(cancel, &QPushButton::clicked, &window, [&] {
        ++asked;
        QDialog question(&window);
        QTimer::singleShot(2000, &question, &QDialog::reject);
        question.setModal(true);
        auto* keep = new QPushButton(QStringLiteral("Keep"), &question);
        QObject::connect(keep, &QPushButton::clicked, &question, &QDialog::reject);
        // While the question is open a reader presses Cancel and the card
        // behind it again, then the question's own button.
        if (asked > 1)
            return;
        QTimer::singleShot(0, &question, [&, keep] {
            press(cancel);
            press(card);
            QTimer::singleShot(300, &question, [&, keep] {
                pressedBehind = asked > 1 || carded > 0;
                press(keep);
            });
        });
        question.exec();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    press(cancel);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return asked >= 1; }, 5000));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !QApplication::activeModalWidget(); }, 5000));
    EXPECT_FALSE(pressedBehind);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(carded, 0);
    // With the question closed, the window is pressable again.
    press(card);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return carded == 1; }, 5000));
}

} // namespace ReaderPressTestFile
