/*
 * Opens a combo box whose popup first lists only the rows a filter accepts and grows to all rows
 * through a "more" button. The fixture shows ten items in an active window, and the tests then act
 * on the popup's list by mouse and keyboard. List rows and combo box rows are numbered differently
 * while the list is short, so the checks pair a position in the list with the combo box index it
 * stands for. The popup is reached through the combo box and is looked at only after showPopup().
 */
#include "pellin_widgets/input/show_more_combo_box.h"

#include "pellin_widgets/input/show_more_combo_box_popup.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "pellin_widgets/signal_recorder.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ShowMoreComboBoxTestFile {

// Accepts 2 of the fixture's 10 rows, by their number in the combo box. In the short list they
// become rows 0 and 1.
bool rowsThreeAndSeven(const QModelIndex& index)
{
    return index.row() == 3 || index.row() == 7;
}

class ShowMoreComboBoxTest : public ::testing::Test
{
protected:
    ShowMoreComboBoxTest()
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_combo = new ShowMoreComboBox(&m_window);
        layout->addWidget(m_combo);
        for (int row = 0; row < 10; ++row)
            m_combo->addItem(QStringLiteral("Choice %1").arg(row));
        QObject::connect(m_combo, &QComboBox::activated, m_activated.slot());
        m_window.move(20, 20);
        m_window.show();
        m_window.activateWindow();
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    // Runs before the members are destroyed, so the popup is closed while its combo box still
    // exists and does not stay open into the next test.
    ~ShowMoreComboBoxTest() override { m_combo->hidePopup(); }

    // popup() can be null, as it is for a combo box without items, so these helpers may be called
    // only once a popup has been opened.
    int listedRows() const { return m_combo->popup()->listView()->model()->rowCount(); }
    QString listedText(int row) const
    {
        return m_combo->popup()->listView()->model()->index(row, 0).data().toString();
    }
    // Asks whether the button itself is hidden within the popup, whatever the state of the popup's
    // own window.
    bool moreShown() const { return m_combo->popup()->moreButton()->isVisibleTo(m_combo->popup()); }

    SignalRecorder<int> m_activated; // outlives the window
    QWidget m_window;
    ShowMoreComboBox* m_combo;
};

TEST_F(ShowMoreComboBoxTest, TheShortListGrowsToAllRowsOnMore)
{
    m_combo->setFilterFunction(&rowsThreeAndSeven);
    m_combo->showPopup();
    ShowMoreComboBoxPopup* popup = m_combo->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    ASSERT_EQ(listedRows(), 2);
    EXPECT_EQ(listedText(0), QStringLiteral("Choice 3"));
    EXPECT_EQ(listedText(1), QStringLiteral("Choice 7"));
    EXPECT_TRUE(moreShown());
    // The popup opens under the combo box.
    EXPECT_EQ(popup->geometry().top(), m_combo->mapToGlobal(QPoint(0, m_combo->height())).y());
    const int shortHeight = popup->height();

    QTest::mouseClick(popup->moreButton(), Qt::LeftButton);
    EXPECT_EQ(listedRows(), 10);
    EXPECT_FALSE(moreShown());
    EXPECT_GT(popup->height(), shortHeight);

    // Growing the list lasts for one opening only: the next showPopup() starts again from the
    // filtered rows.
    m_combo->hidePopup();
    m_combo->showPopup();
    EXPECT_EQ(listedRows(), 2);
    EXPECT_TRUE(moreShown());
}

TEST_F(ShowMoreComboBoxTest, WithoutAFilterOnlyMoreIsOffered)
{
    // Having no filter means that no row is preselected for the short list, not that every row
    // passes: it is empty, and the button is the only way to the items.
    m_combo->showPopup();
    EXPECT_EQ(listedRows(), 0);
    EXPECT_TRUE(moreShown());
    // And a combo box without items opens nothing.
    ShowMoreComboBox empty;
    empty.showPopup();
    EXPECT_EQ(empty.popup(), nullptr);
}

TEST_F(ShowMoreComboBoxTest, TheCurrentRowIsSelectedOnlyWhereListed)
{
    m_combo->setFilterFunction(&rowsThreeAndSeven);
    m_combo->setCurrentIndex(7);
    m_combo->showPopup();
    ShrinkWrappedListView* list = m_combo->popup()->listView();
    // Combo box row 7 is the second accepted row, hence list row 1.
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    m_combo->hidePopup();

    m_combo->setCurrentIndex(5);
    m_combo->showPopup();
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    // Row 5 is listed from here on, yet growing the list does not select it after the fact.
    m_combo->popup()->showMore();
    EXPECT_FALSE(list->selectionModel()->hasSelection());
}

TEST_F(ShowMoreComboBoxTest, ClickingOrReturnChoosesTheRow)
{
    m_combo->setFilterFunction(&rowsThreeAndSeven);
    m_combo->showPopup();
    ShrinkWrappedListView* list = m_combo->popup()->listView();
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // list view.
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(m_combo->currentIndex(), 7);
    EXPECT_FALSE(m_combo->popup()->isVisible());
    ASSERT_EQ(m_activated.count(), 1);
    EXPECT_EQ(std::get<0>(m_activated.calls[0]), 7);

    m_combo->showPopup();
    list->setCurrentIndex(list->model()->index(0, 0));
    // List row 0 stands for combo box row 3. Return reports the choice through activated just as
    // the click did, which makes the second signal.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(m_combo->currentIndex(), 3);
    EXPECT_FALSE(m_combo->popup()->isVisible());
    EXPECT_EQ(m_activated.count(), 2);

    m_combo->showPopup();
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(m_combo->popup()->isVisible());
    EXPECT_EQ(m_combo->currentIndex(), 3);
}

TEST_F(ShowMoreComboBoxTest, APopupNearTheRightEdgeMovesOntoTheScreen)
{
    const QRect available = m_window.screen()->availableGeometry();
    m_combo->setMinimumWidth(40);
    // Sixty wide letters make the popup far wider than the 60 pixels left beside the window, and
    // the filter keeps this row in the short list. The small minimum width lets the combo box
    // itself stay narrow.
    m_combo->setItemText(0, QString(60, QLatin1Char('W')));
    m_combo->setFilterFunction([](const QModelIndex& index) { return index.row() == 0; });
    m_window.move(available.right() - 60, available.top() + 40);
    // Lets the move be processed first, since the popup is placed from the combo box's position on
    // the screen.
    QTest::qWait(1);
    m_combo->showPopup();
    ShowMoreComboBoxPopup* popup = m_combo->popup();
    EXPECT_GT(popup->width(), 60);
    EXPECT_EQ(popup->geometry().right(), available.right());
    EXPECT_LE(popup->geometry().bottom(), available.bottom());
}

} // namespace ShowMoreComboBoxTestFile
