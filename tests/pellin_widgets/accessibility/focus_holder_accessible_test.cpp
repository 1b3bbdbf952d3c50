// One object at a time tells a reader of the screen it has the keyboard
// focus: the focused field, not the row and the page that hand the focus on
// to it (Qt's interface reported them focused too), nor the current tab of a
// bar the focus is not on; a focused tab bar reports the focus on its
// current tab alone. Tabs are heard by their texts without the letter's "&",
// and pressing one chooses it.

#include "pellin_widgets/accessibility/focus_holder_accessible.h"
#include "pellin_widgets/accessibility/focused_names.h"
#include "pellin_widgets/accessibility/item_list_accessible.h"
#include "pellin_widgets/accessibility/tab_bar_accessible.h"

#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FocusHolderAccessibleTestFile {

using AccessibilityTest::collectFocused;

class OneFocusedObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QAccessible::installFactory(&TabBarAccessible::create);
        QAccessible::installFactory(&FocusHolderAccessible::create);
        auto* layout = new QVBoxLayout(&m_window);
        m_tabs = new QTabBar;
        m_tabs->addTab(QStringLiteral("&Home"));
        m_tabs->addTab(QStringLiteral("&Network"));
        m_tabs->addTab(QStringLiteral("Lights && Scenes"));
        m_tabs->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(m_tabs);
        // A page handing the focus on to a row, the row to its field.
        auto* page = new QWidget;
        auto* row = new QWidget(page);
        m_field = new QLineEdit(row);
        m_field->setAccessibleName(QStringLiteral("Name"));
        row->setFocusProxy(m_field);
        page->setFocusProxy(row);
        (new QVBoxLayout(page))->addWidget(row);
        (new QVBoxLayout(row))->addWidget(m_field);
        m_stack = new QStackedWidget;
        m_stack->addWidget(page);
        m_stack->setFocusProxy(page);
        layout->addWidget(m_stack);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    std::vector<std::string> focused()
    {
        std::vector<std::string> found;
        collectFocused(QAccessible::queryAccessibleInterface(&m_window), found);
        return found;
    }

    QWidget m_window;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLineEdit* m_field = nullptr;
};

TEST_F(OneFocusedObject, AFieldAPageHandsTheFocusOnToIsTheOneFocused)
{
    m_stack->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), m_field);
    EXPECT_EQ(focused(), std::vector<std::string>{"Name"});
}

// A list's current row reports the focus while the list has it, not while
// the focus is in a field beside it (Qt's interface marked the current row
// of every list focused); the rows are named, selected and pressed as the
// list shows and chooses them.
TEST_F(OneFocusedObject, AListsCurrentRowIsFocusedOnlyWhileTheListIs)
{
    QAccessible::installFactory(&ItemListAccessible::create);
    QStringListModel rows({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    auto* list = new QListView;
    list->setModel(&rows);
    m_window.layout()->addWidget(list);
    list->show();
    list->setCurrentIndex(rows.index(1, 0));
    m_stack->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), m_field);
    EXPECT_EQ(focused(), std::vector<std::string>{"Name"});

    list->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(focused(), std::vector<std::string>{"Beta"});
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::List);
    ASSERT_EQ(face->childCount(), 3);
    EXPECT_EQ(face->child(2)->text(QAccessible::Name), QStringLiteral("Gamma"));
    EXPECT_EQ(face->child(2)->role(), QAccessible::ListItem);
    EXPECT_EQ(face->focusChild(), face->child(1));
    // Pressed, a row is chosen as a click chooses it.
    QAccessibleActionInterface* actions = face->child(2)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->currentIndex() == rows.index(2, 0); }, 5000));
    EXPECT_TRUE(face->child(2)->state().selected);
    EXPECT_EQ(focused(), std::vector<std::string>{"Gamma"});
    // A row the model gains is a child at once.
    rows.insertRows(3, 1);
    rows.setData(rows.index(3, 0), QStringLiteral("Delta"));
    ASSERT_EQ(face->childCount(), 4);
    EXPECT_EQ(face->child(3)->text(QAccessible::Name), QStringLiteral("Delta"));
    delete list;
}

// A list showing another column of its model than the first is heard by
// the column it shows.
TEST(ItemListHeard, ByTheColumnTheListShows)
{
    QStandardItemModel rows(2, 2);
    for (int row = 0; row < 2; ++row) {
        rows.setData(rows.index(row, 0), QStringLiteral("id %1").arg(row));
        rows.setData(rows.index(row, 1), QStringLiteral("Wash %1").arg(row));
    }
    QListView list;
    list.setModel(&rows);
    list.setModelColumn(1);
    QAccessible::installFactory(&ItemListAccessible::create);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->childCount(), 2);
    EXPECT_EQ(face->child(1)->text(QAccessible::Name), QStringLiteral("Wash 1"));
    list.selectionModel()->select(rows.index(1, 1), QItemSelectionModel::Select);
    EXPECT_TRUE(face->child(1)->state().selected);
}

// A message's buttons: the box holding them hands the focus on to the
// default one.
TEST(OneFocusedObjectOfAMessage, IsItsFocusedButton)
{
    QAccessible::installFactory(&FocusHolderAccessible::create);
    QWidget message;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &message);
    (new QVBoxLayout(&message))->addWidget(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    buttons->setFocusProxy(ok);
    message.show();
    QApplication::setActiveWindow(&message);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&message));
    buttons->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), ok);
    std::vector<std::string> found;
    collectFocused(QAccessible::queryAccessibleInterface(&message), found);
    EXPECT_EQ(found, std::vector<std::string>{"OK"});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(buttons)->role(), QAccessible::Grouping);
}

TEST_F(OneFocusedObject, AFocusedTabBarReportsTheFocusOnItsCurrentTabAlone)
{
    const struct
    {
        int current;
        const char* heard;
    } cases[] = {{0, "Home"}, {1, "Network"}, {2, "Lights & Scenes"}};
    for (const auto& c : cases) {
        m_tabs->setCurrentIndex(c.current);
        m_tabs->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), m_tabs);
        EXPECT_EQ(focused(), std::vector<std::string>{c.heard});
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(m_tabs);
        ASSERT_EQ(bar->childCount(), 3);
        EXPECT_EQ(bar->role(), QAccessible::PageTabList);
        EXPECT_EQ(bar->child(c.current)->role(), QAccessible::PageTab);
        EXPECT_TRUE(bar->child(c.current)->state().selected);
        EXPECT_EQ(bar->focusChild(), bar->child(c.current));
        // With the focus on the field the current tab is still selected,
        // but no longer focused.
        m_field->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(focused(), std::vector<std::string>{"Name"}) << c.heard;
        EXPECT_TRUE(bar->child(c.current)->state().selected);
    }
}

TEST_F(OneFocusedObject, PressingATabChoosesIt)
{
    QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(m_tabs)->child(1);
    ASSERT_NE(tab, nullptr);
    QAccessibleActionInterface* actions = tab->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->actionNames().isEmpty());
    actions->doAction(actions->actionNames().front());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return m_tabs->currentIndex() == 1; }, 5000));
    EXPECT_TRUE(tab->state().selected);
    EXPECT_EQ(tab->rect().size(), m_tabs->tabRect(1).size());
}

} // namespace FocusHolderAccessibleTestFile
