/*
 * Exercises the wrappers through which a QML theme reaches the schedule: view state, laid-out
 * items, calendar, date list and event details. Where a plain C++ object lies behind a wrapper, a
 * test changes one side and then reads the other or counts signals. Several tests also load a
 * small theme by name and call its functions with invokeMethod. Days cross the border as
 * date-times at midnight UTC, so utcMidnight serves for inputs and expectations alike. Schedule
 * replays the layout's rebuild, which frees the old items and occurrences before the new ones are
 * announced.
 */
#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_item.h"
#include "scheduling/views/view_item_cache.h"
#include "touch/event_details.h"
#include "touch/event_details_model.h"
#include "touch/event_display_data_cache.h"
#include "touch/schedule_view_item_cache.h"
#include "touch/schedule_view_state.h"
#include "touch/v1/qml_calendar_item.h"
#include "touch/v1/qml_date_list_model.h"
#include "touch/v1/qml_event_details_model.h"
#include "touch/v1/qml_schedule_view_item_data.h"
#include "touch/v1/qml_schedule_view_state.h"

#include "fake_property_lookup.h"
#include "qml_test_engine.h"

#include <QLocale>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTimeZone>

#include <boost/dynamic_bitset.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace QmlScheduleTypesTestFile {

using namespace Touch;
using namespace Touch::V1;
using TestSupport::QmlTestEngine;

const QDate Monday(2025, 3, 10);

// The time zone is fixed to UTC so that the result, and the day it falls on, does not depend on
// the machine's own zone.
QDateTime utcMidnight(const QDate& date)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

// The lambda initialises a local static, so the types are registered once per process even though
// two tests call this. It has to run before a theme that uses the types is loaded.
void registerTestTypes()
{
    static const bool registered = [] {
        qmlRegisterType<QmlCalendarItem>("ScheduleTypesTest", 1, 0, "CalendarData");
        qmlRegisterType<QmlDateListModel>("ScheduleTypesTest", 1, 0, "DateListModel");
        return true;
    }();
    (void)registered;
}

// Sets the default locale for the length of a test, for code that formats through a default
// QLocale. Leaving the scope sets the C locale, whatever the default was before, so these scopes
// are not meant to be nested.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

TEST(QmlScheduleViewState, DatesCrossAsUtcDaysBothWays)
{
    // The wrapper gets a bare pointer to the state, so the state is declared first and is
    // destroyed last.
    ScheduleViewState state;
    state.setSelectedDate(Monday);
    QmlScheduleViewState wrapper(&state);
    EXPECT_EQ(wrapper.selectedDate(), utcMidnight(Monday));
    EXPECT_EQ(wrapper.scheduleStart(), utcMidnight(Monday));
    EXPECT_EQ(wrapper.scheduleEnd(), utcMidnight(Monday.addDays(7)));

    QSignalSpy selected(&wrapper, &QmlScheduleViewState::selectedDateChanged);
    // 23:30 two hours behind UTC is already the next day in UTC.
    wrapper.setProperty("selectedDate",
                        QDateTime(Monday, QTime(23, 30), Qt::OffsetFromUTC, -2 * 3600));
    EXPECT_EQ(state.getSelectedDate(), Monday.addDays(1));
    ASSERT_EQ(selected.count(), 1);
    // The signal carries the day as midnight UTC, not the 01:30 UTC that the written value amounts
    // to.
    EXPECT_EQ(selected.at(0).at(0).toDateTime(), utcMidnight(Monday.addDays(1)));

    // Something that is no date-time moves nothing.
    wrapper.setProperty("selectedDate", QVariant(QStringLiteral("tomorrow")));
    // The line above goes through the property system with text, this one calls the setter with a
    // null date-time; both must leave the date alone.
    wrapper.setSelectedDate(QDateTime());
    EXPECT_EQ(state.getSelectedDate(), Monday.addDays(1));

    // Half past midnight one hour ahead of UTC is 23:30 UTC on the day before, so the instance
    // date becomes Monday minus one.
    wrapper.selectInstance(12, QDateTime(Monday, QTime(0, 30), Qt::OffsetFromUTC, 3600));
    EXPECT_EQ(state.selectedEventId(), 12);
    EXPECT_EQ(state.selectedInstanceDate(), Monday.addDays(-1));
}

TEST(QmlScheduleViewState, ExpandingTheRangeAnnouncesStartAndEnd)
{
    ScheduleViewState state;
    state.setSelectedDate(Monday);
    QmlScheduleViewState wrapper(&state);
    QSignalSpy starts(&wrapper, &QmlScheduleViewState::scheduleStartChanged);
    QSignalSpy ends(&wrapper, &QmlScheduleViewState::scheduleEndChanged);
    // Growing forward moves the end, yet the start is announced too, still with Monday. A handler
    // cannot take the start signal as proof that the start moved.
    wrapper.expandDateRangeForward();
    ASSERT_EQ(ends.count(), 1);
    ASSERT_EQ(starts.count(), 1);
    EXPECT_EQ(ends.at(0).at(0).toDateTime(), utcMidnight(state.getRangeEnd()));
    EXPECT_EQ(starts.at(0).at(0).toDateTime(), utcMidnight(Monday));
    EXPECT_GT(state.getRangeEnd(), Monday.addDays(7));
    wrapper.expandDateRangeBackward();
    // The second start signal comes from growing backward, and this time the start really is
    // earlier.
    EXPECT_EQ(starts.count(), 2);
    EXPECT_LT(state.getRangeStart(), Monday);
}

TEST(QmlScheduleViewState, ATheme)
{
    ScheduleViewState state;
    state.setSelectedDate(Monday);
    state.setSpaceFilterSize(5);
    QmlScheduleViewState wrapper(&state);
    QSignalSpy selections(&wrapper, &QmlScheduleViewState::instanceSelectionChanged);
    QmlTestEngine engine;
    // The context property has to be in place before the load, because the theme's bindings are
    // evaluated while it is being created.
    engine.rootContext()->setContextProperty(QStringLiteral("scheduleState"), &wrapper);
    std::unique_ptr<QObject> root = engine.load(QStringLiteral("ScheduleStateTheme"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->property("shownEnd").toDateTime().toUTC(), utcMidnight(Monday.addDays(7)));
    QMetaObject::invokeMethod(root.get(), "showSpace");
    const auto spaces = root->property("spaces").value<boost::dynamic_bitset<>>();
    // A filter size of 5 gives a set of 6 bits, numbered 0 to 5, so the size itself is still a
    // usable index. The theme's showSpace sets bit 3 and no other.
    ASSERT_EQ(spaces.size(), 6u);
    EXPECT_TRUE(spaces.test(3));
    EXPECT_EQ(spaces.count(), 1u);
    QMetaObject::invokeMethod(root.get(), "select");
    EXPECT_EQ(state.selectedEventId(), 4);
    EXPECT_EQ(state.selectedInstanceDate(), Monday);
    EXPECT_EQ(selections.count(), 1);

    QMetaObject::invokeMethod(root.get(), "writeNonsense");
    // The flag is set by the theme, so it also shows that its script ran on after the bad writes.
    // The state must still hold valid dates afterwards.
    EXPECT_TRUE(root->property("wrongTypesSurvived").toBool());
    EXPECT_TRUE(state.getSelectedDate().isValid());
    EXPECT_TRUE(state.getRangeEnd().isValid());
}

// The layout and the occurrences behind a day of bars, as the coordinator
// builds them: the layout owns the items, the occurrences live outside it.
struct Schedule
{
    Schedule()
        : layout(std::make_shared<Scheduling::Views::ItemCache>())
        , cache(layout)
    {
    }

    // Two overlapping bars on the first day, then notifyItemsChanged.
    void fill(const QString& name, QTime start)
    {
        // The cache is cleared while the previous items and occurrences still exist. The next
        // steps replace both, and entries left in the cache would point at freed memory.
        cache.clear();
        layout->reset({QSize(7, 1440), Qt::Vertical, 7});
        cache.setDateRange(Monday, Monday.addDays(7));
        // The items keep addresses of elements in this vector, so both occurrences are added
        // before the loop takes the first address; a later growth could move them. Assigning a new
        // vector frees the previous occurrences, which is what the refill test relies on.
        occurrences = std::make_unique<std::vector<Scheduling::EventInstance>>();
        occurrences->emplace_back(QDateTime(Monday, start, Qt::UTC), 3600, 1, Monday);
        // The second bar starts 1800 seconds into the first, which lasts 3600. With a start of
        // 9:00 the bars run 9:00 to 10:00 and 9:30 to 10:30 and share the half hour from 9:30.
        occurrences->emplace_back(QDateTime(Monday, start.addSecs(1800), Qt::UTC), 3600, 2, Monday);
        for (const Scheduling::EventInstance& occurrence : *occurrences) {
            auto item = std::make_unique<Scheduling::Views::Item>();
            // The vertical position is the minute of the day, so 9:30 is 570, and the end minute
            // below is that plus the length of 60.
            item->start = QPoint(0, Scheduling::minutesOfDay(occurrence.start.time()));
            item->length = 60;
            item->instance = &occurrence;
            item->eventId = static_cast<int>(occurrence.eventId);
            ScheduleViewItemData data;
            data.item = item.get();
            data.name = name;
            data.eventId = item->eventId;
            data.startMinute = item->start.y();
            data.endMinute = item->start.y() + 60;
            data.instanceStartDate = Monday;
            // The item is read for its address and fields before the layout is given it, as the
            // layout is its owner from then on.
            cache.addItem(data, Monday);
            layout->addItem(item);
        }
        // Announced once both bars are in, so a listener reads a complete day. The refill test
        // counts one refill for one call of fill.
        cache.notifyItemsChanged();
    }

    // The cache is constructed from the layout, and members are initialised in the order they are
    // declared, so the layout has to stay above it.
    std::shared_ptr<Scheduling::Views::ItemCache> layout;
    ScheduleViewItemCache cache;
    std::unique_ptr<std::vector<Scheduling::EventInstance>> occurrences;
};

TEST(QmlScheduleViewItemData, ADayOutsideTheRangeHasNoItems)
{
    Schedule schedule;
    schedule.fill(QStringLiteral("Open"), QTime(9, 0));
    QmlScheduleViewItemData items(&schedule.cache);
    EXPECT_TRUE(items.itemsForDate(utcMidnight(Monday.addDays(-1))).value<ScheduleViewItems>().empty());
    EXPECT_EQ(items.itemCountForDate(utcMidnight(Monday.addDays(9))), 0);
    EXPECT_EQ(items.itemCountForDate(utcMidnight(Monday)), 2);
    // 9:45 lies inside both bars and gives 2, noon lies in neither and gives 0. A null date-time
    // is answered with 0 as well.
    EXPECT_EQ(items.subdivisionsAt(utcMidnight(Monday), 9 * 60 + 45), 2);
    EXPECT_EQ(items.subdivisionsAt(utcMidnight(Monday), 12 * 60), 0);
    EXPECT_EQ(items.subdivisionsAt(QDateTime(), 100), 0);
    const QVariant day = items.itemsForDate(utcMidnight(Monday));
    // value() returns an empty list for a variant of another type, so the type is checked
    // separately to tell the two cases apart.
    EXPECT_EQ(day.metaType(), QMetaType::fromType<ScheduleViewItems>());
    const auto values = day.value<ScheduleViewItems>();
    ASSERT_EQ(values.size(), 2u);
    // The fill never sets an overlap slot, so positions 0 and 1 are worked out by the code under
    // test from the shared half hour.
    EXPECT_EQ(values[0].overlapPosition(), 0);
    EXPECT_EQ(values[1].overlapPosition(), 1);
    EXPECT_EQ(values[1].getTimeRange({}), QStringLiteral("9:30 - 10:30"));
}

TEST(QmlScheduleViewItemData, ItemsAThemeHoldsSurviveARefill)
{
    Schedule schedule;
    schedule.fill(QStringLiteral("Morning"), QTime(9, 0));
    QmlScheduleViewItemData items(&schedule.cache);
    QmlTestEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("scheduleItems"), &items);
    std::unique_ptr<QObject> root = engine.load(QStringLiteral("HeldScheduleItemsTheme"));
    ASSERT_TRUE(root);
    // The argument is wrapped as a QVariant because untyped parameters of a QML function are
    // declared that way to invokeMethod.
    QMetaObject::invokeMethod(root.get(), "keep", Q_ARG(QVariant, QVariant(utcMidnight(Monday))));

    // The rebuild frees the layout's items and the occurrences they point to.
    schedule.fill(QStringLiteral("Evening"), QTime(18, 0));
    EXPECT_EQ(root->property("refills").toInt(), 1);

    // These are the values the theme kept from before the refill. Their item pointer is null, so
    // name, times, position and date must all come from the copy and not from the freed layout.
    const auto held = root->property("held").value<ScheduleViewItems>();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].name, QStringLiteral("Morning"));
    EXPECT_EQ(held[0].item, nullptr);
    EXPECT_EQ(held[1].getTimeRange(QStringLiteral("hh:mm")), QStringLiteral("09:30 - 10:30"));
    EXPECT_EQ(held[1].overlapPosition(), 1);
    EXPECT_EQ(held[1].instanceStartDate, Monday);

    const auto fresh = items.itemsForDate(utcMidnight(Monday)).value<ScheduleViewItems>();
    ASSERT_EQ(fresh.size(), 2u);
    // A new request gives the evening bars, which shows that the refill took effect and that the
    // morning values above survive just in the theme's copy.
    EXPECT_EQ(fresh[0].getTimeRange({}), QStringLiteral("18:00 - 19:00"));
}

TEST(QmlCalendarItem, ANewCalendarAndItsCells)
{
    // Has to come before the load: the Monday start of the week and the day name M follow from
    // this locale, and the title expected at the end is built with the same default.
    LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    registerTestTypes();
    QmlTestEngine engine;
    std::unique_ptr<QObject> root = engine.load(QStringLiteral("CalendarTheme"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->property("shownColumns").toInt(), 7);
    EXPECT_EQ(root->property("shownMaxRows").toInt(), 6);
    EXPECT_EQ(root->property("dayNameCount").toInt(), 7);
    EXPECT_EQ(root->property("firstDayName").toString(), QStringLiteral("M"));
    // The calendar opens on the current month, so the number of rows varies. Four is the lowest
    // possible, for a 28-day February that starts on the first day of the week.
    EXPECT_GE(root->property("rows").toInt(), 4);

    // The theme's root element is the calendar itself, so the cast gives direct access to the C++
    // object that the theme also drives.
    auto* calendar = qobject_cast<QmlCalendarItem*>(root.get());
    ASSERT_TRUE(calendar);
    auto* days = qobject_cast<QAbstractItemModel*>(calendar->daysModel());
    ASSERT_TRUE(days);
    EXPECT_EQ(days->roleNames().value(Qt::UserRole), "dayDate");
    EXPECT_EQ(days->roleNames().value(Qt::UserRole + 1), "isSelected");
    EXPECT_EQ(days->roleNames().value(Qt::UserRole + 2), "isToday");
    EXPECT_EQ(days->roleNames().value(Qt::DisplayRole), "display");

    // The calendar opens on this month; its first cell is a Monday at 00:00 UTC.
    const QDateTime firstCell = days->index(0, 0).data(Qt::UserRole).toDateTime();
    EXPECT_EQ(firstCell.timeSpec(), Qt::UTC);
    EXPECT_EQ(firstCell.time(), QTime(0, 0));
    EXPECT_EQ(firstCell.date().dayOfWeek(), Qt::Monday);
    EXPECT_EQ(days->index(0, 0).data().toString(), QString::number(firstCell.date().day()));
    // Cells follow each other day by day, so ten days after the first cell is row 10, the Thursday
    // of the second week.
    const QDate picked = firstCell.date().addDays(10);
    calendar->setProperty("selectedDate", utcMidnight(picked));
    EXPECT_EQ(root->property("selections").toInt(), 1);
    EXPECT_EQ(calendar->selectedDate(), utcMidnight(picked));
    EXPECT_TRUE(days->index(10, 0).data(Qt::UserRole + 1).toBool());
    // Values of the wrong type leave the picked day as it was; they do not clear it.
    QMetaObject::invokeMethod(root.get(), "writeNonsense");
    EXPECT_EQ(calendar->selectedDate(), utcMidnight(picked));
    // The cells' model is part of the calendar: the collector never takes it.
    engine.collectGarbage();
    EXPECT_EQ(calendar->daysModel(), days);
    EXPECT_TRUE(days->index(10, 0).data(Qt::UserRole + 1).toBool());

    QSignalSpy titles(calendar, &QmlCalendarItem::titleTextChanged);
    calendar->showNextMonth();
    EXPECT_EQ(titles.count(), 1);
    // addMonths shortens the day where needed, so 31 January becomes the last day of February and
    // the month is still the next one.
    const QDate nextMonth = QDate::currentDate().addMonths(1);
    EXPECT_EQ(calendar->title(), QLocale().standaloneMonthName(nextMonth.month()) + QLatin1Char(' ') +
                                     QString::number(nextMonth.year()));
}

TEST(QmlDateListModel, RowsFromTheStartUpToTheEnd)
{
    registerTestTypes();
    QmlTestEngine engine;
    std::unique_ptr<QObject> root = engine.load(QStringLiteral("DateListTheme"));
    ASSERT_TRUE(root);
    auto* dates = qobject_cast<QmlDateListModel*>(root.get());
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->rowCount(), 0);
    QMetaObject::invokeMethod(root.get(), "fill", Q_ARG(QVariant, utcMidnight(QDate(2025, 3, 1))),
                              Q_ARG(QVariant, utcMidnight(QDate(2025, 3, 4))));
    // The end is excluded: 1 to 4 March gives the rows 1, 2 and 3 March, so row 2 below is 3
    // March.
    ASSERT_EQ(dates->rowCount(), 3);
    EXPECT_EQ(dates->index(0, 0).data().toString(), QStringLiteral("1 March 2025"));
    EXPECT_EQ(dates->index(2, 0).data(QmlDateListModel::DateRole).toDateTime(), utcMidnight(QDate(2025, 3, 3)));
    EXPECT_EQ(dates->roleNames().value(QmlDateListModel::DateRole), "date");
    // A role the model does not know gives an invalid value, not the date or its text.
    EXPECT_FALSE(dates->index(0, 0).data(Qt::UserRole + 5).isValid());

    // An end before the start, or the same day, has no rows (never a negative count).
    dates->setDateRange(utcMidnight(QDate(2025, 3, 4)), utcMidnight(QDate(2025, 3, 1)));
    EXPECT_EQ(dates->rowCount(), 0);
    dates->setDateRange(utcMidnight(QDate(2025, 3, 4)), utcMidnight(QDate(2025, 3, 4)));
    EXPECT_EQ(dates->rowCount(), 0);

    // The other model has one row and the range set next has two, so the count tells which of them
    // is being shown. A new source is refused through the setter and through the property alike.
    QStringListModel other(QStringList{QStringLiteral("x")});
    dates->setDateRange(utcMidnight(QDate(2025, 3, 1)), utcMidnight(QDate(2025, 3, 3)));
    dates->setSourceModel(&other);
    root->setProperty("sourceModel", QVariant::fromValue<QObject*>(&other));
    EXPECT_EQ(dates->rowCount(), 2);
    EXPECT_NE(dates->sourceModel(), &other);

    // Unlike the calendar, which keeps its date, this model ends up without rows when it is given
    // values that are no dates.
    QMetaObject::invokeMethod(root.get(), "writeNonsense");
    EXPECT_EQ(dates->rowCount(), 0);
}

TEST(QmlEventDetailsModel, TheShownEventsNameAndValidity)
{
    // Event 100 gets its display data here, and the name Welcome expected further down is found
    // through that entry. The details model is built on this cache, so the cache is declared
    // first.
    EventDisplayDataCache displayData(TouchTest::FakePropertyLookup::over(TouchTest::smallSite()));
    displayData.add(100, EventDisplayDataCache::SceneEvent, 10, true);
    EventDetailsModel details(displayData);
    QmlEventDetailsModel wrapper(&details);
    EXPECT_EQ(wrapper.getEventName(), QString());
    EXPECT_FALSE(wrapper.hasValidDetails());
    EXPECT_EQ(wrapper.roleNames().value(Qt::UserRole + 1), "title");
    EXPECT_EQ(wrapper.roleNames().value(Qt::UserRole + 2), "description");
    EXPECT_EQ(wrapper.roleNames().value(Qt::DisplayRole), "display");
    EXPECT_EQ(wrapper.rowCount(), details.rowCount());

    QSignalSpy valid(&wrapper, &QmlEventDetailsModel::validDetailsChanged);
    auto shown = std::make_shared<EventDetails>();
    // Id and extent are complete before setDetails is called, so the model gets a whole event and
    // announces its validity once.
    shown->setEventId(100);
    Scheduling::Extent extent;
    extent.setStartDate(Monday);
    extent.setStartTime(QTime(9, 0));
    extent.setDuration(3600);
    shown->setExtent(extent);
    details.setDetails(shown);
    ASSERT_EQ(valid.count(), 1);
    EXPECT_TRUE(valid.at(0).at(0).toBool());
    EXPECT_TRUE(wrapper.hasValidDetails());
    EXPECT_EQ(wrapper.getEventName(), QStringLiteral("Welcome"));
    // Without a row both sides of the next comparison would be invalid values and would match for
    // nothing.
    ASSERT_GT(wrapper.rowCount(), 0);
    EXPECT_EQ(wrapper.index(0, 0).data(QmlEventDetailsModel::TitleRole),
              details.index(0, 0).data(QmlEventDetailsModel::TitleRole));

    details.clear();
    // Clearing is announced as well, and the name goes back to empty instead of keeping the last
    // event's.
    EXPECT_EQ(valid.count(), 2);
    EXPECT_EQ(wrapper.getEventName(), QString());
}

} // namespace QmlScheduleTypesTestFile
