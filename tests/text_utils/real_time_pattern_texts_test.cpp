/*
 * Checks the wording of real-time trigger patterns. Each test starts from a mask that matches one
 * time on every day, changes single fields, and compares realTimeText with a short form or with
 * the mask's own describe(). Since the short dates follow the default QLocale, the fixture fixes
 * it before a test and puts it back afterwards.
 */
#include "text_utils/real_time_pattern_texts.h"

#include "model/core/date_time_mask.h"
#include "model/core/trigger_event_records.h"
#include "pellin_core/calendar.h"
#include "recording_translator.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

namespace RealTimePatternTextsTestFile {

// The locale of the short dates, restored afterwards.
class RealTimePatternTexts : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void TearDown() override { QLocale::setDefault(m_saved); }

    // Built before SetUp runs, so it holds the default locale from before the test; restoring it
    // also undoes a switch made inside a test.
    QLocale m_saved;
};

// Passing -1 leaves a field open, as the date here does: everyDayAt(-1, 15, 0) matches quarter
// past each hour.
DateTimeMask everyDayAt(int hour, int minute, int second)
{
    TriggerEvents::RealTimeEvent event;
    event.dateTimeMask.setDate(-1, -1, -1);
    event.dateTimeMask.setWeekday(DateTimeMask::AllWeekdays, true, true);
    event.dateTimeMask.setTime(hour, minute, second);
    return event.dateTimeMask;
}

TEST_F(RealTimePatternTexts, SimplePatternsGetTheirShortForms)
{
    EXPECT_EQ(TextUtils::realTimeText(everyDayAt(7, 30, 0)), "07:30:00 every day");

    DateTimeMask hourly = everyDayAt(-1, 15, 0);
    // 0x3E sets bits 1 to 5, Monday to Friday.
    hourly.weekdays = 0x3E;
    EXPECT_EQ(TextUtils::realTimeText(hourly), "Hourly at 15m 00s on weekdays");

    DateTimeMask saturday = everyDayAt(23, 59, 59);
    saturday.setWeekday(6, true, true);
    EXPECT_EQ(TextUtils::realTimeText(saturday), "23:59:59 on Saturday");

    DateTimeMask christmasEve = everyDayAt(18, 0, 0);
    christmasEve.setDate(2025, 12, 24);
    EXPECT_EQ(TextUtils::realTimeText(christmasEve), "18:00:00 on 24/12/2025");
    // A single date wins over the weekday forms.
    christmasEve.weekdays = 0x3E;
    EXPECT_EQ(TextUtils::realTimeText(christmasEve), "18:00:00 on 24/12/2025");
    // The date is written anew on each call, so the new default locale shows at once.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TextUtils::realTimeText(christmasEve), "18:00:00 on 12/24/25");
}

TEST_F(RealTimePatternTexts, EveryOtherPatternGetsTheGeneralText)
{
    DateTimeMask twoHours = everyDayAt(7, 30, 0);
    // A second hour beside 7; the general text joins the two as 7-8.
    twoHours.hours.set(8);
    DateTimeMask twoWeekdays = everyDayAt(7, 30, 0);
    twoWeekdays.weekdays = 0b0000011;
    DateTimeMask noMarch = everyDayAt(7, 30, 0);
    noMarch.months.reset(2);
    DateTimeMask twoSeconds = everyDayAt(-1, 15, 0);
    twoSeconds.seconds.set(30);
    DateTimeMask thirtyFirstOfFebruary = everyDayAt(7, 0, 0);
    // No such day exists, so a QDate made from it would be invalid and could not be written as a
    // short date.
    thirtyFirstOfFebruary.setDate(2025, 2, 31);
    for (const DateTimeMask& pattern : {twoHours, twoWeekdays, noMarch, twoSeconds, thirtyFirstOfFebruary})
        EXPECT_EQ(TextUtils::realTimeText(pattern), pattern.describe());
    EXPECT_EQ(TextUtils::realTimeText(twoHours), "(* - * - * - * - 7-8 - 30 - 0)");
}

TEST_F(RealTimePatternTexts, DateWordsAreTranslated)
{
    // The weekday names are looked up once for the program's life.
    const QString friday = Pellin::dayString(Pellin::Day::Friday);
    // Installed after the weekday lookup, so the day name carries no mark while the words around
    // it do.
    TextTestSupport::RecordingTranslator translator;
    DateTimeMask onFriday = everyDayAt(7, 30, 0);
    onFriday.setWeekday(5, true, true);
    EXPECT_EQ(TextUtils::realTimeText(onFriday), "07:30:00 [QObject|]on " + friday);
    EXPECT_EQ(TextUtils::realTimeText(everyDayAt(7, 30, 0)), "07:30:00 [QObject|]every day");
}

} // namespace RealTimePatternTextsTestFile
