/*
 * Checks the four rows of text that describe an event: task, start, end and recurrence. A small
 * subclass feeds the model from public fields, so a test sets a field and reads the row back,
 * either through data() as a view would or from the text methods directly. The date and time
 * formats and the English translation are fixed before each test, and changes of format are
 * followed through the dataChanged signal.
 */
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_rule.h"
#include "scheduling/views/event_summary_model.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

#include <vector>

namespace EventSummaryModelTestFile {

using namespace Scheduling;

// The getters return references to the public fields, so an assignment in a test shows at the next
// read. Such an assignment sends no signal; dataChanged is tested through the format setters.
class Summary : public EventSummaryModel
{
public:
    Extent timing;
    RecurrenceRule rule;
    RecurrenceEnd end;
    // With false here the model has no event: its rows give no data and a new format is not
    // announced.
    bool present = true;

protected:
    const Extent& extent() const override { return timing; }
    const RecurrenceRule& recurrenceRule() const override { return rule; }
    const RecurrenceEnd& recurrenceEnd() const override { return end; }
    QString taskText() const override { return QStringLiteral("Activate Evening"); }
    QString autoEndText() const override { return QStringLiteral("When the next event starts"); }
    bool hasEvent() const override { return present; }
};

// The shipped English plural forms are installed for the suite.
class EventSummaryModelTest : public ::testing::Test
{
protected:
    // Without the translation the expected plurals, such as "1 hour" against "2 days", could not
    // be relied on, so a failed load ends the test here.
    void SetUp() override
    {
        ASSERT_TRUE(loadSchedulingTranslation(translator, QLocale(QLocale::English)));
        QCoreApplication::installTranslator(&translator);
        model.setDateFormat(QStringLiteral("yyyy-MM-dd"));
        model.setTimeFormat(QStringLiteral("HH:mm"));
    }
    // An installed translator serves the whole application, so it is taken out again before the
    // next test installs its own.
    void TearDown() override { QCoreApplication::removeTranslator(&translator); }

    QString value(EventSummaryProperty row) const
    {
        return model.data(model.index(int(row)), EventSummaryModel::ValueRole).toString();
    }

    QTranslator translator;
    Summary model;
};

TEST_F(EventSummaryModelTest, Durations)
{
    // 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit. Units that come to zero are left
    // out, and the last two are joined by "and".
    EXPECT_EQ(model.durationText(90061), "After 1 day, 1 hour, 1 minute and 1 second");
    EXPECT_EQ(model.durationText(3600), "After 1 hour");
    EXPECT_EQ(model.durationText(2 * 86400 + 7200), "After 2 days and 2 hours");
    EXPECT_EQ(model.durationText(0), "After ");
}

TEST_F(EventSummaryModelTest, StartTexts)
{
    // Sun offsets are cut to whole minutes towards zero: 30 and -59 seconds read as no offset, -90
    // seconds as one minute before.
    EXPECT_EQ(model.astroText(QDate(), {AstroType::Sunset, 30}), "At sunset");
    EXPECT_EQ(model.astroText(QDate(2021, 6, 1), {AstroType::Sunset, 30}), "2021-06-01 at sunset");
    EXPECT_EQ(model.astroText(QDate(), {AstroType::Sunrise, -90}), "1 minute before sunrise");
    EXPECT_EQ(model.astroText(QDate(), {AstroType::Sunrise, -59}), "At sunrise");
    EXPECT_EQ(model.astroText(QDate(2021, 6, 1), {AstroType::CivilDusk, 600}), "2021-06-01, 10 minutes after civil dusk");
    // A null date or a null time drops its part along with the joining "at".
    EXPECT_EQ(model.dateTimeText(QDate(), QTime(7, 5)), "07:05");
    EXPECT_EQ(model.dateTimeText(QDate(2021, 6, 1), QTime()), "2021-06-01");
    EXPECT_EQ(model.dateTimeText(QDate(2021, 6, 1), QTime(7, 5)), "2021-06-01 at 07:05");
    EXPECT_EQ(model.activationText(QString(), QStringLiteral("Lobby")), "Data unavailable");
    EXPECT_EQ(model.activationText(QStringLiteral("Evening"), QStringLiteral("Lobby")), "Activate Evening in Lobby");
}

TEST_F(EventSummaryModelTest, RecurrenceTexts)
{
    // The flags are given out of order, yet the text names the days from Monday on. The expected
    // names come from QLocale, where day 1 is Monday, so the test holds in other default locales.
    model.rule = RecurrenceRule::weekly(DayFlags(DayFlag::Friday) | DayFlag::Monday | DayFlag::Wednesday);
    model.end.setEndDate(QDate(2021, 12, 31));
    const QString days = QLocale().dayName(1) + ", " + QLocale().dayName(3) + " and " + QLocale().dayName(5);
    EXPECT_EQ(value(EventSummaryProperty::Recurrence), "Every " + days + " until 2021-12-31");

    model.rule = RecurrenceRule::daily(3);
    model.end.setCount(1);
    EXPECT_EQ(model.recurrenceText(), "Every 3 days, stopping after 1 recurrence");
    model.end.setForever();
    EXPECT_EQ(model.recurrenceText(), "Every 3 days");
    // A rule with an interval of zero has no text at all, unlike the default rule at the end,
    // which says "No recurrence".
    model.rule.setInterval(0);
    EXPECT_EQ(model.recurrenceText(), "");
    model.rule = RecurrenceRule::monthlyByDate(15);
    EXPECT_EQ(model.recurrenceText(), "On day 15 of every month");
    model.rule = RecurrenceRule::monthlyByDay(WeekFlags(WeekFlag::First) | WeekFlag::Last, DayFlags(DayFlag::Sunday));
    model.end.setCount(4);
    EXPECT_EQ(model.recurrenceText(),
              "On the First and Last " + QLocale().dayName(7) + " of every month, stopping after 4 recurrences");
    model.rule = RecurrenceRule::yearlyByDate(MonthFlags(MonthFlag::May), 3);
    EXPECT_EQ(model.recurrenceText(), "");
    model.rule = RecurrenceRule();
    EXPECT_EQ(model.recurrenceText(), "No recurrence");
}

TEST_F(EventSummaryModelTest, RowsRolesAndChanges)
{
    model.timing.setStartDate(QDate(2021, 6, 1));
    model.timing.setStartTime(QTime(18, 0));
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(0)).toString(), "Task: Activate Evening");
    EXPECT_EQ(value(EventSummaryProperty::Start), "2021-06-01 at 18:00");
    EXPECT_EQ(value(EventSummaryProperty::End), "When the next event starts");
    // Until a duration is set, the End row shows the subclass's automatic text; 5400 seconds then
    // read as 1 hour and 30 minutes.
    model.timing.setDuration(5400);
    EXPECT_EQ(value(EventSummaryProperty::End), "After 1 hour and 30 minutes");
    EXPECT_EQ(model.data(model.index(2), EventSummaryModel::PropertyRole).value<EventSummaryProperty>(),
              EventSummaryProperty::End);
    EXPECT_EQ(model.data(model.index(3), EventSummaryModel::NameRole).toString(), "Recurrence");
    EXPECT_FALSE(model.data(model.index(1), 259).isValid());
    EXPECT_FALSE(model.data(model.index(4), EventSummaryModel::ValueRole).isValid());
    // A value outside the enumeration gives an empty name.
    EXPECT_EQ(eventSummaryPropertyName(EventSummaryProperty(7)), "");

    std::vector<std::pair<int, int>> changed;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                     [&](const QModelIndex& from, const QModelIndex& to) { changed.emplace_back(from.row(), to.row()); });
    // Setting the format already in use announces nothing, so views are not refreshed in vain.
    model.setTimeFormat(QStringLiteral("HH:mm"));
    EXPECT_EQ(int(changed.size()), 0);
    model.setTimeFormat(QStringLiteral("H:mm"));
    ASSERT_EQ(int(changed.size()), 1);
    // A time format touches the Start and End rows, 1 and 2, reported as one range in one signal.
    EXPECT_EQ(changed[0].first, 1);
    EXPECT_EQ(changed[0].second, 2);
    model.end.setEndDate(QDate(2022, 1, 1));
    model.setDateFormat(QStringLiteral("dd.MM.yyyy"));
    ASSERT_EQ(int(changed.size()), 2);
    // With an until date in the recurrence text, a new date format reaches row 3 too.
    EXPECT_EQ(changed[1].second, 3);

    model.present = false;
    model.setTimeFormat(QStringLiteral("HH:mm"));
    EXPECT_EQ(int(changed.size()), 2);
    EXPECT_FALSE(model.data(model.index(0)).isValid());
}

} // namespace EventSummaryModelTestFile
