// A menu is heard item by item as it shows: each entry named by its text
// alone (Qt's own interface named it "Undo\tCtrl+Z" where the text carries
// its shortcut after a tab, and kept the "&" of "&&"), the shortcut given as
// the entry's key binding; separators, checked, disabled, hidden entries and
// a submenu's entry so; pressing an entry does what choosing it does; a
// menu bar's entries likewise.

#include "pellin_widgets/accessibility/menu_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace MenuAccessibleTestFile {

TEST(MenuAccessible, TheSpokenTextLeavesOutTheLetterMarkAndTheShortcut)
{
    const struct
    {
        const char* text;
        const char* spoken;
    } cases[] = {
        {"&Undo\tCtrl+Z", "Undo"},
        {"Save &As...", "Save As..."},
        {"Lights && Scenes", "Lights & Scenes"},
        {"&&&Mixed", "&Mixed"},
        {"Trailing &", "Trailing "},
        {"Plain", "Plain"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuAccessible::spokenText(QString::fromUtf8(c.text)), QString::fromUtf8(c.spoken)) << c.text;
}

TEST(MenuAccessible, EachEntryIsNamedByItsTextWithItsShortcutAsItsKey)
{
    QMenu menu;
    QAction* undo = menu.addAction(QStringLiteral("&Undo\tCtrl+Z"));
    QAction* redo = menu.addAction(QStringLiteral("&Redo"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    menu.addSeparator();
    QAction* snap = menu.addAction(QStringLiteral("&Snap to grid"));
    snap->setCheckable(true);
    snap->setChecked(true);
    QAction* paste = menu.addAction(QStringLiteral("Paste"));
    paste->setEnabled(false);
    QAction* hidden = menu.addAction(QStringLiteral("Hidden"));
    hidden->setVisible(false);
    QMenu* recent = menu.addMenu(QStringLiteral("Recent &projects"));
    recent->addAction(QStringLiteral("Atrium"));
    // As the program's every menu: taken as it is polished.
    menu.ensurePolished();
    MenuAccessible::take(menu);
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::PopupMenu);
    ASSERT_EQ(face->childCount(), 7);
    const char* names[] = {"Undo", "Redo", "", "Snap to grid", "Paste", "Hidden", "Recent projects"};
    for (int item = 0; item < 7; ++item)
        EXPECT_EQ(face->child(item)->text(QAccessible::Name), QString::fromUtf8(names[item])) << item;
    EXPECT_EQ(face->child(2)->role(), QAccessible::Separator);
    EXPECT_EQ(face->child(0)->role(), QAccessible::MenuItem);
    EXPECT_EQ(face->child(0)->text(QAccessible::Accelerator), QStringLiteral("Ctrl+Z"));
    const QString redoKey = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toString(QKeySequence::NativeText);
    EXPECT_EQ(face->child(1)->text(QAccessible::Accelerator), redoKey);
    QAccessibleActionInterface* redoActions = face->child(1)->actionInterface();
    ASSERT_NE(redoActions, nullptr);
    EXPECT_EQ(redoActions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{redoKey});
    EXPECT_TRUE(face->child(3)->state().checkable);
    EXPECT_TRUE(face->child(3)->state().checked);
    EXPECT_TRUE(face->child(4)->state().disabled);
    EXPECT_TRUE(face->child(5)->state().invisible);
    EXPECT_TRUE(face->child(6)->state().hasPopup);
    EXPECT_EQ(face->child(0)->rect(),
              QRect(menu.mapToGlobal(menu.actionGeometry(undo).topLeft()), menu.actionGeometry(undo).size()));

    // The active entry is the focused one.
    menu.setActiveAction(snap);
    EXPECT_EQ(face->focusChild(), face->child(3));
    EXPECT_TRUE(face->child(3)->state().focused);

    // Pressed, an entry does what choosing it does; a disabled one nothing.
    QSignalSpy redone(redo, &QAction::triggered);
    QSignalSpy pasted(paste, &QAction::triggered);
    // (After the reader's call has returned, as a click's.)
    redoActions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(redone.count(), 0);
    EXPECT_TRUE(redone.wait(5000));
    EXPECT_EQ(redone.count(), 1);
    EXPECT_TRUE(face->child(4)->actionInterface()->actionNames().isEmpty());
    face->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(pasted.count(), 0);
    menu.hide();
}

// A menu open as a pop-up is among the program's windows a reader walks
// (Qt's interface of the application left pop-ups out), after the windows,
// for as long as it is open.
TEST(MenuAccessible, AnOpenMenuIsAmongTheApplicationsChildren)
{
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(application, nullptr);
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int windows = application->childCount();
    QMenu menu(&window);
    menu.addAction(QStringLiteral("&Open"));
    menu.ensurePolished();
    MenuAccessible::take(menu);
    menu.popup(window.mapToGlobal(QPoint(5, 5)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_EQ(application->childCount(), windows + 1);
    EXPECT_EQ(application->child(windows), face);
    EXPECT_EQ(application->indexOfChild(face), windows);
    EXPECT_EQ(face->parent(), application);
    EXPECT_EQ(application->child(windows)->child(0)->text(QAccessible::Name), QStringLiteral("Open"));
    // The window stays where it was.
    QAccessibleInterface* windowFace = QAccessible::queryAccessibleInterface(&window);
    EXPECT_EQ(application->child(application->indexOfChild(windowFace)), windowFace);

    menu.hide();
    EXPECT_EQ(application->childCount(), windows);
    EXPECT_EQ(application->indexOfChild(face), -1);
}

// An open menu is named as a reader says which menu opened: by its title,
// or by the button it drops down from (it had no name).
TEST(MenuAccessible, AnOpenMenuIsNamedByItsTitleOrItsButton)
{
    QWidget window;
    auto* button = new QToolButton(&window);
    button->setText(QStringLiteral("More tools"));
    (new QVBoxLayout(&window))->addWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct
    {
        const char* title;
        bool dropsFromButton;
        const char* heard;
    } cases[] = {
        {"&Edit", false, "Edit"},
        {"Main menu", true, "Main menu"},
        {"", true, "More tools"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QMenu menu(&window);
        menu.setTitle(QString::fromUtf8(c.title));
        menu.addAction(QStringLiteral("Open"));
        if (c.dropsFromButton)
            button->setMenu(&menu);
        menu.ensurePolished();
        MenuAccessible::take(menu);
        menu.popup(window.mapToGlobal(QPoint(5, 5)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&menu);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::PopupMenu);
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(c.heard));
        menu.hide();
        button->setMenu(nullptr);
    }
}

TEST(MenuAccessible, AMenuBarsEntriesAreItsItems)
{
    QWidget window;
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("&File"));
    bar->addMenu(QStringLiteral("&Edit"));
    bar->ensurePolished();
    MenuAccessible::take(*bar);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::MenuBar);
    ASSERT_EQ(face->childCount(), 2);
    EXPECT_EQ(face->child(0)->text(QAccessible::Name), QStringLiteral("File"));
    EXPECT_EQ(face->child(1)->text(QAccessible::Name), QStringLiteral("Edit"));
    EXPECT_TRUE(face->child(1)->state().hasPopup);
    EXPECT_EQ(face->parent(), QAccessible::queryAccessibleInterface(&window));
}

} // namespace MenuAccessibleTestFile
