/*
 * Tests the wrapper through which themes read and edit a scheduled event. A value written by a
 * theme is converted and passed to the setter of an underlying property interface; a signal of
 * that interface makes the wrapper emit its own signals with theme types. The first tests put a
 * recording fake under the wrapper, so conversions, ignored writes and signal order can be seen
 * one at a time. The last two use the real edit model with a loaded QML theme on top, where
 * bindings and scripts drive the same path.
 */
#include "scheduling/event/scheduling_enums.h"
#include "touch/event_details.h"
#include "touch/event_details_cache.h"
#include "touch/event_edit_model.h"
#include "touch/event_property_model_interface.h"
#include "touch/v1/qml_event_property_model.h"

#include "qml_test_engine.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTimeZone>

#include <boost/dynamic_bitset.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace QmlEventPropertyModelTestFile {

using namespace Touch;
using namespace std::chrono_literals;
using Touch::V1::QmlEventPropertyModel;
using Bits = boost::dynamic_bitset<>;
using Scheduling::DayFlag;
using Scheduling::DayFlags;
using Scheduling::WeekFlag;
using Scheduling::WeekFlags;

const QDate Day(2025, 3, 10);

// The form in which the wrapper hands a plain date to a theme.
QDateTime utcMidnight(const QDate& date)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

// Every listed bit must be below the given size. The size matters in comparisons too: bit sets of
// different length are unequal even if the same bits are set.
Bits bitsWith(std::size_t size, std::initializer_list<std::size_t> set)
{
    Bits bits(size);
    for (std::size_t bit : set)
        bits.set(bit);
    return bits;
}

// Holds the values as given and records every write; emits like an edit
// model, but only when asked to.
class FakeEventProperties : public EventPropertyModelInterface
{
public:
    const Scheduling::Extent& extent() const override { return m_extent; }
    // The comma operator stores the value first and logs the name second. The setters below follow
    // the same pattern.
    void setStartDate(const QDate& date) override { m_extent.setStartDate(date), wrote("startDate"); }
    QTime startTime() const override { return startTimeValue; }
    void setStartTime(const QTime& time) override { startTimeValue = time, wrote("startTime"); }
    Scheduling::TimeType startTimeType() const override { return timeType; }
    void setStartTimeType(Scheduling::TimeType type) override { timeType = type, wrote("startTimeType"); }
    QString startTimeTypeString() const override { return QStringLiteral("start type text"); }
    Scheduling::AstroType startAstroType() const override { return startAstro; }
    void setStartAstroType(Scheduling::AstroType type) override { startAstro = type, wrote("startAstro"); }
    QString startAstroString() const override { return QStringLiteral("start astro text"); }
    std::chrono::minutes startAstroOffset() const override { return startOffset; }
    void setStartAstroOffset(std::chrono::minutes offset) override { startOffset = offset, wrote("startOffset"); }
    Scheduling::EventEndType eventEndType() const override { return endType; }
    void setEventEndType(Scheduling::EventEndType type) override { endType = type, wrote("endType"); }
    QString eventEndTypeString() const override { return QStringLiteral("end type text"); }
    QDate endDate() const override { return endDateValue; }
    void setEndDate(const QDate& date) override { endDateValue = date, wrote("endDate"); }
    // Some properties have a fixed getter and a setter that only logs, so a write to them shows in
    // the log but not in a later read.
    QTime endTime() const override { return {}; }
    void setEndTime(const QTime&) override { wrote("endTime"); }
    Scheduling::AstroType endAstroType() const override { return endAstro; }
    void setEndAstroType(Scheduling::AstroType type) override { endAstro = type, wrote("endAstro"); }
    QString endAstroString() const override { return {}; }
    std::chrono::minutes endAstroOffset() const override { return 0min; }
    void setEndAstroOffset(std::chrono::minutes) override { wrote("endOffset"); }
    std::chrono::minutes endDuration() const override { return duration; }
    void setEndDuration(std::chrono::minutes value) override { duration = value, wrote("duration"); }
    Scheduling::RecurrenceType recurrenceType() const override { return recurrence; }
    void setRecurrenceType(Scheduling::RecurrenceType type) override { recurrence = type, wrote("recurrence"); }
    QString recurrenceTypeString() const override { return {}; }
    int recurrenceDailyFrequency() const override { return frequency; }
    void setRecurrenceDailyFrequency(int value) override { frequency = value, wrote("frequency"); }
    int recurrenceDayOfMonth() const override { return 1; }
    void setRecurrenceDayOfMonth(int) override { wrote("dayOfMonth"); }
    DayFlags recurrenceWeeklyDays() const override { return weeklyDays; }
    void setRecurrenceWeeklyDays(DayFlags days) override { weeklyDays = days, wrote("weeklyDays"); }
    QString weeklyDaysString() const override { return weeklyDaysText; }
    DayFlags recurrenceMonthlyOnWeekDays() const override { return monthlyDays; }
    void setRecurrenceMonthlyOnWeekDays(DayFlags days) override { monthlyDays = days, wrote("monthlyDays"); }
    QString monthlyWeeklyDaysString() const override { return {}; }
    WeekFlags recurrenceMonthlyOnWeeks() const override { return weeks; }
    void setRecurrenceMonthlyOnWeeks(WeekFlags value) override { weeks = value, wrote("weeks"); }
    QString monthlyWeeksString() const override { return {}; }
    Scheduling::RecurrenceEndType recurrenceEndType() const override { return recurrenceEnd; }
    void setRecurrenceEndType(Scheduling::RecurrenceEndType type) override { recurrenceEnd = type, wrote("end"); }
    QString recurrenceEndTypeString() const override { return {}; }
    QDate recurrenceEndDate() const override { return {}; }
    void setRecurrenceEndDate(const QDate&) override { wrote("endOfRecurrence"); }
    int recurrenceEndCount() const override { return count; }
    void setRecurrenceEndCount(int value) override { count = value, wrote("count"); }

    void wrote(const char* what) { writes.emplace_back(what); }

    // Names of the setters called, in call order. Tests clear it before a step that must not
    // write, because an unchanged value alone would not rule out a write of the same value.
    std::vector<std::string> writes;
    Scheduling::Extent m_extent;
    QTime startTimeValue;
    Scheduling::TimeType timeType = Scheduling::TimeType::Time;
    // Stands for a start given by the clock. Themes know no such value, so the wrapper has to
    // translate it when reading.
    Scheduling::AstroType startAstro = Scheduling::AstroType::None;
    Scheduling::AstroType endAstro = Scheduling::AstroType::Sunset;
    std::chrono::minutes startOffset{0};
    Scheduling::EventEndType endType = Scheduling::EventEndType::Duration;
    QDate endDateValue;
    std::chrono::minutes duration{0};
    Scheduling::RecurrenceType recurrence = Scheduling::RecurrenceType::Once;
    int frequency = 1;
    DayFlags weeklyDays;
    QString weeklyDaysText;
    DayFlags monthlyDays;
    WeekFlags weeks;
    Scheduling::RecurrenceEndType recurrenceEnd = Scheduling::RecurrenceEndType::Forever;
    int count = 0;
};

TEST(QmlEventPropertyModel, DurationsAsDaysHoursAndMinutes)
{
    FakeEventProperties fake;
    QmlEventPropertyModel model(&fake);
    // 1590 minutes are one day (1440) plus 150, hence 2 hours and 30 minutes. Division cuts
    // towards zero, so -90 gives -1 hour and -30 minutes, with no borrowed day.
    const struct
    {
        std::chrono::minutes minutes;
        QList<int> expected;
    } reads[] = {
        {1590min, {1, 2, 30}},
        {-90min, {0, -1, -30}},
        {0min, {0, 0, 0}},
        {1440min, {1, 0, 0}},
    };
    for (const auto& c : reads) {
        // The value changes under the wrapper without a signal, so a correct result also shows
        // that the getter reads through and keeps no copy.
        fake.duration = c.minutes;
        EXPECT_EQ(model.endDuration(), c.expected) << c.minutes.count();
    }
    fake.duration = 1590min;
    EXPECT_EQ(model.endDurationString(), QStringLiteral("1 DAYS 2 HOURS 30 MINS"));

    // The list is summed as days * 1440 + hours * 60 + minutes, without limits on the single
    // fields: 25 hours give 1500, and one day less one hour gives 1380. A list that does not have
    // exactly three entries counts as zero.
    const struct
    {
        QList<int> written;
        std::chrono::minutes expected;
    } writes[] = {
        {{0, 25, 0}, 1500min},
        {{5}, 0min},
        {{}, 0min},
        {{1, 2, 3, 4}, 0min},
        {{1, -1, 0}, 1380min},
        // Each field may be any int: no overflow on the way.
        {{std::numeric_limits<int>::max(), 0, 0}, std::chrono::minutes(qint64(std::numeric_limits<int>::max()) * 1440)},
    };
    for (const auto& c : writes) {
        // The cases build on each other. The first leaves 1500 in the fake, so the 0 expected for
        // {5} shows that a list of the wrong length is written as zero and not ignored.
        model.setEndDuration(c.written);
        EXPECT_EQ(fake.duration, c.expected) << c.written.size();
    }
}

TEST(QmlEventPropertyModel, EnumerationsAreConvertedBothWays)
{
    FakeEventProperties fake;
    QmlEventPropertyModel model(&fake);
    // A clock start has no sun event: it reads as sunrise.
    EXPECT_EQ(model.startAstro(), V1::AstroType::Sunrise);
    EXPECT_EQ(model.endAstro(), V1::AstroType::Sunset);
    EXPECT_EQ(model.startTimeType(), V1::TimeType::Time);
    fake.endType = Scheduling::EventEndType::Auto;
    EXPECT_EQ(model.eventEndType(), V1::EventEndType::Invalid);
    fake.endType = Scheduling::EventEndType::Astronomical;
    EXPECT_EQ(model.eventEndType(), V1::EventEndType::AstronomicalEvent);

    // Invalid is not skipped on writing. It reaches the model as a duration, the fallback of the
    // conversion.
    model.setEventEndType(V1::EventEndType::Invalid);
    EXPECT_EQ(fake.endType, Scheduling::EventEndType::Duration);
    model.setEventEndType(V1::EventEndType::DateTime);
    EXPECT_EQ(fake.endType, Scheduling::EventEndType::DateTime);
    // 7 names no time type and is still written, as None. Sun events and recurrence ends behave
    // differently, see below.
    model.setStartTimeType(static_cast<V1::TimeType>(7));
    EXPECT_EQ(fake.timeType, Scheduling::TimeType::None);
    model.setRecurrenceType(static_cast<V1::RecurrenceType>(42));
    EXPECT_EQ(fake.recurrence, Scheduling::RecurrenceType::Once);
    model.setRecurrenceType(V1::RecurrenceType::YearlyOnWeekDaysOfMonths);
    EXPECT_EQ(fake.recurrence, Scheduling::RecurrenceType::YearlyByDay);

    // Values that name no sun event or no recurrence end are not written.
    fake.writes.clear();
    // 6 and 3 are the first numbers past the theme's sun events (0 to 5) and recurrence ends (0 to
    // 2); -1 covers the lower side.
    model.setStartAstro(static_cast<V1::AstroType>(6));
    model.setEndAstro(static_cast<V1::AstroType>(-1));
    model.setRecurrenceEndType(static_cast<V1::RecurrenceEndType>(3));
    EXPECT_TRUE(fake.writes.empty());
    model.setStartAstro(V1::AstroType::CivilDusk);
    EXPECT_EQ(fake.startAstro, Scheduling::AstroType::CivilDusk);
    model.setRecurrenceEndType(V1::RecurrenceEndType::Count);
    EXPECT_EQ(fake.recurrenceEnd, Scheduling::RecurrenceEndType::Count);
}

TEST(QmlEventPropertyModel, DayAndWeekBitSets)
{
    FakeEventProperties fake;
    QmlEventPropertyModel model(&fake);
    // Bit n stands for theme day n, so Monday is bit 1 and Sunday bit 7. The set has eight bits
    // although bit 0 is never a day.
    fake.weeklyDays = DayFlags(DayFlag::Monday) | DayFlag::Sunday;
    const auto read = model.weeklyDays().value<Bits>();
    EXPECT_EQ(read, bitsWith(8, {1, 7}));

    // Bits 0 and 9 are no days.
    model.setWeeklyDays(QVariant::fromValue(bitsWith(10, {0, 1, 9})));
    EXPECT_EQ(fake.weeklyDays, DayFlags(DayFlag::Monday));
    // A set shorter than eight bits is accepted, and the days beyond its end count as not
    // selected. Bits 2 and 3 are Tuesday and Wednesday.
    model.setMonthlyWeeklyDays(QVariant::fromValue(bitsWith(4, {2, 3})));
    EXPECT_EQ(fake.monthlyDays, DayFlags(DayFlag::Tuesday) | DayFlag::Wednesday);
    // Anything that is not a bit set writes no days.
    for (const QVariant& wrong : {QVariant(QStringLiteral("Mon")), QVariant(3), QVariant(), QVariant(QVariantList{1, 2})}) {
        // Friday is set again before each wrong value, so an ignored write would leave it behind
        // and fail the check.
        fake.weeklyDays = DayFlag::Friday;
        model.setWeeklyDays(wrong);
        EXPECT_TRUE(fake.weeklyDays.isEmpty()) << wrong.typeName();
    }

    fake.weeks = WeekFlags(WeekFlag::Second) | WeekFlag::Last;
    // Weeks need six bits: 1 to 5 for First to Last, with bit 0 unused.
    EXPECT_EQ(model.monthlyWeeksStatus().value<Bits>(), bitsWith(6, {2, 5}));
    // Of these bits only 1 and 4 name weeks. 0, 6 and 63 lie outside 1 to 5 and are dropped, also
    // in a set much longer than six bits.
    model.setMonthlyWeeksStatus(QVariant::fromValue(bitsWith(64, {0, 1, 4, 6, 63})));
    EXPECT_EQ(fake.weeks, WeekFlags(WeekFlag::First) | WeekFlag::Fourth);
    // An empty bit set still has the right type, so it clears the weeks. Only a value of another
    // type is ignored.
    model.setMonthlyWeeksStatus(QVariant::fromValue(Bits()));
    EXPECT_TRUE(fake.weeks.isEmpty());
    // A week set given something else keeps what it has.
    fake.weeks = WeekFlag::Third;
    fake.writes.clear();
    model.setMonthlyWeeksStatus(QVariant(QStringLiteral("First")));
    model.setMonthlyWeeksStatus(QVariant(5));
    EXPECT_EQ(fake.weeks, WeekFlags(WeekFlag::Third));
    EXPECT_TRUE(fake.writes.empty());
}

TEST(QmlEventPropertyModel, WritesRelayNothingThemselvesAndSignalsComeFromTheModel)
{
    FakeEventProperties fake;
    QmlEventPropertyModel model(&fake);
    QSignalSpy days(&model, &QmlEventPropertyModel::weeklyDaysChanged);
    QSignalSpy dayTexts(&model, &QmlEventPropertyModel::weeklyDaysStringChanged);
    // The write reaches the fake, which stays silent. A setter that emitted by itself would raise
    // the count here and would notify twice under a real edit model.
    model.setWeeklyDays(QVariant::fromValue(bitsWith(8, {3})));
    EXPECT_EQ(days.count(), 0);

    fake.weeklyDaysText = QStringLiteral("Wednesday");
    // Both handlers append to one list, since two separate spies could not show which signal came
    // first.
    std::vector<std::string> seen;
    QObject::connect(&model, &QmlEventPropertyModel::weeklyDaysChanged, &model,
                     [&seen](const QVariant& value) { seen.push_back("days " + std::to_string(value.value<Bits>().count())); });
    QObject::connect(&model, &QmlEventPropertyModel::weeklyDaysStringChanged, &model,
                     [&seen](const QString& text) { seen.push_back("text " + text.toStdString()); });
    // One signal of the interface becomes two of the wrapper, the day set before its text. The
    // count is 1 because Wednesday was written above.
    emit fake.propertySignals().recurrenceWeeklyDaysChanged(fake.weeklyDays.toInt());
    EXPECT_EQ(seen, (std::vector<std::string>{"days 1", "text Wednesday"}));

    QSignalSpy durations(&model, &QmlEventPropertyModel::endDurationChanged);
    QSignalSpy durationTexts(&model, &QmlEventPropertyModel::endDurationStringChanged);
    fake.duration = 90min;
    emit fake.propertySignals().endDurationChanged(90);
    ASSERT_EQ(durations.count(), 1);
    EXPECT_EQ(durations.at(0).at(0).value<QList<int>>(), (QList<int>{0, 1, 30}));
    ASSERT_EQ(durationTexts.count(), 1);
    EXPECT_EQ(durationTexts.at(0).at(0).toString(), QStringLiteral("0 DAYS 1 HOURS 30 MINS"));

    QSignalSpy startAstro(&model, &QmlEventPropertyModel::startAstroTypeChanged);
    QSignalSpy startAstroText(&model, &QmlEventPropertyModel::startAstroStringChanged);
    // The signal carries None, yet the theme must receive Sunrise, the same value the getter
    // gives. The text comes from the interface unchanged.
    emit fake.propertySignals().startAstroTypeChanged(static_cast<int>(Scheduling::AstroType::None));
    ASSERT_EQ(startAstro.count(), 1);
    EXPECT_EQ(startAstro.at(0).at(0).value<V1::AstroType>(), V1::AstroType::Sunrise);
    EXPECT_EQ(startAstroText.at(0).at(0).toString(), QStringLiteral("start astro text"));

    QSignalSpy startDates(&model, &QmlEventPropertyModel::startDateChanged);
    // The fake's extent was never given this date, so the wrapper has to take it from the signal's
    // argument and turn it into UTC midnight.
    emit fake.propertySignals().startDateChanged(Day);
    EXPECT_EQ(startDates.at(0).at(0).toDateTime(), utcMidnight(Day));
}

TEST(QmlEventPropertyModel, DatesAndCountsFromATheme)
{
    FakeEventProperties fake;
    QmlEventPropertyModel model(&fake);
    // 00:30 at one hour ahead of UTC is 23:30 UTC on the day before, so the 9th is stored and read
    // back as midnight of the 9th.
    model.setStartDate(QDateTime(Day, QTime(0, 30), Qt::OffsetFromUTC, 3600));
    EXPECT_EQ(fake.extent().getStartDate(), Day.addDays(-1));
    EXPECT_EQ(model.startDate(), utcMidnight(Day.addDays(-1)));
    fake.writes.clear();
    // Invalid dates and times are dropped before they reach the interface, so a theme cannot erase
    // a date this way.
    model.setStartDate(QDateTime());
    model.setEndDate(QDateTime());
    model.setStartTime(QTime());
    EXPECT_TRUE(fake.writes.empty());
    // Themes write unsigned numbers, the interface takes int. Anything above 2147483647 is held at
    // that limit; a plain cast of 3000000000 would give a negative frequency.
    model.setRecurrenceEndCount(std::numeric_limits<uint>::max());
    EXPECT_EQ(fake.count, std::numeric_limits<int>::max());
    model.setRecurrenceDailyFrequency(3000000000u);
    EXPECT_EQ(fake.frequency, std::numeric_limits<int>::max());
    // In the other direction a negative count reads as 0. Converted directly, -4 would show up as
    // 4294967292.
    fake.count = -4;
    EXPECT_EQ(model.recurrenceEndCount(), 0u);

    // Without an interface the wrapper must still be usable: writes do nothing and reads give
    // neutral values. The day set keeps its eight bits, so a theme may index days 1 to 7 as usual.
    QmlEventPropertyModel empty(nullptr);
    empty.setStartDate(utcMidnight(Day));
    empty.setWeeklyDays(QVariant::fromValue(bitsWith(8, {1})));
    EXPECT_EQ(empty.endDuration(), (QList<int>{0, 0, 0}));
    EXPECT_EQ(empty.eventEndType(), V1::EventEndType::Invalid);
    EXPECT_EQ(empty.weeklyDays().value<Bits>().size(), 8u);
}

// The real edit model behind a theme.
class EditedEvent : public ::testing::Test
{
protected:
    EditedEvent()
        : wrapper(&model)
    {
        Scheduling::Extent extent;
        extent.setStartDate(Day);
        extent.setStartTime(QTime(9, 0));
        // The extent counts in seconds, while the wrapper and the edit model work in minutes.
        // These 2700 seconds are read as 45 minutes.
        extent.setDuration(45 * 60);
        EventSeriesDetails series;
        series.eventId = 7;
        series.extent = extent;
        // Only Friday is set at first, so adding Monday later is a real change that makes the
        // model signal.
        series.series.rule = Scheduling::RecurrenceRule::weekly(Scheduling::DayFlag::Friday);
        cache.addSeries(series);
        // The series must be in the cache before this, since editing starts from the entry looked
        // up by id 7.
        model.startEdit(cache.lookupSeries(7));
        // Has to be done before a test loads its theme, whose bindings look the name up while they
        // are created.
        engine.rootContext()->setContextProperty(QStringLiteral("eventEditProperties"), &wrapper);
    }

    // Members are destroyed in reverse order: the engine goes first, then the wrapper its context
    // refers to, then the model under the wrapper. Reordering them would leave pointers to
    // destroyed objects during teardown.
    EventDetailsCache cache;
    EventEditModel model;
    QmlEventPropertyModel wrapper;
    TestSupport::QmlTestEngine engine;
};

TEST_F(EditedEvent, AThemeReadsAndEditsTheEvent)
{
    std::unique_ptr<QObject> root = engine.load(QStringLiteral("EventEditorTheme"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->property("duration").value<QList<int>>(), (QList<int>{0, 0, 45}));
    EXPECT_EQ(root->property("durationText").toString(), QStringLiteral("0 DAYS 0 HOURS 45 MINS"));
    EXPECT_EQ(root->property("astro").toInt(), static_cast<int>(V1::AstroType::Sunrise));
    EXPECT_EQ(root->property("endType").toInt(), static_cast<int>(V1::EventEndType::Duration));

    QMetaObject::invokeMethod(root.get(), "lengthen");
    // 1500 minutes are 1440 plus 60, so the text must become one day and one hour. It is read from
    // the theme, which shows that the change came back through the signals.
    EXPECT_EQ(model.endDuration(), 1500min);
    EXPECT_EQ(root->property("durationText").toString(), QStringLiteral("1 DAYS 1 HOURS 0 MINS"));

    // Set on the model directly and not through the wrapper, so the theme can learn of it only by
    // signals. It notes them in signalOrder, the day set again before the text.
    model.setRecurrenceWeeklyDays(DayFlags(DayFlag::Monday) | DayFlag::Friday);
    EXPECT_EQ(root->property("signalOrder").toStringList(), (QStringList{"days", "text"}));
    EXPECT_EQ(root->property("days").toString(), model.weeklyDaysString());

    // A bit set read from the model can be written back.
    model.setRecurrenceType(Scheduling::RecurrenceType::MonthlyByDay);
    QMetaObject::invokeMethod(root.get(), "copyWeeklyDays");
    EXPECT_EQ(model.recurrenceMonthlyOnWeekDays(), DayFlags());
}

TEST_F(EditedEvent, WrongTypesFromAThemeChangeNothingAndNeverCrash)
{
    // The state is noted before the theme is loaded, so a change made while loading would be
    // caught as well as one made by the script.
    const Scheduling::Extent before = model.extent();
    const Scheduling::RecurrenceEndType endTypeBefore = model.recurrenceEndType();
    const QDate endOfRecurrenceBefore = model.recurrenceEndDate();
    const Scheduling::WeekFlags weeksBefore = model.recurrenceMonthlyOnWeeks();
    std::unique_ptr<QObject> root = engine.load(QStringLiteral("EventEditorNonsenseTheme"));
    ASSERT_TRUE(root);
    QMetaObject::invokeMethod(root.get(), "writeNonsense");
    // The theme sets this property itself, so it tells that the script got that far and was not
    // cut short by an exception.
    EXPECT_TRUE(root->property("survived").toBool());
    EXPECT_EQ(model.extent().getStartDate(), before.getStartDate());
    EXPECT_EQ(model.recurrenceEndType(), endTypeBefore);
    EXPECT_EQ(model.recurrenceEndDate(), endOfRecurrenceBefore);
    EXPECT_EQ(model.recurrenceMonthlyOnWeeks(), weeksBefore);
    // The start sun event is held to a range and not to its earlier value: it may be at most None,
    // the upper bound accepted here.
    EXPECT_LE(static_cast<int>(model.startAstroType()), static_cast<int>(Scheduling::AstroType::None));
}

} // namespace QmlEventPropertyModelTestFile
