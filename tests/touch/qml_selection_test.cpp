/*
 * Checks two proxy models that add a yes-or-no role, number 356, to a source list by looking up
 * each row's id in a set of bits. The selection model can also toggle single ids, while the
 * visibility model is told which source role holds the id. Sets cross to the theme as QVariants,
 * through idSetToVariant and idSetFromVariant. The helpers build source rows and sets, and flatten
 * one role over all rows for a single comparison.
 */
#include "touch/v1/qml_id_set.h"
#include "touch/v1/qml_multi_selection_model.h"
#include "touch/v1/qml_object_visibility_model.h"

#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>

namespace QmlSelectionTestFile {

using Touch::V1::QmlMultiSelectionModel;
using Touch::V1::QmlObjectVisibilityModel;

// Rows with an id under role 256 and a second id under role 257, like the
// choice lists (value) and the object lists (object id).
std::unique_ptr<QStandardItemModel> idList(const std::vector<int>& values, const std::vector<int>& objectIds)
{
    // Both vectors need the same length, since the second is indexed with the rows of the first.
    auto model = std::make_unique<QStandardItemModel>();
    for (std::size_t row = 0; row < values.size(); ++row) {
        auto* item = new QStandardItem(QStringLiteral("row %1").arg(row));
        item->setData(values[row], Qt::UserRole);
        item->setData(objectIds[row], Qt::UserRole + 1);
        // The model takes ownership of the item here, which is why it is created with a bare new.
        model->appendRow(item);
    }
    model->setItemRoleNames({{Qt::DisplayRole, "display"}, {Qt::UserRole, "value"}, {Qt::UserRole + 1, "id"}});
    return model;
}

// An invalid answer also turns into false, so a column of false does not prove that the role
// exists.
std::vector<bool> column(const QAbstractItemModel& model, int role)
{
    std::vector<bool> values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.push_back(model.index(row, 0).data(role).toBool());
    return values;
}

// The size is a capacity, and ids have to lie below it: bits(8, {3}) can hold ids 0 to 7 and has 3
// set.
Pellin::Bitvector bits(std::size_t size, std::initializer_list<std::size_t> set)
{
    Pellin::Bitvector result(size);
    for (std::size_t bit : set)
        result.set(bit);
    return result;
}

TEST(QmlMultiSelectionModel, AnEmptySetSelectsNothingAndDoesNotGrow)
{
    const auto days = idList({1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0});
    QmlMultiSelectionModel model;
    model.setSourceModel(days.get());
    QSignalSpy changes(&model, &QmlMultiSelectionModel::selectionStatusChanged);
    EXPECT_EQ(column(model, QmlMultiSelectionModel::IsSelectedRole), std::vector<bool>(7, false));
    // The set still has size 0, so id 3 lies outside it. The call is dropped without a signal and
    // the set is not enlarged.
    model.setSelected(3, true);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(model.selection().size(), 0u);
    EXPECT_EQ(model.roleNames().value(356), "isSelected");
    EXPECT_EQ(model.roleNames().value(Qt::UserRole), "value");
    // Other roles still come from the source.
    EXPECT_EQ(model.index(2, 0).data(Qt::UserRole).toInt(), 3);
}

TEST(QmlMultiSelectionModel, SelectsByIdAndTogglesSingleIds)
{
    const auto days = idList({1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0});
    QmlMultiSelectionModel model;
    model.setSourceModel(days.get());
    QSignalSpy changes(&model, &QmlMultiSelectionModel::selectionStatusChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setSelectionStatus(Touch::V1::idSetToVariant(bits(8, {3})));
    EXPECT_EQ(changes.count(), 1);
    // Ids start at 1, so id 3 is the third row.
    EXPECT_EQ(column(model, 356), std::vector<bool>({false, false, true, false, false, false, false}));
    // Selecting an id that is already selected is no change and emits nothing.
    model.setSelected(3, true);
    EXPECT_EQ(changes.count(), 1);
    model.setSelected(3, false);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(column(model, 356), std::vector<bool>(7, false));
    // In a set of eight bits 7 is the highest id; 8 and -1 lie outside and are ignored. This makes
    // the third change, and writing the same set back below is the fourth.
    model.setSelected(7, true);
    model.setSelected(8, true);
    model.setSelected(-1, true);
    EXPECT_EQ(model.selection(), bits(8, {7}));
    // The same set again is still a write the theme hears about.
    model.setSelectionStatus(model.selectionStatus());
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(Touch::V1::idSetFromVariant(model.selectionStatus()), bits(8, {7}));
}

TEST(QmlMultiSelectionModel, ValuesThatAreNoSetChangeNothing)
{
    QmlMultiSelectionModel model;
    model.setSelectionStatus(Touch::V1::idSetToVariant(bits(8, {1})));
    QSignalSpy changes(&model, &QmlMultiSelectionModel::selectionStatusChanged);
    // A number, text, nothing, a list and a number too large for an int are all refused, and the
    // set from before stays.
    for (const QVariant& value : {QVariant(8), QVariant(QStringLiteral("0101")), QVariant(),
                                  QVariant(QVariantList{1, 2}), QVariant(4294967295.0)})
        model.setSelectionStatus(value);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(model.selection(), bits(8, {1}));
}

TEST(QmlObjectVisibilityModel, ShowsExactlyTheObjectsInTheSet)
{
    const auto spaces = idList({0, 0, 0, 0}, {1, 4, 9, 200});
    QmlObjectVisibilityModel model;
    model.setSourceModel(spaces.get());
    // Role 256 holds 0 in all four rows, so reading the wrong role could not give the pattern
    // expected below.
    model.setObjectIdRole(Qt::UserRole + 1);
    EXPECT_EQ(column(model, 356), std::vector<bool>(4, false));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Row id 1 is not in the set and 200 lies beyond its 16 bits, so both are hidden. Id 10 is set
    // but has no row, which does no harm.
    model.setVisibleObjects(Touch::V1::idSetToVariant(bits(16, {4, 9, 10})));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(column(model, 356), std::vector<bool>({false, true, true, false}));
    EXPECT_EQ(model.roleNames().value(356), "isVisible");
    model.setVisibleObjects(QStringLiteral("everything"));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(Touch::V1::idSetFromVariant(model.visibleObjects()), bits(16, {4, 9, 10}));
    // The initial role 0 reads the display text, which is id 0.
    model.setObjectIdRole(0);
    // Texts such as "row 1" do not convert to a number and give 0, so all four rows look up bit 0.
    model.setVisibleObjects(Touch::V1::idSetToVariant(bits(1, {0})));
    EXPECT_EQ(column(model, 356), std::vector<bool>(4, true));
    // This role number is above the largest int, 2147483647. The rows stay visible.
    model.setObjectIdRole(4000000000u);
    EXPECT_EQ(column(model, 356), std::vector<bool>(4, true));
}

TEST(QmlIdSetProxies, WithoutSourceThereAreNoRoleNames)
{
    QmlMultiSelectionModel selection;
    QmlObjectVisibilityModel visibility;
    EXPECT_TRUE(selection.roleNames().isEmpty());
    EXPECT_TRUE(visibility.roleNames().isEmpty());
    // An invalid index gives an invalid value, not false, even for the added role.
    EXPECT_FALSE(selection.data(QModelIndex(), 356).isValid());
    EXPECT_EQ(selection.rowCount(), 0);
}

} // namespace QmlSelectionTestFile
