/*
 * Checks the list model that hands a day's schedule bars to a theme: the bars go in as one
 * QVariant holding ScheduleViewItems and come out as rows read by role number, 256 to 264. LaidOut
 * builds a bar together with the item and occurrence it points to, so a test decides when that
 * layout dies. The tests read rows, count dataChanged and modelReset signals, and take the items
 * back out to see what the list kept.
 */
#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_item.h"
#include "touch/v1/qml_schedule_item_list.h"
#include "touch/v1/qml_schedule_view_item_data.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace QmlScheduleItemListTestFile {

using namespace Touch;
using Touch::V1::QmlScheduleItemList;

const QDate Monday(2026, 3, 2);

// One laid-out bar of an occurrence from 9:05 to 10:30, as the schedule's
// rebuild makes it: the item and the occurrence belong to the layout.
struct LaidOut
{
    // The occurrence has to exist before the item takes its address, and the item before data
    // does, because both are borrowed raw pointers. Times are given twice and must agree: 9 * 60 +
    // 5 is minute 545, and 545 + 85 is 630, which is 10:30.
    LaidOut(const QString& name, int slot)
    {
        occurrence =
            std::make_unique<Scheduling::EventInstance>(QDateTime(Monday, QTime(9, 5), Qt::UTC), 85 * 60, 4, Monday);
        item = std::make_unique<Scheduling::Views::Item>();
        item->start = QPoint(0, 9 * 60 + 5);
        item->length = 85;
        item->instance = occurrence.get();
        item->eventId = 4;
        item->overlapSlot = slot;
        data.item = item.get();
        data.name = name;
        data.colour = QColor(10, 20, 30);
        data.showRecurrence = true;
        data.eventId = 4;
        data.startMinute = 9 * 60 + 5;
        data.endMinute = 10 * 60 + 30;
        data.instanceStartDate = Monday;
    }

    std::unique_ptr<Scheduling::EventInstance> occurrence;
    std::unique_ptr<Scheduling::Views::Item> item;
    ScheduleViewItemData data;
};

TEST(QmlScheduleItemList, ANewListIsEmptyAndReadsTimesAsHoursAndMinutes)
{
    QmlScheduleItemList list;
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_TRUE(list.timeFormat().isEmpty());
    LaidOut bar(QStringLiteral("Open"), 1);
    list.setItems(QVariant::fromValue(V1::ScheduleViewItems{bar.data}));
    ASSERT_EQ(list.rowCount(), 1);
    const QModelIndex row = list.index(0);
    EXPECT_EQ(row.data(256).toString(), "Open");
    // With an empty format the hour has no leading zero, so minute 545 reads as 9:05.
    EXPECT_EQ(row.data(257).toString(), "9:05 - 10:30");
    EXPECT_EQ(row.data(258).value<QColor>(), QColor(10, 20, 30));
    EXPECT_TRUE(row.data(259).toBool());
    // The type is checked as well, since toUInt would also convert a plain int.
    EXPECT_EQ(row.data(260).metaType(), QMetaType::fromType<uint>());
    EXPECT_EQ(row.data(260).toUInt(), 4u);
    EXPECT_EQ(row.data(261).toInt(), 545);
    EXPECT_EQ(row.data(262).toInt(), 630);
    // The slot is set on the layout's item and not in data, so the list has to fetch it through
    // data.item.
    EXPECT_EQ(row.data(263).toInt(), 1);
    EXPECT_EQ(row.data(264).toDate(), Monday);
    EXPECT_FALSE(row.data(Qt::DisplayRole).isValid());
    EXPECT_FALSE(row.data(265).isValid());
    const QHash<int, QByteArray> names = list.roleNames();
    EXPECT_EQ(names.value(256), "name");
    EXPECT_EQ(names.value(264), "instanceStartDate");
}

TEST(QmlScheduleItemList, ANewTimeFormatAnnouncesTheTimeTextsOnce)
{
    QmlScheduleItemList list;
    LaidOut first(QStringLiteral("A"), 0);
    LaidOut second(QStringLiteral("B"), 1);
    list.setItems(QVariant::fromValue(V1::ScheduleViewItems{first.data, second.data}));
    // The spy starts after setItems, so it counts what the format change emits and nothing from
    // the filling.
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
    list.setTimeFormat(QStringLiteral("hh:mm"));
    // One signal spans rows 0 to 1 and names role 257 alone, so a view need not read the other
    // roles again.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(changes.at(0).at(1).value<QModelIndex>().row(), 1);
    EXPECT_EQ(changes.at(0).at(2).value<QList<int>>(), QList<int>({257}));
    EXPECT_EQ(list.index(0).data(257).toString(), "09:05 - 10:30");
    list.setTimeFormat(QStringLiteral("hh:mm"));
    EXPECT_EQ(changes.count(), 1);
}

TEST(QmlScheduleItemList, AValueOfAnotherTypeEmptiesTheList)
{
    QmlScheduleItemList list;
    LaidOut bar(QStringLiteral("Open"), 0);
    for (const QVariant& wrong :
         {QVariant(42), QVariant(QStringLiteral("items")), QVariant(), QVariant(QVariantList{1, 2, 3})}) {
        // The list is refilled for each wrong value, so every pass sees a real drop from one row
        // to none.
        list.setItems(QVariant::fromValue(V1::ScheduleViewItems{bar.data}));
        ASSERT_EQ(list.rowCount(), 1);
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        list.setItems(wrong);
        EXPECT_EQ(list.rowCount(), 0);
        EXPECT_EQ(resets.count(), 1);
    }
}

// The schedule frees its laid-out items on every rebuild, before the theme
// writes the day's new items: rows already shown must not read them.
TEST(QmlScheduleItemList, RowsOutliveTheLayoutTheyCameFrom)
{
    QmlScheduleItemList list;
    {
        // The bar dies at the closing brace, before a row is read. Text and slot must therefore
        // come from values the list took during setItems.
        LaidOut bar(QStringLiteral("Morning"), 2);
        list.setItems(QVariant::fromValue(V1::ScheduleViewItems{bar.data}));
    }
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.index(0).data(257).toString(), "9:05 - 10:30");
    EXPECT_EQ(list.index(0).data(263).toInt(), 2);
    const auto read = list.items().value<V1::ScheduleViewItems>();
    ASSERT_EQ(read.size(), 1u);
    // The items handed back carry a null pointer in place of the freed item's address.
    EXPECT_EQ(read[0].item, nullptr);
    EXPECT_EQ(read[0].name, "Morning");
}

} // namespace QmlScheduleItemListTestFile
