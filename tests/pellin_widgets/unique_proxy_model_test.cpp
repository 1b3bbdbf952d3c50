/*
 * Drives UniqueProxyModel over small two-column item models and checks which source rows it folds
 * into one, how indexes map in both directions and which changes make it rebuild. A test builds
 * its source with sourceOf, attaches it with setSourceModel and reads column 0 back through rows.
 * The test owns the source and hands the proxy a bare pointer, so the source is declared to
 * outlive its use or is destroyed on purpose.
 */
#include "pellin_widgets/unique_proxy_model.h"

#include "signal_recorder.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace UniqueProxyModelTestFile {

// Column 0 holds the key and column 1 the text "row i", so the second column tells which source
// row a proxy row stands for.
std::unique_ptr<QStandardItemModel> sourceOf(const QStringList& keys)
{
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    for (int i = 0; i < keys.size(); ++i) {
        auto* key = new QStandardItem(keys.at(i));
        auto* other = new QStandardItem(QStringLiteral("row %1").arg(i));
        // The model takes ownership of both items here, which is why they are created with a plain
        // new.
        model->appendRow({key, other});
    }
    return model;
}

QStringList rows(const UniqueProxyModel& proxy)
{
    QStringList values;
    for (int r = 0; r < proxy.rowCount(); ++r)
        values.append(proxy.data(proxy.index(r, 0)).toString());
    return values;
}

TEST(UniqueProxyModel, ShowsEachValueOnceInOrderOfFirstOccurrence)
{
    // Red is in rows 0 and 2, green in 1 and 4, blue in 3. Proxy rows 0, 1 and 2 therefore stand
    // for source rows 0, 1 and 3.
    auto source = sourceOf({"red", "green", "red", "blue", "green"});
    UniqueProxyModel proxy;
    proxy.setSourceModel(source.get());

    EXPECT_EQ(rows(proxy), (QStringList{"red", "green", "blue"}));
    EXPECT_EQ(proxy.columnCount(), 2);
    EXPECT_EQ(proxy.mapToSource(proxy.index(0, 1)), source->index(0, 1));
    EXPECT_EQ(proxy.mapToSource(proxy.index(1, 0)).row(), 1);
    EXPECT_EQ(proxy.mapToSource(proxy.index(2, 0)).row(), 3);
    EXPECT_EQ(proxy.mapFromSource(source->index(2, 0)).row(), 0);
    // Row 4 is the second green: it maps to the row of the first one, and its column 1 is kept.
    EXPECT_EQ(proxy.mapFromSource(source->index(4, 1)), proxy.index(1, 1));
    EXPECT_EQ(proxy.sourceRows(1), (std::set<int>{1, 4}));
    // The proxy row shows the data of the first source row.
    EXPECT_EQ(proxy.data(proxy.index(2, 1)).toString(), "row 3");

    EXPECT_EQ(proxy.rowCount(proxy.index(0, 0)), 0);
    EXPECT_FALSE(proxy.index(0, 0, proxy.index(0, 0)).isValid());
    // With 3 rows and 2 columns, row 3 and column 2 are the first positions past the end.
    EXPECT_FALSE(proxy.index(3, 0).isValid());
    EXPECT_FALSE(proxy.index(0, 2).isValid());
    EXPECT_FALSE(proxy.parent(proxy.index(0, 0)).isValid());
}

TEST(UniqueProxyModel, EmptySourcesAndInvalidKeys)
{
    UniqueProxyModel proxy;
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_EQ(proxy.columnCount(), 0);

    auto source = sourceOf({});
    proxy.setSourceModel(source.get());
    EXPECT_EQ(proxy.rowCount(), 0);

    // Column 5 does not exist: every key is invalid and they share one row.
    auto filled = sourceOf({"a", "b", "c"});
    proxy.setSourceModel(filled.get());
    proxy.setKeyColumn(5);
    EXPECT_EQ(proxy.rowCount(), 1);
    EXPECT_EQ(proxy.sourceRows(0), (std::set<int>{0, 1, 2}));
}

TEST(UniqueProxyModel, KeySettingsRebuildOnlyWhenTheyChange)
{
    auto source = sourceOf({"a", "a"});
    // Both rows display "a" but hold 1 and 2 in this role, so the key role decides between one
    // proxy row and two.
    source->setData(source->index(0, 0), 1, Qt::UserRole + 4);
    source->setData(source->index(1, 0), 2, Qt::UserRole + 4);
    UniqueProxyModel proxy;
    proxy.setSourceModel(source.get());
    SignalRecorder<> resets;
    QObject::connect(&proxy, &QAbstractItemModel::modelReset, resets.slot());

    // This role is already in use, so setting it must not reset the model and cost views their
    // state.
    proxy.setKeyRole(Qt::DisplayRole);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(proxy.rowCount(), 1);
    proxy.setKeyRole(Qt::UserRole + 4);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(proxy.rowCount(), 2);
}

TEST(UniqueProxyModel, DestroyingTheSourceEmptiesTheProxy)
{
    auto source = sourceOf({"a", "b"});
    UniqueProxyModel proxy;
    proxy.setSourceModel(source.get());
    ASSERT_EQ(proxy.rowCount(), 2);
    source.reset();
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_EQ(proxy.sourceModel(), nullptr);
    EXPECT_FALSE(proxy.mapToSource(proxy.index(0, 0)).isValid());
}

TEST(UniqueProxyModel, StructuralChangesRebuildEvenWhenNotDynamic)
{
    auto source = sourceOf({"a", "b", "c"});
    UniqueProxyModel proxy;
    proxy.setSourceModel(source.get());

    // A value change is not followed while the proxy is not dynamic...
    source->setData(source->index(2, 0), "a");
    EXPECT_EQ(proxy.rowCount(), 3);
    // ...but removed rows never leave mappings past the source.
    source->removeRows(1, 2);
    // The removal took "b" and the row changed to "a", leaving source row 0. A mapping kept from
    // before would still count 3 rows.
    EXPECT_EQ(proxy.rowCount(), 1);
    for (int r = 0; r < proxy.rowCount(); ++r)
        EXPECT_LT(proxy.mapToSource(proxy.index(r, 0)).row(), source->rowCount());
    source->clear();
    EXPECT_EQ(proxy.rowCount(), 0);

    auto dynamicSource = sourceOf({"a", "b", "c"});
    proxy.setSourceModel(dynamicSource.get());
    // The same edit as above now counts: row 2 becomes "a" and joins row 0 without a structural
    // change.
    proxy.setDynamic(true);
    dynamicSource->setData(dynamicSource->index(2, 0), "a");
    EXPECT_EQ(rows(proxy), (QStringList{"a", "b"}));
}

} // namespace UniqueProxyModelTestFile
