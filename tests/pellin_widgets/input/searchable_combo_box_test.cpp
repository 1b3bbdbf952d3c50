/*
 * Drives a SearchableComboBox as a user would: the popup is opened, keys go to its search field or
 * clicks to its list, and the tests read back the listed rows, the combo's index and its signals.
 * Two numberings meet here: rows of the popup's list count only what the filter leaves, while the
 * combo's index and its signals count all items. The fixture starts each test with Blue, Yellow
 * and Gold, the first one current. Two recorders keep apart a choice made by the user and a change
 * of the index.
 */
#include "pellin_widgets/input/searchable_combo_box.h"

#include "pellin_widgets/input/search_field.h"
#include "pellin_widgets/input/searchable_combo_box_popup.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "pellin_widgets/signal_recorder.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace SearchableComboBoxTestFile {

class SearchableComboBoxTest : public ::testing::Test
{
protected:
    SearchableComboBoxTest()
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_combo = new SearchableComboBox(&m_window);
        layout->addWidget(m_combo);
        // The first item added to an empty combo becomes current and signals a change. The
        // recorders are connected only afterwards, so both start empty with index 0.
        m_combo->addItems({QStringLiteral("Blue"), QStringLiteral("Yellow"), QStringLiteral("Gold")});
        QObject::connect(m_combo, &QComboBox::activated, m_activated.slot());
        QObject::connect(m_combo, &QComboBox::currentIndexChanged, m_changed.slot());
        m_window.move(20, 20);
        m_window.show();
        m_window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    // Closes a popup that a test left open while the combo and its window still exist.
    ~SearchableComboBoxTest() override { m_combo->hidePopup(); }

    SearchableComboBoxPopup* open()
    {
        m_combo->showPopup();
        return m_combo->popup();
    }
    // Reads the list view's model, not the combo's, so it gives the rows left by the filter, in
    // the order shown.
    QStringList listed() const
    {
        QStringList texts;
        const QAbstractItemModel* model = m_combo->popup()->listView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, 0).data().toString());
        return texts;
    }
    // Without a current row the index is invalid and the result is an empty string.
    QString currentListed() const { return m_combo->popup()->listView()->currentIndex().data().toString(); }
    SearchField* search() const { return m_combo->popup()->searchField(); }
    // The row counts in the filtered list. visualRect() is in viewport coordinates, so the click
    // goes to the viewport and not to the list view itself.
    void clickRow(int row)
    {
        ShrinkWrappedListView* list = m_combo->popup()->listView();
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Here the row counts in the combo's own model, whatever the filter. The cast relies on the
    // QStandardItemModel that a QComboBox creates by default.
    void disable(int row)
    {
        auto* model = qobject_cast<QStandardItemModel*>(m_combo->model());
        model->item(row)->setEnabled(false);
    }

    // Declared before the window, the recorders are destroyed after it and so outlive the combo
    // that signals into them.
    SignalRecorder<int> m_activated;
    SignalRecorder<int> m_changed;
    QWidget m_window;
    SearchableComboBox* m_combo;
};

struct FilterCase
{
    const char* typed;
    QStringList expected;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class SearchableComboBoxFilter : public SearchableComboBoxTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(SearchableComboBoxFilter, KeepsTheItemsContainingTheText)
{
    const FilterCase& c = GetParam();
    SearchableComboBoxPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    QTest::keyClicks(search(), QString::fromUtf8(c.typed));
    EXPECT_EQ(listed(), c.expected) << c.typed;
    // Emptying the search must bring back every item in its old order, also after a text that
    // matched nothing.
    search()->clear();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Blue"), QStringLiteral("Yellow"), QStringLiteral("Gold")}));
}

// The match may lie anywhere in the item and ignores case: "OL" is found in Gold but not in
// Yellow, which has only "lo".
INSTANTIATE_TEST_SUITE_P(Cases, SearchableComboBoxFilter,
                         ::testing::Values(FilterCase{"lo", {QStringLiteral("Yellow")}},
                                           FilterCase{"LO", {QStringLiteral("Yellow")}},
                                           FilterCase{"o", {QStringLiteral("Yellow"), QStringLiteral("Gold")}},
                                           FilterCase{"OL", {QStringLiteral("Gold")}},
                                           FilterCase{"l", {QStringLiteral("Blue"), QStringLiteral("Yellow"),
                                                            QStringLiteral("Gold")}},
                                           FilterCase{"ue", {QStringLiteral("Blue")}},
                                           // Fixed text, not a pattern.
                                           FilterCase{".*", {}},
                                           FilterCase{"red", {}}));

TEST_F(SearchableComboBoxTest, OpensOverTheComboWithTheCurrentItemAndFocusInTheSearch)
{
    m_combo->setCurrentIndex(2);
    m_changed.calls.clear();
    SearchableComboBoxPopup* popup = open();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry().topLeft(), m_combo->mapToGlobal(QPoint(0, 0)));
    EXPECT_GE(popup->width(), m_combo->width());
    EXPECT_EQ(currentListed(), QStringLiteral("Gold"));
    // Current and selected are separate states in an item view, so a current row could still lack
    // its highlight.
    EXPECT_TRUE(popup->listView()->selectionModel()->isSelected(popup->listView()->currentIndex()));
    EXPECT_TRUE(search()->hasFocus());
}

TEST_F(SearchableComboBoxTest, ReturnChoosesTheCurrentRowAndArrowsMoveThroughTheFilteredRows)
{
    open();
    QTest::keyClicks(search(), QStringLiteral("o"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Yellow"), QStringLiteral("Gold")}));
    // On row 0 Up stays there.
    QTest::keyClick(search(), Qt::Key_Up);
    // Two presses end on row 0 wherever the typing left the current row: from Gold the first moves
    // to Yellow and the second stays, and with no current row the first takes Gold.
    QTest::keyClick(search(), Qt::Key_Up);
    EXPECT_EQ(currentListed(), QStringLiteral("Yellow"));
    QTest::keyClick(search(), Qt::Key_Down);
    EXPECT_EQ(currentListed(), QStringLiteral("Gold"));
    QTest::keyClick(search(), Qt::Key_Down); // on the last row: stays
    EXPECT_EQ(currentListed(), QStringLiteral("Gold"));
    QTest::keyClick(search(), Qt::Key_Return);
    EXPECT_FALSE(m_combo->popup()->isVisible());
    EXPECT_EQ(m_combo->currentIndex(), 2);
    ASSERT_EQ(m_activated.count(), 1);
    // Gold is row 1 of the filtered list but item 2 of the combo; the signal must carry the
    // combo's index.
    EXPECT_EQ(std::get<0>(m_activated.calls[0]), 2);
    EXPECT_EQ(m_changed.count(), 1);

    // Reopening: empty search, the whole list, the new current item.
    open();
    EXPECT_TRUE(search()->text().isEmpty());
    EXPECT_EQ(listed().size(), 3);
    EXPECT_EQ(currentListed(), QStringLiteral("Gold"));
}

TEST_F(SearchableComboBoxTest, ReturnWithoutARowKeepsThePopupOpen)
{
    open();
    // No item contains "red", so the list is empty and Return has nothing to choose.
    QTest::keyClicks(search(), QStringLiteral("red"));
    QTest::keyClick(search(), Qt::Key_Return);
    EXPECT_TRUE(m_combo->popup()->isVisible());
    search()->clear();
    // Now all three rows are listed but none is current, the other way to have nothing to choose.
    // Key_Enter is the keypad's key, distinct from Key_Return.
    m_combo->popup()->listView()->selectionModel()->clear();
    m_combo->popup()->listView()->setCurrentIndex(QModelIndex());
    QTest::keyClick(search(), Qt::Key_Enter);
    EXPECT_TRUE(m_combo->popup()->isVisible());
    EXPECT_EQ(m_activated.count(), 0);
    // No current row: Up takes the last one.
    QTest::keyClick(search(), Qt::Key_Up);
    EXPECT_EQ(currentListed(), QStringLiteral("Gold"));
}

// Blue is current from the start, so clicking it reports activated with index 0 while
// currentIndexChanged stays silent.
TEST_F(SearchableComboBoxTest, ChoosingTheCurrentItemAgainActivatesWithoutAChange)
{
    open();
    clickRow(0);
    EXPECT_FALSE(m_combo->popup()->isVisible());
    ASSERT_EQ(m_activated.count(), 1);
    EXPECT_EQ(std::get<0>(m_activated.calls[0]), 0);
    EXPECT_EQ(m_changed.count(), 0);
}

TEST_F(SearchableComboBoxTest, EscapeClosesWithoutAChange)
{
    m_combo->setCurrentIndex(1);
    // Setting the index above was itself recorded as a change; without this the final count would
    // be 1.
    m_changed.calls.clear();
    open();
    // Moves the popup's current row from Yellow to Gold, so that Escape has a pending move to
    // drop.
    QTest::keyClick(search(), Qt::Key_Down);
    QTest::keyClick(search(), Qt::Key_Escape);
    EXPECT_FALSE(m_combo->popup()->isVisible());
    EXPECT_EQ(m_combo->currentIndex(), 1);
    EXPECT_EQ(m_activated.count(), 0);
    EXPECT_EQ(m_changed.count(), 0);
}

TEST_F(SearchableComboBoxTest, ADisabledItemIsReachableButNeverChosen)
{
    disable(1);
    open();
    QTest::keyClick(search(), Qt::Key_Down);
    EXPECT_EQ(currentListed(), QStringLiteral("Yellow"));
    QTest::keyClick(search(), Qt::Key_Return);
    EXPECT_TRUE(m_combo->popup()->isVisible());

    // A click on it leaves the popup open and chooses nothing, not even the
    // row that was current before.
    QTest::keyClick(search(), Qt::Key_Up);
    // With the enabled Blue current, a click that wrongly chose the current row would show up as
    // an activation. The count of 0 below also covers the earlier Return on Yellow.
    EXPECT_EQ(currentListed(), QStringLiteral("Blue"));
    clickRow(1);
    EXPECT_TRUE(m_combo->popup()->isVisible());
    EXPECT_EQ(m_activated.count(), 0);
    EXPECT_EQ(m_combo->currentIndex(), 0);
}

} // namespace SearchableComboBoxTestFile
