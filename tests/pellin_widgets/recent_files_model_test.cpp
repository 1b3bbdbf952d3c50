/*
 * Checks a list model laid over a recent-files list: one row per path, or a single placeholder row
 * while the list is empty. Changes to the list reach views as model resets, whereas rows removed
 * through the model are announced as row removals and kept out of the list's own signal. One extra
 * role holds a number for the first row alone.
 */
#include "pellin_widgets/recent_files.h"
#include "pellin_widgets/recent_files_model.h"

#include "signal_recorder.h"

#include <gtest/gtest.h>

namespace RecentFilesModelTestFile {

QVariant at(const RecentFilesModel& model, int row, int role)
{
    return model.data(model.index(row, 0), role);
}

TEST(RecentFilesModel, PlaceholderRowOnlyWhileTheListIsEmpty)
{
    RecentFiles files(5);
    RecentFilesModel model(&files);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(at(model, 0, Qt::DisplayRole).toString(), "Browse for an existing file...");
    EXPECT_EQ(at(model, 0, RecentFilesModel::PathRole).toString(), "");
    // The placeholder's path is a valid, empty QString and not an invalid QVariant. Comparing
    // toString() cannot tell them apart, hence the type check.
    EXPECT_EQ(at(model, 0, RecentFilesModel::PathRole).metaType().id(), QMetaType::QString);

    SignalRecorder<> resets;
    QObject::connect(&model, &QAbstractItemModel::modelReset, resets.slot());
    model.setPlaceholderShown(false);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets.count(), 1);

    files.add("/projects/site.lp");
    EXPECT_EQ(resets.count(), 2);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(at(model, 0, Qt::DisplayRole).toString(), "site.lp");
    EXPECT_EQ(at(model, 0, RecentFilesModel::PathRole).toString(), "/projects/site.lp");
    EXPECT_FALSE(at(model, 0, Qt::DecorationRole).isValid());
    // With entries the flag changes nothing visible.
    model.setPlaceholderShown(true);
    // Still 2, one from hiding the placeholder and one from add(): toggling the flag while paths
    // are listed must not reset the views.
    EXPECT_EQ(resets.count(), 2);
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
}

TEST(RecentFilesModel, FirstRowValueReadsNothingUntilSet)
{
    RecentFiles files(5);
    files.add("/a");
    files.add("/b");
    RecentFilesModel model(&files);
    EXPECT_FALSE(at(model, 0, RecentFilesModel::FirstRowValueRole).isValid());
    EXPECT_FALSE(model.setData(model.index(1, 0), 3, RecentFilesModel::FirstRowValueRole));

    SignalRecorder<QModelIndex, QModelIndex, QList<int>> changed;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, changed.slot());
    EXPECT_TRUE(model.setData(model.index(0, 0), 0, RecentFilesModel::FirstRowValueRole));
    // Zero means "unset": setData() accepts it and reports a change, yet the role goes on reading
    // as invalid. Together with the 7 that makes two dataChanged signals.
    EXPECT_FALSE(at(model, 0, RecentFilesModel::FirstRowValueRole).isValid());
    EXPECT_TRUE(model.setData(model.index(0, 0), 7, RecentFilesModel::FirstRowValueRole));
    EXPECT_EQ(at(model, 0, RecentFilesModel::FirstRowValueRole).toUInt(), 7u);
    EXPECT_FALSE(at(model, 1, RecentFilesModel::FirstRowValueRole).isValid());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(model.setData(model.index(0, 0), "x", Qt::EditRole));
}

TEST(RecentFilesModel, RemovingRowsGoesThroughTheListWithoutItsSignal)
{
    RecentFiles files(5);
    // Added in reverse because the newest path goes to the front, which gives rows /a, /b, /c, /d.
    for (const char* path : {"/d", "/c", "/b", "/a"})
        files.add(QString::fromLatin1(path));
    RecentFilesModel model(&files);
    SignalRecorder<> listChanged;
    QObject::connect(&files, &RecentFiles::changed, listChanged.slot());
    SignalRecorder<QModelIndex, int, int> removed;
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, removed.slot());

    // Row 4 is one past the last row, so the call is refused outright.
    EXPECT_FALSE(model.removeRows(4, 1));
    EXPECT_TRUE(model.removeRows(1, 2));
    EXPECT_EQ(files.getFiles(), (QStringList{"/a", "/d"}));
    EXPECT_EQ(listChanged.count(), 0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(std::get<1>(removed.calls[0]), 1);
    // rowsRemoved carries the first and last row, not a count: removing two rows from row 1 gives
    // 1 and 2.
    EXPECT_EQ(std::get<2>(removed.calls[0]), 2);
    EXPECT_EQ(model.rowCount(), 2);

    // Emptying the list brings the placeholder back through a reset.
    SignalRecorder<> resets;
    QObject::connect(&model, &QAbstractItemModel::modelReset, resets.slot());
    // The count is cut to the rows that exist: 9 are asked for, 2 are left, and the call still
    // succeeds.
    EXPECT_TRUE(model.removeRows(0, 9));
    EXPECT_TRUE(files.getFiles().isEmpty());
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 1);
}

} // namespace RecentFilesModelTestFile
