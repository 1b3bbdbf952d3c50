// One language per sentence: the day and month names of rule sentences, of
// the calendar's month header, of the week view's columns and of the
// schedule summaries come in the language of the texts (the shipped British
// English catalogue, or a catalogue of the formats' language where there is
// one), while dates keep the formats' order and four-digit years. Run under
// en-GB, en-US, de-DE and fr-FR set by the test, and the digits of dates
// under fa-IR too.

#include "pellin_core/calendar_names.h"
#include "pellin_core/date_formats.h"
#include "pellin_core/daylight_saving_rule.h"
#include "schedule_views/calendar/basic_navigation_bar.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_rule.h"
#include "scheduling/scoped_default_locale.h"
#include "scheduling/views/calendar/month_and_year.h"
#include "scheduling/views/event_summary_model.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/view_header.h"
#include "support/foreign_digits.h"
#include "touch/v1/qml_date_time_format.h"
#include "widgets/vesko_schedule_column_view.h"

#include <QCoreApplication>
#include <QDate>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace OneLanguagePerSentenceTestFile {

// A catalogue in the language of the formats, as a German one would be: it
// names its language and translates nothing else here.
class CatalogueOfTheFormats : public QTranslator
{
public:
    explicit CatalogueOfTheFormats(QString language)
        : m_language(std::move(language))
    {
    }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "CalendarNames") == 0 && qstrcmp(source, "en_US") == 0)
            return m_language;
        return QString();
    }
    bool isEmpty() const override { return false; }

private:
    QString m_language;
};

class Summary : public Scheduling::EventSummaryModel
{
public:
    Scheduling::Extent timing;
    Scheduling::RecurrenceRule rule;
    Scheduling::RecurrenceEnd end;

protected:
    const Scheduling::Extent& extent() const override { return timing; }
    const Scheduling::RecurrenceRule& recurrenceRule() const override { return rule; }
    const Scheduling::RecurrenceEnd& recurrenceEnd() const override { return end; }
    QString taskText() const override { return QString(); }
};

struct Case
{
    const char* locale;
    bool catalogueOfTheFormats; // else the shipped British English one
    const char* rule; // last Sunday of March, 01:00 UTC in the formats' time
    const char* monthHeader; // January 2027
    const char* firstDay; // the week view's first column, long or short
    const char* firstDayShort;
    const char* recurrence; // the summary's rule with its end date
};

const Case cases[] = {
    {"en_GB", false, "Last Sunday of March at 01:00 UTC", "January 2027", "Monday", "Mon",
     "On the Last Sunday of every month until 31/12/2027"},
    // The rule's time as the formats write the dates beside it.
    {"en_US", false, "Last Sunday of March at 1:00 AM UTC", "January 2027", "Sunday", "Sun",
     "On the Last Sunday of every month until 12/31/2027"},
    {"de_DE", false, "Last Sunday of March at 01:00 UTC", "January 2027", "Monday", "Mon",
     "On the Last Sunday of every month until 31.12.2027"},
    {"fr_FR", false, "Last Sunday of March at 01:00 UTC", "January 2027", "Monday", "Mon",
     "On the Last Sunday of every month until 31/12/2027"},
    // Where the texts are in the formats' language, so are the names.
    {"de_DE", true, "Last Sonntag of März at 01:00 UTC", "Januar 2027", "Montag", "Mo.",
     "On the Last Sonntag of every month until 31.12.2027"},
    {"fr_FR", true, "Last dimanche of mars at 01:00 UTC", "janvier 2027", "lundi", "lun.",
     "On the Last dimanche of every month until 31/12/2027"},
};

class OneLanguagePerSentence : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shipped.load(QStringLiteral("lang.en_GB"), QStringLiteral(":/i18n")));
        ASSERT_TRUE(Scheduling::loadSchedulingTranslation(plurals, QLocale(QLocale::English)));
        QCoreApplication::installTranslator(&plurals);
        QCoreApplication::installTranslator(&shipped);
        if (GetParam().catalogueOfTheFormats)
            QCoreApplication::installTranslator(&ofTheFormats);
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&ofTheFormats);
        QCoreApplication::removeTranslator(&shipped);
        QCoreApplication::removeTranslator(&plurals);
    }

    ScopedDefaultLocale locale{QLocale(QString::fromLatin1(GetParam().locale))};
    QTranslator shipped;
    QTranslator plurals;
    CatalogueOfTheFormats ofTheFormats{QString::fromLatin1(GetParam().locale)};
};

TEST_P(OneLanguagePerSentence, RulesMonthHeadersWeekColumnsAndSummariesSpeakTheTextsLanguage)
{
    const Case& c = GetParam();
    const DaylightSavingRule rule{3, 0, 0, DaylightSavingRule::Utc, 60};
    EXPECT_EQ(rule.toString().toStdString(), c.rule);

    Scheduling::Calendar::BasicNavigationBar bar;
    bar.model()->setMonthAndYear(Pellin::Month::January, 2027);
    EXPECT_EQ(bar.title().toStdString(), c.monthHeader);

    VeskoScheduleColumnView week;
    week.setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
    week.useDayAndDateHeader();
    week.setDate(QDate(2027, 1, 6));
    week.resize(1600, 500);
    week.show();
    QCoreApplication::processEvents();
    const auto& cells = week.header(Qt::Horizontal)->cells();
    ASSERT_EQ(cells.size(), 7u);
    // The week starts where the formats' locale starts it: Sunday in the
    // United States, Monday elsewhere.
    const QString firstDay = cells.at(0).labels.at(1).text.text();
    EXPECT_TRUE(firstDay == QString::fromUtf8(c.firstDay) || firstDay == QString::fromUtf8(c.firstDayShort))
        << firstDay.toStdString();

    Summary summary;
    summary.rule = Scheduling::RecurrenceRule::monthlyByDay(Scheduling::WeekFlags(Scheduling::WeekFlag::Last),
                                                            Scheduling::DayFlags(Scheduling::DayFlag::Sunday));
    summary.end.setEndDate(QDate(2027, 12, 31));
    summary.setDateFormat(Pellin::shortDateFormat());
    EXPECT_EQ(summary.recurrenceText().toStdString(), c.recurrence);
}

// The dates a summary writes keep the formats' order with the year whole,
// whatever the language of the texts.
TEST_P(OneLanguagePerSentence, ShortDatesHaveFourDigitYears)
{
    EXPECT_TRUE(Pellin::shortDateFormat().contains(QStringLiteral("yyyy")));
    EXPECT_FALSE(Pellin::shortDateFormat().contains(QStringLiteral("yyyyyy")));
    Summary summary;
    EXPECT_TRUE(summary.dateText(QDate(2027, 1, 3)).contains(QStringLiteral("2027")));
}

// A date written with names in the texts' language keeps the digits of the
// formats' locale: under Persian formats with the British texts the names
// are English and every number Persian, in a summary's dates and rule and
// in a touch panel's day header alike; one script of digits per locale.
TEST(OneScriptOfDigits, DatesWithNamesAreWrittenInTheFormatsDigits)
{
    QTranslator shipped;
    ASSERT_TRUE(shipped.load(QStringLiteral("lang.en_GB"), QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&shipped);
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        SCOPED_TRACE(name);
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        Summary summary;
        summary.rule = Scheduling::RecurrenceRule::daily();
        summary.end.setEndDate(QDate(2027, 12, 31));
        summary.setDateFormat(Pellin::shortDateFormat());
        const Touch::V1::QmlDateTimeFormat panel(nullptr);
        for (const QString& text : {summary.dateText(QDate(2027, 1, 3)), summary.recurrenceText(),
                                    Pellin::dateWithNames(QDate(2027, 1, 3), QStringLiteral("dddd d MMMM yyyy")),
                                    panel.longDateText(QDate(2027, 1, 3))}) {
            ASSERT_FALSE(text.isEmpty());
            EXPECT_EQ(TestSupport::foreignDigits(text), "") << text.toStdString();
        }
    }
    QCoreApplication::removeTranslator(&shipped);
}

INSTANTIATE_TEST_SUITE_P(Locales, OneLanguagePerSentence, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.locale)
                                    + (info.param.catalogueOfTheFormats ? "_WithItsOwnTexts" : "_WithBritishTexts");
                         });

} // namespace OneLanguagePerSentenceTestFile
