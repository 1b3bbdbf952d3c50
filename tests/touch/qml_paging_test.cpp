/*
 * Tests two list models offered to themes: one that shows a single page of another model, and one
 * that counts through a range of integers as text. The pager passes the theme's source on to an
 * inner pager and keeps page size and index within bounds, also when the source shrinks. The
 * numeric list works out its rows from start and end and keeps the two in order. Spies check how
 * often signals come as well as what they carry, since each needless one makes a view redo work.
 */
#include "touch/paginating_model.h"
#include "touch/v1/qml_numeric_list_model.h"
#include "touch/v1/qml_paginating_model.h"

#include <QSignalSpy>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <limits>

namespace QmlPagingTestFile {

using Touch::V1::QmlNumericListModel;
using Touch::V1::QmlPaginatingModel;

// Each row's text is its own row number, so the text seen through a pager tells which source row
// it came from.
QStringList numbers(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::number(i);
    return list;
}

// Reads the rows as a view would, through index() and data() in the display role.
QStringList shown(const QAbstractItemModel& model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row, 0).data().toString();
    return list;
}

TEST(QmlPaginatingModel, WithoutSourceHasNoRowsAndTheFirstPageOfOne)
{
    QmlPaginatingModel model;
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.pageSize(), 1);
    EXPECT_EQ(model.pageIndex(), 0);
    // Its own source is the pager, whatever the theme pages.
    EXPECT_EQ(model.sourceModel(), &model.pager());
}

// Ten rows in pages of four make pages 0-3, 4-7 and 8-9, so the last valid index is 2 and that
// page has two rows.
TEST(QmlPaginatingModel, PagesTheThemesModelAndClampsItsValues)
{
    QStringListModel source(numbers(10));
    QmlPaginatingModel model;
    QSignalSpy changes(&model, &QmlPaginatingModel::modelChanged);
    QSignalSpy sizes(&model, &QmlPaginatingModel::pageSizeChanged);
    model.setSourceModel(&source);
    EXPECT_EQ(model.pager().sourceModel(), &source);
    model.setPageSize(4);
    EXPECT_EQ(shown(model), QStringList({"0", "1", "2", "3"}));
    model.setPageIndex(1);
    EXPECT_EQ(shown(model), QStringList({"4", "5", "6", "7"}));
    model.setPageIndex(2);
    EXPECT_EQ(model.count(), 2);
    model.setPageIndex(7);
    EXPECT_EQ(model.pageIndex(), 2);
    model.setPageIndex(-1);
    EXPECT_EQ(model.pageIndex(), 0);
    // Multiplying this index by the page size would overflow an int, so it has to be clamped
    // before any row is worked out from it.
    model.setPageIndex(std::numeric_limits<int>::max());
    EXPECT_EQ(model.pageIndex(), 2);
    model.setPageSize(0);
    EXPECT_EQ(model.pageSize(), 1);
    model.setPageSize(std::numeric_limits<int>::min());
    EXPECT_EQ(model.pageSize(), 1);
    // Four writes make two changes: to 4, then to 1 when 0 is raised to the minimum. The smallest
    // int ends at 1 as well and adds no signal.
    ASSERT_EQ(sizes.count(), 2);
    EXPECT_EQ(sizes.at(1).at(0).toInt(), 1);
    // A lower bound only; the exact number of model changes is left open.
    EXPECT_GE(changes.count(), 5);
    // Paging itself is refused as a source.
    model.setSourceModel(&model);
    EXPECT_EQ(model.pager().sourceModel(), &source);
}

TEST(QmlPaginatingModel, RemovingTheCurrentPageMovesToTheNewLastPage)
{
    QStringListModel source(numbers(10));
    QmlPaginatingModel model;
    model.setSourceModel(&source);
    model.setPageSize(4);
    model.setPageIndex(2);
    // Both spies start after the setup, so they count only what the removal causes.
    QSignalSpy indexes(&model, &QmlPaginatingModel::pageIndexChanged);
    QSignalSpy changes(&model, &QmlPaginatingModel::modelChanged);
    // Leaves rows 0 to 4, which is two pages. The current index 2 no longer exists and falls back
    // to 1, where only "4" is left.
    source.removeRows(5, 5);
    EXPECT_EQ(model.pageIndex(), 1);
    ASSERT_EQ(indexes.count(), 1);
    EXPECT_EQ(indexes.at(0).at(0).toInt(), 1);
    // The removal and the page move reach the view as one change, not two.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(shown(model), QStringList({"4"}));
    EXPECT_EQ(model.count(), 1);
}

TEST(QmlPaginatingModel, DataChangesOnThePagePassThrough)
{
    QStringListModel source(numbers(10));
    QmlPaginatingModel model;
    model.setSourceModel(&source);
    model.setPageSize(4);
    model.setPageIndex(1);
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    // Page 1 covers source rows 4 to 7, so row 5 is reported as row 1 of the page, while the
    // change to row 9 lies outside it and stays silent.
    source.setData(source.index(5, 0), QStringLiteral("five"));
    source.setData(source.index(9, 0), QStringLiteral("nine"));
    ASSERT_EQ(data.count(), 1);
    EXPECT_EQ(data.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(model.index(1, 0).data().toString(), "five");
}

TEST(QmlNumericListModel, ANewListHasOneRowZeroAsText)
{
    QmlNumericListModel model;
    ASSERT_EQ(model.rowCount(), 1);
    const QHash<int, QByteArray> names = model.roleNames();
    EXPECT_EQ(names.value(Qt::DisplayRole), "display");
    // 256 is Qt::UserRole; under the name modelData, delegates can read the value as they would
    // from a plain JavaScript array.
    EXPECT_EQ(names.value(256), "modelData");
    const QVariant display = model.index(0, 0).data(Qt::DisplayRole);
    // The row holds text, not a number, which matters to a theme that compares strictly or adds
    // with +.
    EXPECT_EQ(display.metaType(), QMetaType::fromType<QString>());
    EXPECT_EQ(display.toString(), "0");
    EXPECT_EQ(model.index(0, 0).data(256).toString(), "0");
    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).isValid());
    // Row 1 lies past the end, so the sibling is an invalid index and must yield an empty variant.
    EXPECT_FALSE(model.data(model.index(0, 0).sibling(1, 0), Qt::DisplayRole).isValid());
}

TEST(QmlNumericListModel, StartNeverPassesEnd)
{
    QmlNumericListModel model;
    // The list starts as 0 to 0, so raising start to 5 takes end along. With end 9 the range 5 to
    // 9 has five rows, and row 4 reads 5 + 4.
    model.setStart(5);
    EXPECT_EQ(model.end(), 5);
    model.setEnd(9);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.index(4, 0).data().toString(), "9");

    QSignalSpy starts(&model, &QmlNumericListModel::startChanged);
    QSignalSpy ends(&model, &QmlNumericListModel::endChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QStringList order;
    QObject::connect(&model, &QmlNumericListModel::endChanged, [&] { order << "end"; });
    QObject::connect(&model, &QmlNumericListModel::startChanged, [&] { order << "start"; });
    model.setEnd(2);
    EXPECT_EQ(model.start(), 2);
    EXPECT_EQ(model.end(), 2);
    EXPECT_EQ(shown(model), QStringList({"2"}));
    // Both values are settled under a single reset, and the property that was written signals
    // before the one that was dragged along.
    EXPECT_EQ(order, QStringList({"end", "start"}));
    EXPECT_EQ(resets.count(), 1);
    model.setEnd(2);
    EXPECT_EQ(resets.count(), 1);
}

// A theme's extreme range counts no more rows than an int holds and texts
// the numbers without wrapping.
TEST(QmlNumericListModel, ExtremeRangesNeitherOverflowNorAllocate)
{
    QmlNumericListModel model;
    model.setStart(std::numeric_limits<int>::min());
    model.setEnd(std::numeric_limits<int>::max());
    // The full range has 4294967296 numbers, more than an int can count, so the row count stops at
    // 2147483647.
    EXPECT_EQ(model.rowCount(), std::numeric_limits<int>::max());
    EXPECT_EQ(model.index(0, 0).data().toString(), "-2147483648");
    // The last reachable row is 2147483646, and -2147483648 plus that gives -2.
    EXPECT_EQ(model.index(std::numeric_limits<int>::max() - 1, 0).data().toString(), "-2");
    model.setStart(std::numeric_limits<int>::max());
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), "2147483647");
}

} // namespace QmlPagingTestFile
