#include "schedule_views/test_views.h"

#include "scheduling/views/view_transform.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"

#include "scheduling/scoped_default_locale.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <deque>

using Scheduling::EventInstance;
using Scheduling::Views::Item;
using ViewsTest::GridView;

namespace GridViewTestFile {

struct Expected
{
    QPoint start;
    int length;
    int kind;

    bool operator==(const Expected&) const = default;
};

void PrintTo(const Expected& e, std::ostream* os)
{
    *os << "(" << e.start.x() << ", " << e.start.y() << ") length " << e.length << " kind " << e.kind;
}

std::vector<Expected> itemsOf(const std::vector<std::unique_ptr<Item>>& items)
{
    std::vector<Expected> result;
    for (const auto& item : items)
        result.push_back({item->start, item->length, item->segmentKind});
    return result;
}

// A month page of March 2026: weeks from Monday 23 February to Sunday 5 April.
std::unique_ptr<GridView> monthView()
{
    auto view = std::make_unique<GridView>();
    view->useMonthLayout();
    view->setDate(QDate(2026, 3, 10));
    return view;
}

EventInstance allDay(const QDate& from, int days)
{
    return EventInstance(QDateTime(from, QTime(0, 0), Qt::UTC), std::int64_t(days) * 86400, 1, QDate());
}

TEST(GridView, AMonthPageHasTheRowsOfItsWeeks)
{
    const std::unique_ptr<GridView> view = monthView();
    EXPECT_EQ(view->firstDate(), QDate(2026, 2, 23));
    EXPECT_EQ(view->lastDate(), QDate(2026, 4, 5));
    EXPECT_EQ(view->gridSize(), QSize(7, 6)) << "42 days in 7 columns";
    EXPECT_EQ(view->lineCount(), 6);

    view->setDate(QDate(2021, 2, 10)); // February 2021 fits four weeks
    EXPECT_EQ(view->gridSize(), QSize(7, 4));
}

TEST(GridView, OccurrencesBecomeOneItemPerWeekRow)
{
    GridView view;
    view.setDateMapper(std::make_unique<Scheduling::WeekAlignedMonthDateMapper>());
    view.setGridSize(QSize(7, 5));
    view.setDate(QDate(2026, 6, 10)); // June 2026: 1 June is a Monday, five weeks
    ASSERT_EQ(view.firstDate(), QDate(2026, 6, 1));
    ASSERT_EQ(view.gridSize(), QSize(7, 5));
    struct Case
    {
        const char* name;
        EventInstance occurrence;
        std::vector<Expected> items;
    };
    const std::vector<Case> cases{
        {"Thursday to Tuesday", allDay(QDate(2026, 6, 4), 6), {{QPoint(3, 0), 4, 2}, {QPoint(0, 1), 2, 4}}},
        {"a whole week", allDay(QDate(2026, 6, 1), 7), {{QPoint(0, 0), 7, 1}}},
        {"a week from Tuesday", allDay(QDate(2026, 6, 2), 7), {{QPoint(1, 0), 6, 2}, {QPoint(0, 1), 1, 4}}},
        {"an afternoon", EventInstance(QDateTime(QDate(2026, 6, 17), QTime(14, 0), Qt::UTC), 3600, 1, QDate()),
         {{QPoint(2, 2), 1, 0}}},
        {"from May", allDay(QDate(2026, 5, 29), 5), {{QPoint(0, 0), 2, 0}}},
        {"three rows", allDay(QDate(2026, 6, 6), 10),
         {{QPoint(5, 0), 2, 2}, {QPoint(0, 1), 7, 3}, {QPoint(0, 2), 1, 4}}},
        {"into July, one item", allDay(QDate(2026, 7, 4), 3), {{QPoint(5, 4), 2, 0}}},
        {"before the page", allDay(QDate(2026, 5, 1), 3), {}},
        {"after the page", allDay(QDate(2026, 7, 10), 3), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemsOf(view.createItems(c.occurrence)), c.items) << c.name;
}

TEST(GridView, CellsAndDateTimes)
{
    const std::unique_ptr<GridView> view = monthView();
    const QDateTime day3(QDate(2026, 2, 25), QTime(10, 0), Qt::UTC);
    EXPECT_EQ(view->toCell(day3, true), QPoint(3, 0)) << "the day after the last touched one";
    EXPECT_EQ(view->toCell(QDateTime(QDate(2026, 2, 25), QTime(0, 0), Qt::UTC), true), QPoint(2, 0));
    EXPECT_EQ(view->toCell(day3, false), QPoint(2, 0));
    EXPECT_EQ(view->toCell(QDateTime(QDate(2026, 3, 10), QTime(8, 0), Qt::UTC), false), QPoint(1, 2));
    EXPECT_EQ(view->toDateTime(QPoint(1, 2)), QDateTime(QDate(2026, 3, 10), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(view->toDateTime(QPoint(7, 0)), QDateTime(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC));
    EXPECT_FALSE(view->toDateTime(QPoint(8, 0)).isValid());
    EXPECT_FALSE(view->toDateTime(QPoint(-1, 0)).isValid());
    EXPECT_EQ(view->cellOfIndex(-1), QPoint(6, -1));
    EXPECT_EQ(view->cellOfIndex(15), QPoint(1, 2));

    const std::vector<Scheduling::ViewLabel> labels = view->dayLabels(Qt::AlignLeft | Qt::AlignTop);
    ASSERT_EQ(labels.size(), 42u);
    EXPECT_EQ(labels[0].text.text(), "23");
    EXPECT_EQ(labels[6].cell, QPoint(6, 0));
    EXPECT_EQ(labels[7].text.text(), "2");
    EXPECT_EQ(labels[7].cell, QPoint(0, 1));
    EXPECT_EQ(labels[7].alignment, 33);
}

// The schedule's month grid numbers its days as the locale writes numbers:
// ۲۳ in Persian, ٢٣ in Egyptian Arabic, 23 in the European locales.
TEST(GridView, DayNumbersAreWrittenInTheLocalesDigits)
{
    for (const char* name : {"en_GB", "de_DE", "fr_FR", "fa_IR", "ar_EG"}) {
        SCOPED_TRACE(name);
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        const std::unique_ptr<GridView> view = monthView();
        const std::vector<Scheduling::ViewLabel> labels = view->dayLabels(Qt::AlignLeft | Qt::AlignTop);
        // Five or six weeks, as the locale's first day of the week falls.
        ASSERT_GE(labels.size(), 35u);
        const QLocale here;
        QStringList days;
        for (int day = 1; day <= 31; ++day)
            days << here.toString(day);
        for (const Scheduling::ViewLabel& label : labels)
            EXPECT_TRUE(days.contains(label.text.text())) << label.text.text().toStdString();
    }
}

TEST(GridView, GridSizesCountFromOne)
{
    GridView view;
    EXPECT_EQ(view.gridSize(), QSize(1, 1));
    view.setGridSize(QSize(0, -4));
    EXPECT_EQ(view.gridSize(), QSize(1, 1));
    view.setColumnCount(7);
    view.setRowCount(0);
    EXPECT_EQ(view.gridSize(), QSize(7, 1));
    EXPECT_EQ(view.itemLayout().lineCount, 1);
}

TEST(GridView, OverflowMarkersCoverRunsOfHiddenCells)
{
    GridView view;
    view.setDateMapper(std::make_unique<Scheduling::WeekAlignedMonthDateMapper>());
    view.setGridSize(QSize(7, 5));
    view.setDate(QDate(2026, 6, 10));
    view.resize(700, 500);
    view.setMargins(0, 0, 0, 0);
    view.setItemThickness(60);
    view.show();
    ASSERT_EQ(view.viewTransform().laneLimit(), 1);
    // Days 2 to 5 in slot 0, days 2-3 and day 5 each in slot 1 of one region.
    std::deque<EventInstance> list;
    const QDate first = view.firstDate();
    ASSERT_TRUE(first.isValid());
    list.push_back(allDay(first.addDays(2), 4));
    list.push_back(allDay(first.addDays(2), 2));
    list.push_back(allDay(first.addDays(5), 1));
    for (const EventInstance& entry : list)
        view.addOccurrence(entry);
    view.finishOccurrences();
    const std::vector<Scheduling::CellMarker> markers = view.overflowMarkers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].firstCell, QPoint(2, 0));
    EXPECT_EQ(markers[0].lastCell, QPoint(3, 0));
    EXPECT_EQ(markers[1].firstCell, QPoint(5, 0));
    EXPECT_EQ(markers[1].lastCell, QPoint(5, 0));
}

} // namespace GridViewTestFile
