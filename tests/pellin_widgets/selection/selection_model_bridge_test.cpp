/*
 * Checks that item views sharing one selection manager stay in step through their bridges, which
 * serve as the views' selection models. A click reaches the clicked view's bridge, whose hooks
 * translate rows to object ids and make one manager call; the manager's signal then reaches every
 * connected bridge, which turns the ids back into rows of its own model. Changes made directly on
 * the manager take only the second half of that path. The tests compare the manager's ids with the
 * rows in each view and count calls and signals to show that nothing echoes back.
 */
#include "pellin_widgets/selection/selection_manager.h"
#include "pellin_widgets/selection/selection_model_bridge.h"

#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <vector>

namespace SelectionModelBridgeTestFile {

constexpr int ObjectIdRole = Qt::UserRole + 1; // 257, the archive models' object id
constexpr std::uint32_t Fixtures = 2;
constexpr std::uint32_t Groups = 5;

// A list of archive objects: one row per object id, -1 for a row that shows none.
std::unique_ptr<QStandardItemModel> listOf(const std::vector<int>& objectIds)
{
    // The model owns each item once it is appended, so the raw new needs no delete. The id must be
    // set on every row, since a missing value would read as 0 through toInt and pass for object 0.
    auto model = std::make_unique<QStandardItemModel>();
    for (int id : objectIds) {
        auto* item = new QStandardItem(QStringLiteral("Object %1").arg(id));
        item->setData(id, ObjectIdRole);
        model->appendRow(item);
    }
    return model;
}

// The least bridge a list of one array needs.
class ListBridge : public SelectionModelBridge
{
public:
    ListBridge(SelectionManager& manager, QAbstractItemModel* model, std::uint32_t arrayId, std::size_t capacity)
        : SelectionModelBridge(model), m_manager(manager), m_arrayId(arrayId), m_capacity(capacity)
    {
        // Passing this as the receiver ends the connection when the bridge is destroyed, which
        // matters because the manager outlives the bridges here.
        QObject::connect(&manager, &SelectionManager::selectionChanged, this, &ListBridge::onSelectionChanged);
    }

    // Counts the hooks that write to the manager. A bridge that only follows the manager's signal
    // must leave it unchanged.
    int managerCalls = 0;

protected:
    bool handlesArray(std::uint32_t arrayId) const override { return arrayId == m_arrayId; }
    // Scans from the top and returns the first row with this id. An invalid index means the object
    // has no row here, as for fixture 77 in a test below, and is no error.
    QModelIndex indexForObject(std::uint32_t, std::uint32_t objectId) const override
    {
        for (int row = 0; row < model()->rowCount(); ++row) {
            const QModelIndex index = model()->index(row, 0);
            if (index.data(ObjectIdRole).toInt() == int(objectId))
                return index;
        }
        return {};
    }
    void selectIndex(const QModelIndex& index, int flags) override
    {
        ++managerCalls;
        const int id = index.data(ObjectIdRole).toInt();
        if (id >= 0)
            m_manager.select(m_arrayId, std::uint32_t(id), flags);
    }
    // Starts a batch: beginIndexes makes a fresh set, addIndex adds one row's id at a time, and
    // selectIndexes hands the whole set to the manager in one call. The set is sized up front
    // because addIndex sets bits without growing it, so ids must be below the capacity.
    void beginIndexes() override { m_ids = Pellin::Bitvector(m_capacity); }
    bool addIndex(const QModelIndex& index) override
    {
        const int id = index.data(ObjectIdRole).toInt();
        // False tells the caller that the row shows no object, and such a row stays unselected in
        // the view too.
        if (id < 0)
            return false;
        m_ids.set(std::size_t(id));
        return true;
    }
    void selectIndexes(int& flags) override
    {
        ++managerCalls;
        m_manager.selectIds(m_arrayId, m_ids, flags);
    }
    // Clears this bridge's array only; a selection in another array of the same manager stays.
    void clearObjects() override
    {
        ++managerCalls;
        m_manager.clearSelection(m_arrayId);
    }

private:
    SelectionManager& m_manager;
    std::uint32_t m_arrayId;
    std::size_t m_capacity;
    Pellin::Bitvector m_ids;
};

std::vector<int> selectedRows(const QItemSelectionModel& selection)
{
    std::vector<int> rows;
    for (const QModelIndex& index : selection.selectedIndexes())
        rows.push_back(index.row());
    // Selected indexes come in the order of the selection's ranges, which depends on how it was
    // made, so the rows are sorted to compare them.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<std::uint32_t> selectedIds(const SelectionManager& manager, std::uint32_t arrayId)
{
    std::vector<std::uint32_t> ids;
    const Pellin::Bitvector& set = manager.selection(arrayId);
    for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
        ids.push_back(std::uint32_t(id));
    return ids;
}

// The panel lists the browser's objects in reverse, so browser row r is panel row 4 - r: fixture 9
// is row 1 in one and row 3 in the other. The manager and the models are declared before the
// bridges that refer to them, and so are also destroyed after them.
struct SelectionModelBridgeTest : ::testing::Test
{
    SelectionManager manager{{{Fixtures, 2000}, {Groups, 1867}}};
    // Two views of the same fixtures in different orders, as a browser list and a panel would show them.
    std::unique_ptr<QStandardItemModel> browserModel = listOf({4, 9, 11, 1999, 30});
    std::unique_ptr<QStandardItemModel> panelModel = listOf({30, 1999, 11, 9, 4});
    QListView browser;
    QTreeView panel;
    ListBridge browserBridge{manager, browserModel.get(), Fixtures, 2000};
    ListBridge panelBridge{manager, panelModel.get(), Fixtures, 2000};

    void SetUp() override
    {
        // The model goes in first: setModel gives the view a selection model of its own, which
        // would replace a bridge installed earlier.
        browser.setModel(browserModel.get());
        browser.setSelectionModel(&browserBridge);
        browser.setSelectionMode(QAbstractItemView::ExtendedSelection);
        panel.setModel(panelModel.get());
        panel.setSelectionModel(&panelBridge);
        panel.setSelectionMode(QAbstractItemView::ExtendedSelection);
        browser.resize(200, 300);
        panel.resize(200, 300);
        browser.show();
        panel.show();
    }

    void click(QAbstractItemView& view, int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect rect = view.visualRect(view.model()->index(row, 0));
        // The click goes to the viewport, since visualRect answers in viewport coordinates.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, rect.center());
    }
};

TEST_F(SelectionModelBridgeTest, AClickedRowSelectsItsObjectEverywhereAndTheViewKeepsExactlyItsRow)
{
    // Gives the next click an old selection to drop, so that clearing fixture 4 and selecting 11
    // must arrive as one change.
    click(browser, 0);
    QSignalSpy browserChanges(&browserBridge, &QItemSelectionModel::selectionChanged);
    QSignalSpy panelChanges(&panelBridge, &QItemSelectionModel::selectionChanged);
    int announcements = 0;
    QObject::connect(&manager, &SelectionManager::selectionChanged, [&] { ++announcements; });
    browserBridge.managerCalls = 0;

    click(browser, 2); // fixture 11, clear and select
    EXPECT_EQ(selectedIds(manager, Fixtures), std::vector<std::uint32_t>{11});
    EXPECT_EQ(selectedRows(browserBridge), std::vector<int>{2});
    EXPECT_EQ(selectedRows(panelBridge), std::vector<int>{2});
    EXPECT_EQ(announcements, 1);
    // The clicked view made one manager operation and heard its own change once.
    EXPECT_EQ(browserBridge.managerCalls, 1);
    EXPECT_EQ(browserChanges.count(), 1);
    EXPECT_GE(panelChanges.count(), 1);
    // Following the manager must not write back to it, or the views would answer each other's
    // changes.
    EXPECT_EQ(panelBridge.managerCalls, 0);
}

TEST_F(SelectionModelBridgeTest, ATogglingClickLeavesTheManagerAndTheViewAgreeing)
{
    click(browser, 1);
    click(browser, 3, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(manager, Fixtures), (std::vector<std::uint32_t>{9, 1999}));
    EXPECT_EQ(selectedRows(browserBridge), (std::vector<int>{1, 3}));
    EXPECT_EQ(selectedRows(panelBridge), (std::vector<int>{1, 3}));

    // Drops fixture 9 and keeps 1999, which is row 3 in the browser but row 1 in the panel.
    click(browser, 1, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(manager, Fixtures), std::vector<std::uint32_t>{1999});
    EXPECT_EQ(selectedRows(browserBridge), std::vector<int>{3});
    EXPECT_EQ(selectedRows(panelBridge), std::vector<int>{1});

    // The single-index form flips the same way.
    browserBridge.select(browserModel->index(3, 0), QItemSelectionModel::Toggle);
    EXPECT_TRUE(selectedIds(manager, Fixtures).empty());
    EXPECT_TRUE(selectedRows(browserBridge).empty());
    EXPECT_TRUE(selectedRows(panelBridge).empty());
}

TEST_F(SelectionModelBridgeTest, ManagerChangesBecomeRowSelectionsAndOtherArraysLeaveTheViewAlone)
{
    Pellin::Bitvector ids(2000);
    for (std::size_t id : {4u, 9u, 11u, 30u})
        ids.set(id);
    manager.selectIds(Fixtures, ids, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selectedRows(browserBridge), (std::vector<int>{0, 1, 2, 4}));
    // Consecutive rows are one range.
    EXPECT_EQ(browserBridge.selection().size(), 2);

    QSignalSpy browserChanges(&browserBridge, &QItemSelectionModel::selectionChanged);
    // Ids that this view shows as fixtures, but of another array.
    manager.select(Groups, 4, SelectionManager::Select);
    manager.select(Groups, 4, SelectionManager::Deselect);
    // The clear in these flags reaches only the Groups array, so the fixtures and their rows stay
    // selected.
    manager.select(Groups, 9, SelectionManager::ClearAndSelect);
    EXPECT_EQ(browserChanges.count(), 0);
    EXPECT_EQ(selectedRows(browserBridge), (std::vector<int>{0, 1, 2, 4}));

    // An object without a row in the view is skipped.
    manager.select(Fixtures, 77, SelectionManager::Select);
    EXPECT_EQ(selectedRows(browserBridge), (std::vector<int>{0, 1, 2, 4}));
    // Fixture 9 leaves browser row 1 and panel row 3, so both views end at rows 0, 2 and 4 by
    // different routes.
    manager.select(Fixtures, 9, SelectionManager::Deselect);
    EXPECT_EQ(selectedRows(browserBridge), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(selectedRows(panelBridge), (std::vector<int>{0, 2, 4}));
}

TEST_F(SelectionModelBridgeTest, RowsThatShowNoObjectAreNotSelected)
{
    auto model = listOf({5, -1, 6, 7});
    QListView view;
    view.setModel(model.get());
    ListBridge bridge(manager, model.get(), Fixtures, 2000);
    view.setSelectionModel(&bridge);
    // The range covers all four rows, but row 1 has id -1 and is turned down, leaving ids 5, 6 and
    // 7 on rows 0, 2 and 3.
    QItemSelection rows(model->index(0, 0), model->index(3, 0));
    bridge.select(rows, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(selectedIds(manager, Fixtures), (std::vector<std::uint32_t>{5, 6, 7}));
    EXPECT_EQ(selectedRows(bridge), (std::vector<int>{0, 2, 3}));
}

TEST_F(SelectionModelBridgeTest, ClearingAViewClearsTheManagerAndTheOtherViews)
{
    click(browser, 0);
    click(browser, 4, Qt::ControlModifier);
    ASSERT_EQ(selectedRows(panelBridge), (std::vector<int>{0, 4}));
    browser.clearSelection();
    EXPECT_TRUE(selectedIds(manager, Fixtures).empty());
    EXPECT_TRUE(selectedRows(browserBridge).empty());
    EXPECT_TRUE(selectedRows(panelBridge).empty());

    click(panel, 1);
    // Clears through the selection model itself and from the other view, where the first half went
    // through the view's clearSelection.
    panelBridge.clear();
    EXPECT_TRUE(selectedIds(manager, Fixtures).empty());
    EXPECT_TRUE(selectedRows(browserBridge).empty());
}

TEST(SelectionModelBridgeRanges, EachRunOfRowsIsOneRange)
{
    auto model = listOf({0, 1, 2, 3, 4, 5, 6, 7});
    SelectionManager manager{{{Fixtures, 8}}};
    ListBridge bridge(manager, model.get(), Fixtures, 8);
    // The bits here are row numbers, not object ids. Rows 1, 2 and 3 join into one range, and the
    // gap at 4 and 5 starts a second one that holds row 6 alone.
    Pellin::Bitvector rows(8);
    for (std::size_t row : {1u, 2u, 3u, 6u})
        rows.set(row);
    QItemSelection selection;
    bridge.buildItemSelection({}, rows, selection);
    ASSERT_EQ(selection.size(), 2);
    EXPECT_EQ(selection[0].top(), 1);
    EXPECT_EQ(selection[0].bottom(), 3);
    EXPECT_EQ(selection[1].top(), 6);
    EXPECT_EQ(selection[1].bottom(), 6);
}

} // namespace SelectionModelBridgeTestFile
