// A reader of the screen hears a grouped list as a list of its rows: each
// named by its text and described by its group's title, selected and focused
// as the list shows it, chosen by the press action as by a click, and the
// list's children following the rows as they come and go.

#include "pellin_widgets/accessibility/grouping_list_view_accessible.h"
#include "pellin_widgets/grouping_list_view.h"

#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

namespace GroupingListViewAccessibleTestFile {

class RowDelegate : public QStyledItemDelegate
{
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {120, 20}; }
};

class GroupingListHeard : public ::testing::Test
{
protected:
    void SetUp() override { QAccessible::installFactory(&GroupingListViewAccessible::create); }

    void fill(const std::vector<std::pair<QString, QString>>& rows)
    {
        model.clear();
        for (const auto& [group, name] : rows) {
            auto* item = new QStandardItem(name);
            item->setData(group, Qt::UserRole);
            model.appendRow(item);
        }
    }
    QAccessibleInterface* show()
    {
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.resize(200, 300);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        return QAccessible::queryAccessibleInterface(&view);
    }

    QStandardItemModel model;
    RowDelegate delegate;
    GroupingListView view;
};

TEST_F(GroupingListHeard, EachRowIsAListItemNamedByItsTextAndDescribedByItsGroup)
{
    fill({{"Main controller", "Universe 1"}, {"Main controller", "Universe 2"}, {"Node 4", "<b>Stage</b>"}});
    QAccessibleInterface* list = show();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 3);
    const char* names[] = {"Universe 1", "Universe 2", "<b>Stage</b>"};
    const char* groups[] = {"Main controller", "Main controller", "Node 4"};
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface* item = list->child(row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        // Shown as text, so heard as the same text.
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(names[row])) << row;
        EXPECT_EQ(item->text(QAccessible::Description), QString::fromUtf8(groups[row])) << row;
        EXPECT_EQ(list->indexOfChild(item), row);
        EXPECT_EQ(item->parent(), list);
        const QRect shown = view.visualRect(model.index(row, 0));
        EXPECT_EQ(item->rect(), QRect(view.viewport()->mapToGlobal(shown.topLeft()), shown.size())) << row;
        EXPECT_EQ(list->childAt(item->rect().center().x(), item->rect().center().y()), item) << row;
    }
    // One group shows no titles: its rows are described by nothing.
    fill({{"Main controller", "Universe 1"}});
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Description), QString());
}

TEST_F(GroupingListHeard, TheSelectionAndTheFocusMarkAreTheStatesOfTheRows)
{
    fill({{"A", "Universe 1"}, {"A", "Universe 2"}, {"A", "Off line"}});
    model.item(2)->setEnabled(false);
    QAccessibleInterface* list = show();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->child(0)->state().selected);
    EXPECT_TRUE(list->child(2)->state().disabled);
    EXPECT_FALSE(list->child(0)->state().disabled);

    // A click chooses the second row.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(1, 0)).center());
    EXPECT_TRUE(list->child(1)->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);
    view.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view.hasFocus());
    EXPECT_TRUE(list->child(1)->state().focused);
    EXPECT_EQ(list->focusChild(), list->child(1));
    // The arrow moves the focus mark only; the reader hears it move.
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(list->focusChild(), list->child(0));
    EXPECT_TRUE(list->child(1)->state().selected);

    // The reader's press chooses a row as a click does, never a disabled one.
    QAccessibleActionInterface* press = list->child(0)->actionInterface();
    ASSERT_NE(press, nullptr);
    // (After the reader's call has returned, as a click's.)
    press->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->child(0)->state().selected; }, 5000));
    EXPECT_FALSE(list->child(1)->state().selected);
    EXPECT_TRUE(list->child(2)->actionInterface()->actionNames().isEmpty());
    list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->child(0)->state().selected);
}

TEST_F(GroupingListHeard, TheChildrenFollowTheRowsAndAModelGivenLater)
{
    // Asked of before it has rows: the list then follows the model it is given.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->childCount(), 0);
    fill({{"A", "Universe 1"}, {"A", "Universe 2"}});
    show();
    ASSERT_EQ(list->childCount(), 2);
    const QAccessible::Id second = QAccessible::uniqueId(list->child(1));
    model.removeRow(1);
    EXPECT_EQ(list->childCount(), 1);
    // The row's child is gone with it: no reader is left on it.
    EXPECT_EQ(QAccessible::accessibleInterface(second), nullptr);
    model.appendRow(new QStandardItem(QStringLiteral("Universe 3")));
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("Universe 3"));
    // A long name is heard whole, an empty one as nothing.
    const QString longName(5000, QLatin1Char('x'));
    model.item(0)->setText(longName);
    model.item(1)->setText(QString());
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), longName);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QString());
}

} // namespace GroupingListViewAccessibleTestFile
