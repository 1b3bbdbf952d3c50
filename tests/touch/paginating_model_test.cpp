/*
 * Checks how PaginatingModel shows a flat list one page at a time and how it responds when the
 * list or the page size changes under it. Tests attach a string list source, move the page and
 * compare visible rows or emitted signals. rows() fills the source with the texts "0", "1" and so
 * on, so a text that shown() reads back through the model also tells which source row it came
 * from. Page indexes count from zero.
 */
#include "touch/paginating_model.h"

#include <QSignalSpy>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <memory>

namespace PaginatingModelTestFile {

QStringList rows(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::number(i);
    return list;
}

QStringList shown(const PaginatingModel& model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row, 0).data().toString();
    return list;
}

TEST(PaginatingModel, ShowsOnePageAndClampsTheIndex)
{
    QStringListModel source(rows(10));
    PaginatingModel model;
    model.setPageSize(4);
    model.setSourceModel(&source);
    // Ten rows in pages of four fill pages 0, 1 and 2, the last with rows 8 and 9 alone.
    EXPECT_EQ(model.lastPageIndex(), 2);
    EXPECT_EQ(shown(model), QStringList({"0", "1", "2", "3"}));
    model.setPageIndex(1);
    EXPECT_EQ(shown(model), QStringList({"4", "5", "6", "7"}));
    model.setPageIndex(7);
    EXPECT_EQ(model.pageIndex(), 2);
    EXPECT_EQ(shown(model), QStringList({"8", "9"}));
    // Row 1 of page 2 is source row 2 * 4 + 1 = 9. Source row 3 lies on page 0, so it has no index
    // in the model while page 2 is shown.
    EXPECT_EQ(model.mapToSource(model.index(1, 0)).row(), 9);
    EXPECT_FALSE(model.mapFromSource(source.index(3, 0)).isValid());
    EXPECT_EQ(model.mapFromSource(source.index(9, 0)).row(), 1);
    model.setPageIndex(-3);
    EXPECT_EQ(model.pageIndex(), 0);

    PaginatingModel empty;
    QStringListModel none;
    empty.setSourceModel(&none);
    EXPECT_EQ(empty.lastPageIndex(), 0);
    EXPECT_EQ(empty.rowCount(), 0);
}

TEST(PaginatingModel, PageSizeBelowOneIsOneAndTheSameSizeEmitsNothing)
{
    PaginatingModel model;
    QSignalSpy sizes(&model, &PaginatingModel::pageSizeChanged);
    model.setPageSize(5);
    model.setPageSize(0);
    EXPECT_EQ(model.pageSize(), 1);
    // -4 also becomes 1, which is already the size, so the count stays at two signals: one for 5
    // and one for 1.
    model.setPageSize(-4);
    ASSERT_EQ(sizes.count(), 2);
    EXPECT_EQ(sizes.at(1).at(0).toInt(), 1);
}

// A larger page leaves fewer pages: the index follows so the view never
// lands on a page past the end (where the row count used to go negative).
TEST(PaginatingModel, GrowingThePageKeepsTheIndexOnAPageThatExists)
{
    QStringListModel source(rows(10));
    PaginatingModel model;
    model.setSourceModel(&source);
    model.setPageSize(2);
    model.setPageIndex(4);
    QSignalSpy indexes(&model, &PaginatingModel::pageIndexChanged);
    // Ten rows at eight a page end at index 1, so index 4 drops to 1 and rows 8 and 9 show.
    model.setPageSize(8);
    EXPECT_EQ(model.pageIndex(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    ASSERT_EQ(indexes.count(), 1);
    EXPECT_EQ(indexes.at(0).at(0).toInt(), 1);
    model.setPageSize(100);
    EXPECT_EQ(model.pageIndex(), 0);
    EXPECT_EQ(model.rowCount(), 10);
}

TEST(PaginatingModel, RemovingTheShownPageMovesToTheNewLastPage)
{
    QStringListModel source(rows(10));
    PaginatingModel model;
    model.setPageSize(4);
    model.setSourceModel(&source);
    model.setPageIndex(2);
    QSignalSpy indexes(&model, &PaginatingModel::pageIndexChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Five rows remain, so the last index falls from 2 to 1, and that page holds row 4 alone.
    source.removeRows(5, 5);
    EXPECT_EQ(model.pageIndex(), 1);
    ASSERT_EQ(indexes.count(), 1);
    EXPECT_EQ(indexes.at(0).at(0).toInt(), 1);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(shown(model), QStringList({"4"}));
    // Eight rows now fill page 1 with rows 4 to 7; the index stays put.
    source.insertRows(0, 3);
    EXPECT_EQ(model.pageIndex(), 1);
    EXPECT_EQ(model.rowCount(), 4);
}

TEST(PaginatingModel, DataChangesAreForwardedOnlyForTheShownPage)
{
    QStringListModel source(rows(10));
    PaginatingModel model;
    model.setPageSize(4);
    model.setSourceModel(&source);
    model.setPageIndex(1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Page 1 covers source rows 4 to 7, so rows 1 and 8 fall on either side of it. Row 6 is inside
    // and is reported as 6 - 4 = 2.
    source.setData(source.index(1, 0), QStringLiteral("x"));
    source.setData(source.index(8, 0), QStringLiteral("y"));
    EXPECT_EQ(changed.count(), 0);
    source.setData(source.index(6, 0), QStringLiteral("z"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("z"));
}

TEST(PaginatingModel, DeletingTheSourceReturnsToTheFirstPage)
{
    auto source = std::make_unique<QStringListModel>(rows(10));
    PaginatingModel model;
    model.setPageSize(3);
    model.setSourceModel(source.get());
    model.setPageIndex(2);
    source.reset();
    EXPECT_EQ(model.pageIndex(), 0);
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace PaginatingModelTestFile
