#include "scheduling/views/calendar/days_layout.h"
#include "touch/calendar_days_model.h"
#include "touch/calendar_item.h"
#include "touch/date_list_model.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace CalendarTestFile {

using namespace Touch;

class LocaleScope
{
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

TEST(CalendarItem, AMonthOfFiveWeeksHasThirtyFiveCellsAndTheRightDays)
{
    LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedKingdom)); // weeks from Monday
    CalendarItem calendar;
    // March 2025 starts on a Saturday and ends on a Monday: six weeks;
    // April 2025 (Tuesday to Wednesday) five; February 2021 (Monday to Sunday) four.
    calendar.layout().setMonthAndYear(Pellin::Month::April, 2025);
    EXPECT_EQ(calendar.rows(), 5);
    EXPECT_EQ(calendar.maxRows(), 6);
    CalendarDaysModel& days = calendar.daysModel();
    ASSERT_EQ(days.rowCount(), 35);
    EXPECT_EQ(days.index(0).data().toString(), QStringLiteral("31"));
    EXPECT_EQ(days.index(1).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(days.index(1).data(CalendarDaysModel::DayDateRole).toDate(), QDate(2025, 4, 1));
    EXPECT_EQ(days.index(34).data(CalendarDaysModel::DayDateRole).toDate(), QDate(2025, 5, 4));
    calendar.layout().setMonthAndYear(Pellin::Month::March, 2025);
    EXPECT_EQ(days.rowCount(), 42);
    calendar.layout().setMonthAndYear(Pellin::Month::February, 2021);
    EXPECT_EQ(days.rowCount(), 28);
    EXPECT_FALSE(days.index(28).data().isValid());
}

TEST(CalendarItem, TheTitleFollowsTheMonthAcrossTheYear)
{
    CalendarItem calendar;
    calendar.layout().setMonthAndYear(Pellin::Month::January, 2025);
    QSignalSpy titles(&calendar, &CalendarItem::titleTextChanged);
    calendar.showPreviousMonth();
    EXPECT_EQ(calendar.title(), QStringLiteral("December 2024"));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), QStringLiteral("December 2024"));
    calendar.showNextMonth();
    EXPECT_EQ(calendar.title(), QStringLiteral("January 2025"));
}

// The calendar's days and its title's year are written in the locale's
// digits: "۱" and "۲۰۲۵" in Persian, never Latin ones beside Persian names.
TEST(CalendarItem, DaysAndTheYearAreInTheLocalesDigits)
{
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        SCOPED_TRACE(name);
        LocaleScope locale{QLocale(QString::fromLatin1(name))};
        CalendarItem calendar;
        calendar.layout().setMonthAndYear(Pellin::Month::April, 2025);
        calendar.showNextMonth();
        calendar.showPreviousMonth();
        EXPECT_TRUE(calendar.title().endsWith(QLocale().toString(2025).remove(QLocale().groupSeparator())))
            << calendar.title().toStdString();
        CalendarDaysModel& days = calendar.daysModel();
        bool sawOne = false;
        for (int row = 0; row < days.rowCount(); ++row) {
            const QString day = days.index(row).data().toString();
            const QDate date = days.index(row).data(CalendarDaysModel::DayDateRole).toDate();
            EXPECT_EQ(day.toStdString(), QLocale().toString(date.day()).toStdString());
            sawOne = sawOne || date.day() == 1;
        }
        EXPECT_TRUE(sawOne);
    }
}

TEST(CalendarItem, DayNamesStartOnTheLocalesFirstDayOfTheWeek)
{
    {
        LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
        CalendarItem calendar;
        ASSERT_EQ(calendar.dayNames().size(), 7);
        EXPECT_EQ(calendar.dayNames().front(), QLocale().dayName(7, QLocale::NarrowFormat));
        EXPECT_EQ(calendar.dayNames().at(1), QLocale().dayName(1, QLocale::NarrowFormat));
    }
    LocaleScope locale(QLocale(QLocale::German, QLocale::Germany));
    CalendarItem calendar;
    EXPECT_EQ(calendar.dayNames().front(), QLocale().dayName(1, QLocale::NarrowFormat));
    EXPECT_EQ(calendar.dayNames().back(), QLocale().dayName(7, QLocale::NarrowFormat));
}

TEST(CalendarItem, SelectingADateNotShownUpdatesOnlyTheOldCell)
{
    LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    CalendarItem calendar;
    calendar.layout().setMonthAndYear(Pellin::Month::April, 2025);
    CalendarDaysModel& days = calendar.daysModel();
    calendar.setSelectedDate(QDate(2025, 4, 10));
    ASSERT_EQ(days.selectedIndex(), 10);
    EXPECT_TRUE(days.index(10).data(CalendarDaysModel::IsSelectedRole).toBool());
    QSignalSpy changed(&days, &QAbstractItemModel::dataChanged);
    calendar.setSelectedDate(QDate(2025, 8, 1));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 10);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{CalendarDaysModel::IsSelectedRole});
    EXPECT_EQ(days.selectedIndex(), -1);
    calendar.setSelectedDate(QDate(2025, 4, 2));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex().row(), 2);
}

TEST(DateListModel, ListsTheDaysBeforeTheEndDate)
{
    LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    DateListModel list;
    EXPECT_EQ(list.rowCount(), 0);
    list.setDateRange(QDate(2025, 3, 1), QDate(2025, 3, 4));
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.index(0).data().toString(), QStringLiteral("1 March 2025"));
    EXPECT_EQ(list.index(2).data().toString(), QStringLiteral("3 March 2025"));
    EXPECT_EQ(list.index(2).data(DateListModel::DateRole).toDate(), QDate(2025, 3, 3));
    list.setDateRange(QDate(2025, 3, 4), QDate(2025, 3, 1));
    EXPECT_EQ(list.rowCount(), 0);
    list.setDateRange(QDate(1, 1, 1), QDate(9999, 1, 1));
    EXPECT_EQ(list.rowCount(), DateListModel::MaxRows);
    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
}

} // namespace CalendarTestFile
