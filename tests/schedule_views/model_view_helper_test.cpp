#include "schedule_views/model_view_helper.h"
#include "schedule_views/test_views.h"

#include "archive/binary_stream.h"
#include "model/core/scheduling_event.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/views/abstract_model.h"
#include "scheduling/views/full_week_date_mapper.h"

#include <QBuffer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Scheduling::AbstractModel;
using Scheduling::EventInstance;
using Scheduling::ModelViewHelper;
using ViewsTest::ColumnView;
using ViewsTest::GridView;

namespace ModelViewHelperTestFile {

// An event as the project database stores it, read back from its bytes.
std::unique_ptr<Vesko::SchedulingEvent> archived(const Vesko::SchedulingEvent& event)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Archive::BinaryOutStream out;
        out.setDevice(&buffer);
        event.save(out);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    in.version = Archive::CurrentArchiveVersion;
    auto loaded = std::make_unique<Vesko::SchedulingEvent>();
    loaded->load(in);
    EXPECT_FALSE(in.hasFailed());
    return loaded;
}

// Daily at 18:00 for an hour from 1 February 2026, and every Tuesday from
// 22:00 for four hours.
std::vector<std::unique_ptr<Vesko::SchedulingEvent>> projectEvents()
{
    std::vector<std::unique_ptr<Vesko::SchedulingEvent>> events;
    Vesko::SchedulingEvent daily;
    Scheduling::Extent first;
    first.setStartDate(QDate(2026, 2, 1));
    first.setStartTime(QTime(18, 0));
    first.setDuration(3600);
    daily.setFirstExtent(first);
    daily.setRule(Scheduling::RecurrenceRule::daily(1));
    events.push_back(archived(daily));

    Vesko::SchedulingEvent tuesdays;
    first.setStartDate(QDate(2026, 2, 3));
    first.setStartTime(QTime(22, 0));
    first.setDuration(4 * 3600);
    tuesdays.setFirstExtent(first);
    tuesdays.setRule(Scheduling::RecurrenceRule::weekly(Scheduling::DayFlags(Scheduling::DayFlag::Tuesday)));
    events.push_back(archived(tuesdays));
    return events;
}

// A schedule model over archived events, as the project's models fill
// themselves: expand each series over the window, then announce it.
class ArchivedEventsModel : public AbstractModel
{
public:
    ArchivedEventsModel() : events(projectEvents()) {}

    std::vector<std::unique_ptr<Vesko::SchedulingEvent>> events;
    AstronomicalEventCalculator calculator;
    std::vector<std::pair<QDate, QDate>> populated;

protected:
    void populate(const QDate& from, const QDate& to) override
    {
        populated.emplace_back(from, to);
        for (std::size_t i = 0; i < events.size(); ++i)
            insertSeriesOccurrences(*events[i], std::uint32_t(i + 1), calculator, from, to);
        emit scheduleChanged();
    }
};

class Helper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        week->setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
        month->useMonthLayout();
        for (Scheduling::AbstractView* view : {static_cast<Scheduling::AbstractView*>(week.get()),
                                               static_cast<Scheduling::AbstractView*>(month.get())}) {
            view->resize(700, 500);
            helper.addView(view);
        }
        week->show();
        month->show();
    }

    std::pair<QDateTime, QDateTime> window() const { return model.getWindow(); }

    ArchivedEventsModel model;
    ModelViewHelper helper{&model};
    std::unique_ptr<ColumnView> week = std::make_unique<ColumnView>();
    std::unique_ptr<GridView> month = std::make_unique<GridView>();
};

QDateTime utc(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC);
}

TEST_F(Helper, TheWindowIsTheUnionOfTheVisibleViews)
{
    helper.setDate(QDate(2026, 3, 2));
    EXPECT_EQ(week->firstDate(), QDate(2026, 3, 2));
    EXPECT_EQ(month->firstDate(), QDate(2026, 2, 23));
    EXPECT_EQ(window(), std::make_pair(utc(2026, 2, 23), utc(2026, 4, 6)));
    EXPECT_EQ(model.populated.back(), std::make_pair(QDate(2026, 2, 23), QDate(2026, 4, 6)));
    // 42 daily occurrences and 6 Tuesdays; the Tuesday of 31 March runs into April.
    EXPECT_EQ(model.getOccurrenceCount(), 48u);
    EXPECT_EQ(week->items().size(), 7u + 2u);
    EXPECT_EQ(month->items().size(), 42u + 6u);

    month->hide();
    helper.setDate(QDate(2026, 3, 4));
    EXPECT_EQ(window(), std::make_pair(utc(2026, 3, 2), utc(2026, 3, 9)));
    EXPECT_TRUE(month->isEmpty()) << "hidden, and its occurrences are gone";

    const std::size_t fills = model.populated.size();
    month->show();
    EXPECT_EQ(model.populated.size(), fills + 1);
    EXPECT_EQ(window(), std::make_pair(utc(2026, 2, 23), utc(2026, 4, 6)));
    EXPECT_EQ(month->items().size(), 48u);
    EXPECT_EQ(week->items().size(), 9u);
}

TEST_F(Helper, TheCurrentDateAgainDoesNothing)
{
    helper.setDate(QDate(2026, 3, 2));
    const std::size_t fills = model.populated.size();
    helper.setDate(QDate(2026, 3, 2));
    helper.showDate(QDate(2026, 3, 2));
    EXPECT_EQ(model.populated.size(), fills);

    helper.showDate(QDate(2026, 4, 1));
    EXPECT_EQ(month->firstDate(), QDate(2026, 3, 30)) << "the month page turns to April";
    EXPECT_EQ(model.populated.size(), fills + 1);
}

TEST_F(Helper, AWindowOverTheHiddenViewsKeepsTheOccurrencesAcrossSwitches)
{
    helper.setWindowSpansHiddenViews(true);
    helper.setDate(QDate(2026, 3, 2));
    const std::size_t fills = model.populated.size();
    const std::size_t weekItems = week->items().size();
    month->hide();
    helper.setDate(QDate(2026, 3, 9));
    EXPECT_EQ(model.populated.size(), fills) << "the month's window holds the next week";
    EXPECT_EQ(week->firstDate(), QDate(2026, 3, 9));
    EXPECT_EQ(week->items().size(), weekItems);
    ASSERT_FALSE(month->isEmpty());
    const Scheduling::Views::Item* kept = month->items().front().get();
    month->show();
    EXPECT_EQ(model.populated.size(), fills);
    EXPECT_EQ(month->items().front().get(), kept) << "the same dates and occurrences: not filled again";
    EXPECT_EQ(month->items().size(), 48u);

    model.refresh();
    EXPECT_EQ(month->items().size(), 48u) << "filled again from the refreshed model";
    EXPECT_EQ(week->items().size(), weekItems);
}

TEST_F(Helper, HiddenViewsLetGoOfARefreshedModel)
{
    helper.setDate(QDate(2026, 3, 2));
    ASSERT_FALSE(week->isEmpty());
    week->hide();
    model.refresh();
    EXPECT_TRUE(week->isEmpty()) << "no item may point into the emptied set";
    EXPECT_EQ(month->items().size(), 48u);
}

TEST_F(Helper, ADestroyedViewDropsOut)
{
    helper.setDate(QDate(2026, 3, 2));
    week.reset();
    helper.setDate(QDate(2026, 3, 20));
    EXPECT_EQ(window(), std::make_pair(utc(2026, 2, 23), utc(2026, 4, 6)));
    model.refresh();
    EXPECT_EQ(helper.selectedOccurrences().size(), 0u);
}

TEST_F(Helper, SelectionsAreCarriedQuietly)
{
    helper.setDate(QDate(2026, 3, 2));
    QSignalSpy weekSignals(week.get(), &Scheduling::AbstractView::selectionChanged);
    QSignalSpy monthSignals(month.get(), &Scheduling::AbstractView::selectionChanged);
    helper.selectOccurrence(2, QDate(2026, 3, 3));
    const std::set<const EventInstance*> selected = helper.selectedOccurrences();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ((*selected.begin())->start, QDateTime(QDate(2026, 3, 3), QTime(22, 0), Qt::UTC));
    EXPECT_EQ(week->selectedOccurrences(), selected);
    EXPECT_EQ(month->selectedOccurrences(), selected);

    helper.selectOccurrence(2, QDate(2026, 3, 4)); // not a Tuesday
    EXPECT_EQ(helper.selectedOccurrences(), selected);

    helper.selectEvent(1);
    EXPECT_EQ(helper.selectedOccurrences().size(), 42u);
    EXPECT_EQ(week->selectedOccurrences().size(), 7u);
    helper.selectEvent(99);
    EXPECT_TRUE(helper.selectedOccurrences().empty());
    EXPECT_EQ(weekSignals.count(), 0);
    EXPECT_EQ(monthSignals.count(), 0);
    week->setSelection({});
    EXPECT_EQ(weekSignals.count(), 1) << "the view's own selection changes are announced";
}

TEST_F(Helper, WithoutAModelNothingReachesTheViews)
{
    helper.setModel(nullptr);
    helper.setDate(QDate(2026, 3, 2));
    EXPECT_TRUE(week->isEmpty());
    EXPECT_FALSE(model.hasValidWindow());

    helper.setModel(&model);
    EXPECT_FALSE(model.hasValidWindow()) << "the window waits for the next date change";
    helper.setDate(QDate(2026, 3, 9));
    EXPECT_TRUE(model.hasValidWindow());
    EXPECT_FALSE(week->isEmpty());
}

} // namespace ModelViewHelperTestFile
