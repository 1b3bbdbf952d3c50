/*
 * Checks the tree model's index arithmetic and the helpers that walk a model or turn a set of rows
 * into runs. The tree tests share a fixture with three leaves under the root and compare indexes,
 * items and row numbers after each change. The row set tests build a bit vector with rowsOf and
 * record the calls made for it, so they see both the ranges and the absence of any work for an
 * empty set.
 */
#include "pellin_core/framework/tree_model.h"
#include "pellin_core/gui/model_helper.h"
#include "pellin_core/gui/model_utilities.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace TreeModelTestFile {

// Gives a bit vector of the given size with the listed rows set; each row has to be below size.
Pellin::Bitvector rowsOf(std::size_t size, const std::vector<unsigned>& rows)
{
    Pellin::Bitvector set(size);
    for (unsigned row : rows)
        set.set(row);
    return set;
}

// The parent passed to the constructor attaches each item, so leaves[0] to leaves[2] are rows 0 to
// 2 under the root.
struct TreeModelTest : ::testing::Test
{
    TreeModelTest()
    {
        for (int i = 0; i < 3; ++i)
            leaves.push_back(new TreeModelItem(model.rootItem()));
    }
    TreeModel model;
    std::vector<TreeModelItem*> leaves;
};

TEST_F(TreeModelTest, ARootWithThreeLeavesHasThreeRowsOfOneColumn)
{
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 1);
    for (int row = 0; row < 3; ++row) {
        const QModelIndex leaf = model.index(row, 0);
        ASSERT_TRUE(leaf.isValid());
        EXPECT_EQ(model.rowCount(leaf), 0);
        // An item without children reports no columns either, although the top level has one.
        EXPECT_EQ(model.columnCount(leaf), 0);
        // The root item has no index of its own, so a top-level row answers with an invalid
        // parent.
        EXPECT_FALSE(model.parent(leaf).isValid());
    }
    // Row 3 and column 1 are each the first position past the end.
    EXPECT_FALSE(model.index(3, 0).isValid());
    EXPECT_FALSE(model.index(0, 1).isValid());
}

TEST_F(TreeModelTest, AGrandchildsParentHasItsParentsRowAndColumnZero)
{
    auto* child = new TreeModelItem(leaves[2]);
    const QModelIndex grandchild = model.index(0, 0, model.index(2, 0));
    ASSERT_TRUE(grandchild.isValid());
    EXPECT_EQ(model.itemFromIndex(grandchild), child);
    const QModelIndex parent = model.parent(grandchild);
    // The row is the parent's own place under the root, 2 for leaves[2], not the grandchild's row
    // 0.
    EXPECT_EQ(parent.row(), 2);
    EXPECT_EQ(parent.column(), 0);
    EXPECT_EQ(model.itemFromIndex(parent), leaves[2]);
}

TEST_F(TreeModelTest, FindChildGivesTheFirstOfTwoEqualChildren)
{
    leaves[1]->setData(0, QStringLiteral("same"), Qt::DisplayRole);
    leaves[2]->setData(0, QStringLiteral("same"), Qt::DisplayRole);
    EXPECT_EQ(model.rootItem()->findChild(0, Qt::DisplayRole, QStringLiteral("same")), leaves[1]);
    EXPECT_EQ(model.rootItem()->findChild(0, Qt::DisplayRole, QStringLiteral("other")), nullptr);
}

TEST_F(TreeModelTest, InsertedAndRemovedChildrenKeepTheRowsInStep)
{
    auto* inserted = new TreeModelItem;
    // The order is now leaves[0], inserted, leaves[1], leaves[2], which moves the last leaf from
    // row 2 to row 3.
    model.rootItem()->insertChild(inserted, 1);
    EXPECT_EQ(inserted->parent(), model.rootItem());
    EXPECT_EQ(inserted->row(), 1);
    EXPECT_EQ(leaves[2]->row(), 3);
    // A child that has a parent already is refused.
    model.rootItem()->appendChild(leaves[0]);
    EXPECT_EQ(model.rowCount(), 4);
    // Taking out row 0 moves the others up by one: inserted to 0, leaves[1] to 1 and leaves[2] to
    // 2.
    model.rootItem()->removeChild(leaves[0]);
    EXPECT_EQ(inserted->row(), 0);
    EXPECT_EQ(leaves[2]->row(), 2);
    EXPECT_EQ(model.itemFromIndex(model.index(2, 0)), leaves[2]);
    TreeModelItem stranger;
    // An item that is not a child of the root is ignored, and the count stays at 3.
    model.rootItem()->removeChild(&stranger);
    EXPECT_EQ(model.rowCount(), 3);
}

// A leaf that says it never has children is not asked for them.
class SealedItem : public TreeModelItem
{
public:
    using TreeModelItem::TreeModelItem;
    Qt::ItemFlags flags() const override { return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren; }
};

TEST_F(TreeModelTest, ForEachIndexWalksDepthFirstButNotBelowASealedItem)
{
    new TreeModelItem(leaves[0]);
    auto* sealed = new SealedItem(model.rootItem());
    // The sealed item does have a child, so its absence from the walk comes from the flag and not
    // from an empty item.
    new TreeModelItem(sealed);
    std::vector<std::pair<TreeModelItem*, int>> visited;
    Pellin::forEachIndex(model, [&](const QModelIndex& index, int depth) {
        visited.emplace_back(model.itemFromIndex(index), depth);
    });
    // Depth counts from 1 for top-level rows, and a child comes directly after its parent, before
    // the parent's next sibling.
    const std::vector<std::pair<TreeModelItem*, int>> expected = {
        {leaves[0], 1}, {leaves[0]->child(0), 2}, {leaves[1], 1}, {leaves[2], 1}, {sealed, 1}};
    EXPECT_EQ(visited, expected);

    std::vector<TreeModelItem*> children;
    Pellin::forEachChildIndex(model.index(0, 0), model,
                              [&](const QModelIndex& index) { children.push_back(model.itemFromIndex(index)); });
    EXPECT_EQ(children, std::vector<TreeModelItem*>{leaves[0]->child(0)});
    children.clear();
    // Row 3 is the sealed item: asking for its children directly also visits nothing.
    Pellin::forEachChildIndex(model.index(3, 0), model,
                              [&](const QModelIndex& index) { children.push_back(model.itemFromIndex(index)); });
    EXPECT_TRUE(children.empty());
}

// Counts what a model is asked, to show an empty row set asks nothing.
class CountingModel : public QStandardItemModel, public Pellin::ModelHelper
{
public:
    CountingModel() : QStandardItemModel(8, 3) {}
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // Mutable, because the count has to rise inside a const override.
        ++columnRequests;
        return QStandardItemModel::columnCount(parent);
    }
    void emitDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) override
    {
        // Kept as top row, left column, bottom row, right column.
        ranges.push_back({topLeft.row(), topLeft.column(), bottomRight.row(), bottomRight.column()});
    }
    mutable int columnRequests = 0;
    std::vector<std::vector<int>> ranges;
};

TEST(ModelUtilities, ChangedRowsAreAnnouncedOncePerRun)
{
    CountingModel model;
    model.emitBatchedDataChanged(model, rowsOf(8, {0, 1, 2, 5}), -1, -1);
    // Rows 0 to 2 are adjacent and form one range, row 5 another. With -1 for both columns the
    // range spans all three, 0 to 2.
    EXPECT_EQ(model.ranges, (std::vector<std::vector<int>>{{0, 0, 2, 2}, {5, 0, 5, 2}}));

    model.ranges.clear();
    // Reset here, so that the count covers only the calls with an empty set.
    model.columnRequests = 0;
    model.emitBatchedDataChanged(model, Pellin::Bitvector(8), -1, -1);
    int calls = 0;
    Pellin::forModelIndexes(model, Pellin::Bitvector(8), -1, -1,
                            [&](const QModelIndex&, const QModelIndex&) { ++calls; });
    Pellin::removeModelRows(Pellin::Bitvector(8), [&](unsigned, unsigned) { ++calls; });
    EXPECT_TRUE(model.ranges.empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(model.columnRequests, 0);
}

TEST(ModelUtilities, RemovalRunsArePlacedAfterTheEarlierRunsAreGone)
{
    // Both ends of a run are inclusive and numbered as they stand once the earlier runs are
    // removed. For rows 1, 2, 5, 6, 7 the first call is (1, 2); two rows are then gone, so 5 to 7
    // is reported as (3, 5). In the last case three rows go first, so 130 becomes 127.
    const std::vector<std::pair<std::vector<unsigned>, std::vector<std::pair<unsigned, unsigned>>>> cases = {
        {{1, 2, 5, 6, 7}, {{1, 2}, {3, 5}}},
        {{0}, {{0, 0}}},
        {{0, 2, 4}, {{0, 0}, {1, 1}, {2, 2}}},
        {{63, 64, 65, 130}, {{63, 65}, {127, 127}}},
    };
    for (const auto& [rows, expected] : cases) {
        std::vector<std::pair<unsigned, unsigned>> calls;
        Pellin::removeModelRows(rowsOf(200, rows), [&](unsigned first, unsigned last) { calls.emplace_back(first, last); });
        EXPECT_EQ(calls, expected);
    }
}

} // namespace TreeModelTestFile
