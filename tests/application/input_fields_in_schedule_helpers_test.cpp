// The date, time, day and count fields of the schedule in the running
// application, one table: the event time page of "Configure Schedule..."
// (the start, the end, the recurrence and a new exception's dates), and the
// fields of "Configure Tags..." that time a schedule (an occupancy timeout,
// the time a type-of-day set updates, a season's first day, an opening
// time). Each field is opened where the user meets it, an out-of-range, a
// malformed and a valid text are typed into it after Ctrl+A, then the user
// clicks elsewhere. What the field shows, the reason it gives at the field
// (its tool tip) and what the project holds afterwards are checked: nothing
// is stored until it is valid, and a refused text is never silently another
// value.

#include "appengine/app/vesko_project_initialiser.h"
#include "application/activated_project.h"
#include "application/context_tabs.h"
#include "application/helper_from_card.h"
#include "application/input_field_table.h"
#include "application/tag_event.h"
#include "archive/typed_access.h"
#include "commands/operations/open_period_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/configure_tags/annual_event_tag_widget.h"
#include "helpers/configure_tags/common_tag_set_properties_widget.h"
#include "helpers/configure_tags/configure_tag_page.h"
#include "helpers/configure_tags/configure_tag_set_page.h"
#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/configure_tags/day_month_widget.h"
#include "helpers/configure_tags/fade_time_component.h"
#include "helpers/configure_tags/occupancy_timeout_component.h"
#include "helpers/configure_tags/opening_times/configure_open_period_page.h"
#include "helpers/configure_tags/opening_times/configure_open_period_widget.h"
#include "helpers/configure_tags/opening_times/day_select.h"
#include "helpers/configure_tags/tag_sets_page.h"
#include "helpers/configure_tags/time_of_day_component.h"
#include "helpers/helper_widget.h"
#include "helpers/schedule/astro_time_edit.h"
#include "helpers/schedule/duration_edit.h"
#include "helpers/schedule/edit_end_time_widget.h"
#include "helpers/schedule/edit_event_time_page.h"
#include "helpers/schedule/edit_recurrences_widget.h"
#include "helpers/schedule/edit_start_time_widget.h"
#include "helpers/schedule/exception_date_range_list_edit.h"
#include "helpers/schedule/recurrence_edit.h"
#include "helpers/schedule/schedule_helper.h"
#include "model/core/annual_event_tag.h"
#include "model/core/open_period.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/update_time_tag_set.h"
#include "operations/scheduling_event_creation.h"
#include "pellin_widgets/input/day_in_month_spin_box.h"
#include "pellin_widgets/input/month_combo_box.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/input/refused_text.h"
#include "scheduling/scoped_default_locale.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_segmented_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace InputFieldsInScheduleHelpersTestFile {

using AppTest::InputFieldTable::Place;
using AppTest::InputFieldTable::Typing;

class InputFieldsInScheduleHelpers;
using Row = AppTest::InputFieldTable::Row<InputFieldsInScheduleHelpers>;

// The page of the event time page's editors a field is on.
enum class Editor { Start, End, Recurrence };

class InputFieldsInScheduleHelpers : public AppTest::ActivatedProject
{
public:
    using EventPtr = Archive::ConstObjectPtr<Vesko::SchedulingEvent>;

    void startDate(const std::function<void(Place&)>& typing)
    {
        onEventTimePage(m_once, Editor::Start, [&](EditEventTimePage& page) {
            EditStartTimeWidget& start = *page.startEditor();
            Place place{start.startDateField(), start.clockTimeField(), shownBy(start.startDateField()),
                        [this] { return isoDate(event(m_once)->getFirstExtent().getStartDate()); }};
            typing(place);
        });
    }

    void startTime(const std::function<void(Place&)>& typing)
    {
        onEventTimePage(m_once, Editor::Start, [&](EditEventTimePage& page) {
            EditStartTimeWidget& start = *page.startEditor();
            Place place{start.clockTimeField(), start.startDateField(), shownBy(start.clockTimeField()),
                        [this] { return event(m_once)->getFirstExtent().getStartTime().toString(Qt::ISODate); }};
            typing(place);
        });
    }

    void startSunOffset(const std::function<void(Place&)>& typing)
    {
        onEventTimePage(m_once, Editor::Start, [&](EditEventTimePage& page) {
            EditStartTimeWidget& start = *page.startEditor();
            clickSegment(*start.modeSwitch(), 1, 2);
            QSpinBox* offset = start.astroTimeField()->offsetField();
            ASSERT_TRUE(offset->isVisible());
            Place place{offset, start.startDateField(), shownBy(offset), [this] {
                            return QString::number(event(m_once)->getFirstExtent().getStartAstroTime().offsetSeconds);
                        }};
            typing(place);
        });
    }

    void endTime(const std::function<void(Place&)>& typing)
    {
        onEventTimePage(m_once, Editor::End, [&](EditEventTimePage& page) {
            EditEndTimeWidget& end = *page.endEditor();
            clickSegment(*end.modeSwitch(), EditEndTimeWidget::DateTimeMode, 4);
            ASSERT_TRUE(end.endTimeField()->isVisible());
            Place place{end.endTimeField(), end.endDateField(), shownBy(end.endTimeField()),
                        [this] { return event(m_once)->getFirstExtent().getEndTime().toString(Qt::ISODate); }};
            typing(place);
        });
    }

    void durationDays(const std::function<void(Place&)>& typing)
    {
        onEventTimePage(m_once, Editor::End, [&](EditEventTimePage& page) {
            // The end as a length, whatever an earlier row kept.
            clickSegment(*page.endEditor()->modeSwitch(), EditEndTimeWidget::DurationMode, 4);
            DurationEdit& duration = *page.endEditor()->durationField();
            ASSERT_TRUE(duration.daysField()->isVisible());
            Place place{
                duration.daysField(), duration.timeField(), shownBy(duration.daysField()), [this] {
                    const Scheduling::Extent extent = event(m_once)->getFirstExtent();
                    return QString::number(
                        QDateTime(extent.getStartDate(), extent.getStartTime()).secsTo(extent.getDurationEnd()));
                }};
            typing(place);
        });
    }

    void durationTime(const std::function<void(Place&)>& typing)
    {
        onEventTimePage(m_once, Editor::End, [&](EditEventTimePage& page) {
            clickSegment(*page.endEditor()->modeSwitch(), EditEndTimeWidget::DurationMode, 4);
            DurationEdit& duration = *page.endEditor()->durationField();
            ASSERT_TRUE(duration.timeField()->isVisible());
            Place place{
                duration.timeField(), duration.daysField(), shownBy(duration.timeField()), [this] {
                    const Scheduling::Extent extent = event(m_once)->getFirstExtent();
                    return QString::number(
                        QDateTime(extent.getStartDate(), extent.getStartTime()).secsTo(extent.getDurationEnd()));
                }};
            typing(place);
        });
    }

    void everyNDays(const std::function<void(Place&)>& typing)
    {
        onEventTimePage(m_daily, Editor::Recurrence, [&](EditEventTimePage& page) {
            EditRecurrencesWidget& recurrence = *page.recurrenceEditor();
            QSpinBox* interval = recurrence.ruleEdit()->intervalField();
            ASSERT_TRUE(interval->isVisible());
            Place place{interval, recurrence.countField(), shownBy(interval),
                        [this] { return QString::number(event(m_daily)->getRule().getInterval()); }};
            typing(place);
        });
    }

    void occurrenceCount(const std::function<void(Place&)>& typing)
    {
        onEventTimePage(m_daily, Editor::Recurrence, [&](EditEventTimePage& page) {
            EditRecurrencesWidget& recurrence = *page.recurrenceEditor();
            QSpinBox* count = recurrence.countField();
            ASSERT_TRUE(count->isVisible());
            Place place{count, recurrence.ruleEdit()->intervalField(), shownBy(count),
                        [this] { return QString::number(event(m_daily)->getRecurrenceEnd().getCount()); }};
            typing(place);
        });
    }

    void dayInMonth(const std::function<void(Place&)>& typing)
    {
        onEventTimePage(m_monthly, Editor::Recurrence, [&](EditEventTimePage& page) {
            EditRecurrencesWidget& recurrence = *page.recurrenceEditor();
            QSpinBox* day = recurrence.ruleEdit()->dayOfMonthField();
            ASSERT_TRUE(day->isVisible());
            Place place{day, recurrence.endDateField(), shownBy(day),
                        [this] { return QString::number(event(m_monthly)->getRule().getDayOfMonth()); }};
            typing(place);
        });
    }

    void recurrenceEndDate(const std::function<void(Place&)>& typing)
    {
        onEventTimePage(m_monthly, Editor::Recurrence, [&](EditEventTimePage& page) {
            EditRecurrencesWidget& recurrence = *page.recurrenceEditor();
            QDateEdit* end = recurrence.endDateField();
            ASSERT_TRUE(end->isVisible());
            Place place{end, recurrence.ruleEdit()->dayOfMonthField(), shownBy(end),
                        [this] { return isoDate(event(m_monthly)->getRecurrenceEnd().getEndDate()); }};
            typing(place);
        });
    }

    void exceptionStart(const std::function<void(Place&)>& typing) { exception(true, typing); }
    void exceptionEnd(const std::function<void(Place&)>& typing) { exception(false, typing); }

    void occupancyTimeout(const std::function<void(Place&)>& typing)
    {
        onTagSetProperties(m_occupancy, [&](CommonTagSetPropertiesWidget& properties) {
            auto* timeout = properties.component<OccupancyTimeoutComponent>();
            ASSERT_NE(timeout, nullptr);
            Place place{timeout->spinBox(), fadeTimeOf(properties), shownBy(timeout->spinBox()), [this] {
                            return QString::number(Archive::findObject<TagSet>(m_occupancy)->getTimeout().count());
                        }};
            typing(place);
        });
    }

    void updateTime(const std::function<void(Place&)>& typing)
    {
        onTagSetProperties(m_typeOfDay, [&](CommonTagSetPropertiesWidget& properties) {
            auto* update = properties.component<TimeOfDayComponent>();
            ASSERT_NE(update, nullptr);
            Place place{update->timeEdit(), fadeTimeOf(properties), shownBy(update->timeEdit()), [this] {
                            const auto set = Archive::findObject<UpdateTimeTagSet>(m_typeOfDay);
                            return set->getUpdateTime().toString(Qt::ISODate);
                        }};
            typing(place);
        });
    }

    void seasonDay(const std::function<void(Place&)>& typing)
    {
        inTagsHelper([&](ConfigureTagsHelper& helper) {
            emit helper.tagSetsPage()->editTagSet(m_season);
            helper.editTag(m_seasonTag);
            auto* season = qobject_cast<AnnualEventTagWidget*>(helper.tagPage()->currentWidget());
            ASSERT_NE(season, nullptr);
            QSpinBox* day = season->dayMonth()->dayBox()->spinBox();
            Place place{day, season->dayMonth()->monthBox()->comboBox(), shownBy(day), [this] {
                            const auto tag = Archive::findObject<AnnualEventTag>(m_seasonTag);
                            return QStringLiteral("%1 %2").arg(tag->getDay()).arg(tag->getMonth() + 1);
                        }};
            typing(place);
        });
    }

    void openingTime(const std::function<void(Place&)>& typing)
    {
        inTagsHelper([&](ConfigureTagsHelper& helper) {
            emit helper.tagSetsPage()->editTagSet(m_opening);
            helper.editOpenPeriod(m_period);
            settle();
            ConfigureOpenPeriodWidget& form = *helper.openPeriodPage()->form();
            ASSERT_TRUE(form.startTime()->isVisible());
            Place place{form.startTime(), form.endTime(), shownBy(form.startTime()),
                        [this] { return openPeriod().openTime.toString(Qt::ISODate); }};
            typing(place);
        });
    }

protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override
    {
        addNewProjectContent();
        Archive::EditContext edit(open->db());
        m_occupancy = *VeskoOperations::createTagSet(TagSet::Occupancy, {});
        m_typeOfDay = *VeskoOperations::createTagSet(TagSet::TypeOfDay, {});
        m_season = *VeskoOperations::createTagSet(TagSet::Season, {});
        m_opening = *VeskoOperations::createTagSet(TagSet::OpeningTimes, {});
        edit.commit();
    }
    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        const auto occupancy = Archive::findObject<TagSet>(m_occupancy);
        ASSERT_TRUE(occupancy);
        const std::uint32_t tag =
            occupancy->getTagId(0) == occupancy->getDefaultTagId() ? occupancy->getTagId(1) : occupancy->getTagId(0);
        // Wednesday 10 June 2026, 09:00 to 10:00; every second day, four
        // times; on the 10th of each month until the year's end.
        m_once = addEvent(tag, Scheduling::RecurrenceRule(), {});
        Scheduling::RecurrenceEnd four;
        four.setCount(4);
        m_daily = addEvent(tag, Scheduling::RecurrenceRule::daily(2), four);
        Scheduling::RecurrenceEnd yearEnd;
        yearEnd.setEndDate(QDate(2026, 12, 31));
        m_monthly = addEvent(tag, Scheduling::RecurrenceRule::monthlyByDate(10), yearEnd);
        const auto season = Archive::findObject<TagSet>(m_season);
        ASSERT_TRUE(season);
        for (const std::uint32_t id : season->getTagIds())
            if (id != season->getDefaultTagId() && m_seasonTag == TagSet::NoTag)
                m_seasonTag = id;
        ASSERT_NE(m_seasonTag, TagSet::NoTag);
        // The 30th of a month of thirty days: a 31st does not fit it.
        edit([&] {
            auto tag = Archive::editObject<AnnualEventTag>(m_seasonTag);
            tag->setMonth(3);
            tag->setDay(30);
        });
        const auto opening = Archive::findObject<TagSet>(m_opening);
        const auto* held = dynamic_cast<const OpeningTimesTagSet*>(opening.get());
        ASSERT_TRUE(held && !held->getOpenPeriods().empty());
        m_period = held->getOpenPeriods().front().eventId;
        settle();
    }
    void TearDown() override
    {
        QToolTip::hideText();
        AppTest::ActivatedProject::TearDown();
    }

    std::uint32_t addEvent(std::uint32_t tag, const Scheduling::RecurrenceRule& rule,
                           const Scheduling::RecurrenceEnd& end)
    {
        std::uint32_t id = 0;
        edit([&] { id = AppTest::addTagEvent(tag, rule, end); });
        return id;
    }

    static void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    static EventPtr event(std::uint32_t id) { return Archive::findCommittedObject<Vesko::SchedulingEvent>(id); }
    static QString isoDate(const QDate& date) { return date.toString(Qt::ISODate); }
    static std::function<QString()> shownBy(QAbstractSpinBox* field)
    {
        return [field] { return field->text(); };
    }
    template <class Helper>
    static Helper* shown()
    {
        return AppTest::shownHelper<Helper>();
    }
    // A click on segment `index` of `count` equal segments.
    static void clickSegment(VeskoSegmentedControl& control, int index, int count)
    {
        ASSERT_TRUE(control.isVisible());
        const QPoint at(control.width() * (2 * index + 1) / (2 * count), control.height() / 2);
        QTest::mouseClick(&control, Qt::LeftButton, {}, at);
        settle();
        ASSERT_EQ(control.currentIndex(), index);
    }
    static void answerNextQuestion(const QString& button) { AppTest::answerNextMessage(button); }
    // The set's fade time, the field clicked into next.
    static QWidget* fadeTimeOf(CommonTagSetPropertiesWidget& properties)
    {
        auto* fade = properties.component<FadeTimeComponent>();
        return fade ? fade->timeEdit() : nullptr;
    }

    // Opens the helper from its card on the Control tab and runs `work` in it;
    // the cancel takes the helper's edits back, after a question when there
    // are any. With m_keepEdits the helper is finished first, its pages
    // committed, as far as it can be.
    template <typename Helper>
    void runFromCard(const char* cardName, const std::function<void(Helper&)>& work)
    {
        AppTest::runHelperFromCard<Helper>(
            *engine, cardName,
            [&](Helper& helper) {
                helper.resize(1200, 900);
                work(helper);
                for (int tries = 0;
                     m_keepEdits && tries < 4 && helper.isVisible() && helper.finishButton()->isEnabled(); ++tries) {
                    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
                    settle();
                }
            },
            [] { answerNextQuestion(QStringLiteral("Discard")); });
    }
    void onEventTimePage(std::uint32_t id, Editor editor, const std::function<void(EditEventTimePage&)>& work)
    {
        runFromCard<ScheduleHelper>("scheduleButton", [&](ScheduleHelper& helper) {
            const auto focus = editor == Editor::Start ? Scheduling::EventSummaryProperty::Start
                               : editor == Editor::End ? Scheduling::EventSummaryProperty::End
                                                       : Scheduling::EventSummaryProperty::Recurrence;
            helper.editEvent(id, focus);
            settle();
            EditEventTimePage* page = helper.eventTimePage();
            ASSERT_EQ(helper.getCurrentPage(), page);
            work(*page);
        });
    }
    void inTagsHelper(const std::function<void(ConfigureTagsHelper&)>& work)
    {
        runFromCard<ConfigureTagsHelper>("configureTagsButton", work);
    }
    void onTagSetProperties(std::uint32_t set, const std::function<void(CommonTagSetPropertiesWidget&)>& work)
    {
        inTagsHelper([&](ConfigureTagsHelper& helper) {
            emit helper.tagSetsPage()->editTagSet(set);
            ConfigureTagSetPage& page = *helper.tagSetPage();
            if (!page.segments()->isHidden())
                clickSegment(*page.segments(), ConfigureTagSetPage::PropertiesSegment, 2);
            auto* properties = qobject_cast<CommonTagSetPropertiesWidget*>(page.currentPropertiesWidget());
            ASSERT_NE(properties, nullptr);
            ASSERT_TRUE(properties->isVisible());
            work(*properties);
        });
    }
    // The exception form of the daily event, opened by its add button as a
    // user opens it: nothing typed yet.
    void exceptionForm(const std::function<void(ExceptionDateRangeListEdit&)>& work)
    {
        onEventTimePage(m_daily, Editor::Recurrence, [&](EditEventTimePage& page) {
            ExceptionDateRangeListEdit& list = *page.recurrenceEditor()->exceptionList();
            page.focusEditor(2);
            auto* toolBar = list.findChild<QToolBar*>();
            ASSERT_NE(toolBar, nullptr);
            QWidget* add = toolBar->widgetForAction(list.addAction());
            ASSERT_NE(add, nullptr);
            QTest::mouseClick(add, Qt::LeftButton);
            settle();
            ASSERT_TRUE(list.isFormOpen());
            ASSERT_TRUE(list.startField()->hasFocus());
            work(list);
        });
    }
    void exception(bool start, const std::function<void(Place&)>& typing)
    {
        onEventTimePage(m_daily, Editor::Recurrence, [&](EditEventTimePage& page) {
            ExceptionDateRangeListEdit& list = *page.recurrenceEditor()->exceptionList();
            page.focusEditor(2);
            auto* toolBar = list.findChild<QToolBar*>();
            ASSERT_NE(toolBar, nullptr);
            QWidget* add = toolBar->widgetForAction(list.addAction());
            ASSERT_NE(add, nullptr);
            QTest::mouseClick(add, Qt::LeftButton);
            settle();
            ASSERT_TRUE(list.isFormOpen());
            // The form opens on the computer's date; the rows start from a
            // fixed one, typed into the start, which the end follows.
            QDateEdit* from = list.startField();
            from->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(from, QStringLiteral("30Dec2026"));
            QTest::keyClick(from, Qt::Key_Tab);
            settle();
            ASSERT_EQ(isoDate(from->date()), QStringLiteral("2026-12-30"));
            ASSERT_EQ(isoDate(list.endField()->date()), QStringLiteral("2026-12-30"));
            QDateEdit* field = start ? list.startField() : list.endField();
            QDateEdit* other = start ? list.endField() : list.startField();
            // The form's range, committed with Return once it is typed.
            Place place{field, other, shownBy(field), [&list, field] {
                            QTest::keyClick(field, Qt::Key_Return);
                            settle();
                            const Scheduling::DateRangeList ranges = list.ranges();
                            return ranges.isEmpty() ? QStringLiteral("none")
                                                    : isoDate(ranges.front().first) + QStringLiteral("..")
                                                          + isoDate(ranges.front().last);
                        }};
            typing(place);
        });
    }
    OpenPeriod openPeriod() const
    {
        const auto set = Archive::findObject<TagSet>(m_opening);
        const auto* held = set ? dynamic_cast<const OpeningTimesTagSet*>(set.get()) : nullptr;
        if (held)
            for (const OpenPeriod& period : held->getOpenPeriods())
                if (period.eventId == m_period)
                    return period;
        return {};
    }

    // Dates as the C locale writes them ("10 Jun 2026"), times as 24 hours.
    ScopedDefaultLocale m_locale{QLocale::c()};
    // The helpers are finished rather than cancelled.
    bool m_keepEdits = false;
    std::uint32_t m_occupancy = 0;
    std::uint32_t m_typeOfDay = 0;
    std::uint32_t m_season = 0;
    std::uint32_t m_seasonTag = TagSet::NoTag;
    std::uint32_t m_opening = 0;
    std::uint32_t m_period = OpenPeriod::NoEvent;
    std::uint32_t m_once = 0;
    std::uint32_t m_daily = 0;
    std::uint32_t m_monthly = 0;
};

const std::vector<Row>& rows()
{
    using F = InputFieldsInScheduleHelpers;
    static const std::vector<Row> table = {
        {"Event time page",
         "start date (QDateEdit)",
         &F::startDate,
         {{"32", "32 Jun 2026", "\u201c32\u201d cannot be typed here: this part of the field is a day of the month.",
           "2026-06-10"},
          {"32", "32 Jun 2026", "\u201c32\u201d cannot be typed here: this part of the field is a day of the month.",
           "2026-06-10"},
          {"x", "x Jun 2026", "\u201cx\u201d cannot be typed here", "2026-06-10"},
          {"12Jul2027", "12 Jul 2027", "", "2027-07-12"}}},
        {"Event time page",
         "start time (QTimeEdit)",
         &F::startTime,
         {{"25", "25:00:00", "\u201c25\u201d cannot be typed here: this part of the field is an hour from 0 to 23.",
           "09:00:00"},
          {"25", "25:00:00", "\u201c25\u201d cannot be typed here: this part of the field is an hour from 0 to 23.",
           "09:00:00"},
          {"x", "x:00:00", "\u201cx\u201d cannot be typed here", "09:00:00"},
          {"183000", "18:30:00", "", "18:30:00"}}},
        {"Event time page",
         "start offset to a sun event (QSpinBox, minutes)",
         &F::startSunOffset,
         {{"2000", "2000 min", "2000 is more than 1440 min, the largest this field takes", "0"},
          {"1a", "1a min", "\u201ca\u201d cannot be typed here", "0"},
          {"-30", "-30 min", "", "-1800"}}},
        {"Event time page",
         "end time (QTimeEdit)",
         &F::endTime,
         {{"24", "24:00:00", "\u201c24\u201d cannot be typed here: this part of the field is an hour from 0 to 23.",
           "10:00:00"},
          {"x", "x:00:00", "\u201cx\u201d cannot be typed here", "10:00:00"},
          {"1115", "11:15:00", "", "11:15:00"}}},
        {"Event time page",
         "duration days (QSpinBox)",
         &F::durationDays,
         {{"400", "400 days", "400 is more than 366 days, the largest this field takes", "3600"},
          {"-1", "-1 days", "-1 is less than 0 days, the smallest this field takes.", "3600"},
          {"2", "2 days", "", "176400"}}},
        {"Event time page",
         "every N days (QSpinBox)",
         &F::everyNDays,
         {{"367", "367", "367 is more than 366, the largest this field takes", "2"},
          {"0", "0", "0 is less than 1, the smallest this field takes", "2"},
          {"5", "5", "", "5"}}},
        {"Event time page",
         "end after N times (QSpinBox)",
         &F::occurrenceCount,
         {{"1001", "1001", "1001 is more than 1000, the largest this field takes", "4"},
          {"1", "1", "1 is less than 2, the smallest this field takes", "4"},
          {"12", "12", "", "12"}}},
        {"Event time page",
         "day in month (QSpinBox)",
         &F::dayInMonth,
         {{"32", "32", "32 is more than 31, the largest this field takes", "10"},
          {"x", "x", "\u201cx\u201d cannot be typed here", "10"},
          {"15", "15", "", "15"}}},
        {"Event time page",
         "recurrence end date (QDateEdit)",
         &F::recurrenceEndDate,
         {{"40", "4 0 2026", "\u201c0\u201d cannot be typed here: this part of the field is a month.", "2026-12-31"},
          {"32", "32 Dec 2026", "\u201c32\u201d cannot be typed here: this part of the field is a day of the month.",
           "2026-12-31"},
          {"x", "x Dec 2026", "\u201cx\u201d cannot be typed here", "2026-12-31"},
          // Backspace over the whole date clears it; left empty, it is
          // refused, and a date typed into it is taken.
          {"\b", "", "The field is empty: type a date from", "2026-12-31"},
          {"\b1Mar2027", "1 Mar 2027", "", "2027-03-01"},
          {"1Mar2027", "1 Mar 2027", "", "2027-03-01"}}},
        {"Event time page",
         "exception start (QDateEdit)",
         &F::exceptionStart,
         {{"x", "x Dec 2026", "\u201cx\u201d cannot be typed here", "none"},
          {"5Jan2027", "5 Jan 2027", "", "2027-01-05..2027-01-05"}}},
        {"Event time page",
         "exception end (QDateEdit)",
         &F::exceptionEnd,
         {{"x", "x Dec 2026", "\u201cx\u201d cannot be typed here", "none"},
          {"2Jan2027", "2 Jan 2027", "", "2026-12-30..2027-01-02"}}},
        {"Configure tags helper",
         "occupancy timeout (QSpinBox, minutes)",
         &F::occupancyTimeout,
         {{"61", "61mins", "61 is more than 60mins, the largest this field takes", "900"},
          {"x", "xmins", "\u201cx\u201d cannot be typed here", "900"},
          {"45", "45mins", "", "2700"}}},
        {"Configure tags helper",
         "update time of a type-of-day set (QTimeEdit)",
         &F::updateTime,
         {{"25", "25:00:00", "\u201c25\u201d cannot be typed here: this part of the field is an hour from 0 to 23.",
           "00:00:00"},
          {"x", "x:00:00", "\u201cx\u201d cannot be typed here", "00:00:00"},
          {"0415", "04:15:00", "", "04:15:00"}}},
        {"Configure tags helper",
         "season's first day (DayInMonthSpinBox)",
         &F::seasonDay,
         {{"31", "31", "31 is more than 30, the largest this field takes", "30 4"},
          {"x", "x", "\u201cx\u201d cannot be typed here", "30 4"},
          {"12", "12", "", "12 4"}}},
        {"Configure tags helper",
         "opening time (QTimeEdit)",
         &F::openingTime,
         {{"27", "27:00:00", "\u201c27\u201d cannot be typed here: this part of the field is an hour from 0 to 23.",
           "09:00:00"},
          {"x", "x:00:00", "\u201cx\u201d cannot be typed here", "09:00:00"},
          {"0730", "07:30:00", "", "07:30:00"}}},
    };
    return table;
}

class InputFieldsInScheduleTable : public InputFieldsInScheduleHelpers
{
};

TEST_F(InputFieldsInScheduleTable, EachFieldRefusesWithItsReasonAndStoresOnlyValidValues)
{
    QString afterClose;
    AppTest::InputFieldTable::checkRows<InputFieldsInScheduleHelpers>(*this, rows(), afterClose);
}

// What each field took is what the project keeps: the helper finished, not
// cancelled, the project saved to a file, closed and opened again, the field
// shows what was typed and the event or tag holds it. Not the exception
// dates, whose form adds a new range each time it opens: it never shows one
// kept. The length of the event first, while its hours are those the rows
// expect, before the start and end times typed are kept.
TEST_F(InputFieldsInScheduleTable, WhatEachFieldTookIsShownAgainAfterASaveAndAReopen)
{
    using F = InputFieldsInScheduleHelpers;
    m_keepEdits = true;
    std::vector<Row> kept = AppTest::InputFieldTable::rowsWithout<F>(rows(), {&F::exceptionStart, &F::exceptionEnd});
    ASSERT_EQ(kept.size(), rows().size() - 2);
    const auto duration =
        std::find_if(kept.begin(), kept.end(), [](const Row& row) { return row.open == &F::durationDays; });
    ASSERT_NE(duration, kept.end());
    std::rotate(kept.begin(), duration, std::next(duration));
    QString afterClose;
    AppTest::InputFieldTable::checkRows<F>(*this, kept, afterClose, AppTest::InputFieldTable::Entry::Typed,
                                           [this] { saveCloseAndReopen(); });
}

// A season's first day is the 31st of January; the user chooses February
// beside it with the Down key. February has no 31st: the day becomes its
// last, and the field says so rather than changing it without a word.
TEST_F(InputFieldsInScheduleTable, AMonthWithoutTheDayChosenSaysTheDayBecameItsLast)
{
    edit([&] {
        auto tag = Archive::editObject<AnnualEventTag>(m_seasonTag);
        tag->setMonth(0);
        tag->setDay(31);
    });
    QString shownDay;
    QStringList reasons;
    inTagsHelper([&](ConfigureTagsHelper& helper) {
        emit helper.tagSetsPage()->editTagSet(m_season);
        helper.editTag(m_seasonTag);
        auto* season = qobject_cast<AnnualEventTagWidget*>(helper.tagPage()->currentWidget());
        ASSERT_NE(season, nullptr);
        QComboBox* month = season->dayMonth()->monthBox()->comboBox();
        month->setFocus(Qt::TabFocusReason);
        QToolTip::hideText();
        QTest::keyClick(month, Qt::Key_Down);
        settle();
        if (QToolTip::isVisible())
            reasons << QToolTip::text();
        shownDay = season->dayMonth()->dayBox()->spinBox()->text();
    });
    EXPECT_EQ(shownDay, QStringLiteral("29"));
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_EQ(reasons.front(), QStringLiteral("February has no day 31: the day is now 29, its last."));
}

// Return on an exception's date commits the form: a day the field cannot
// take ("32", where the 3 alone once committed the 3rd of December) stays in
// the field as typed with its reason, the form stays open and nothing is
// stored until the date is put right.
TEST_F(InputFieldsInScheduleTable, ReturnOnARefusedExceptionDateKeepsTheFormOpenAndStoresNothing)
{
    for (const bool start : {true, false}) {
        QString stored;
        QString shown;
        bool stillOpen = false;
        QStringList reasons;
        exception(start, [&](Place& place) {
            auto* field = qobject_cast<QDateEdit*>(place.typedInto);
            ASSERT_NE(field, nullptr);
            field->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QToolTip::hideText();
            QTest::keyClicks(field, QStringLiteral("32"));
            QTest::keyClick(field, Qt::Key_Return);
            settle();
            if (QToolTip::isVisible())
                reasons << QToolTip::text();
            shown = place.shown();
            stillOpen = field->isVisible();
            stored = place.stored();
        });
        EXPECT_TRUE(stillOpen) << (start ? "start" : "end");
        EXPECT_EQ(shown.toStdString(), "32 Dec 2026");
        EXPECT_EQ(stored.toStdString(), "none") << (start ? "start" : "end");
        EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(), [](const QString& reason) {
            return reason.startsWith(QStringLiteral("\u201c32\u201d cannot be typed here"));
        })) << reasons.join(QStringLiteral(" | ")).toStdString();
    }
}

// An exception range typed backwards in the event time page (25 March to
// 4 March), committed with Return: refused in words, never shortened nor
// kept; the form stays open on the dates as typed.
TEST_F(InputFieldsInScheduleTable, AnExceptionRangeTypedBackwardsIsRefusedInWordsAndNeverShortened)
{
    QString reason;
    QString end;
    bool stillOpen = false;
    int kept = -1;
    exceptionForm([&](ExceptionDateRangeListEdit& list) {
        for (const auto& [field, typed] : {std::pair{list.startField(), "25Mar2027"}, std::pair{list.endField(), "4Mar2027"}}) {
            field->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QString::fromLatin1(typed));
            QTest::keyClick(field, Qt::Key_Tab);
            settle();
        }
        list.endField()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list.endField(), Qt::Key_Return);
        settle();
        reason = list.reasonLabel()->isVisible() ? list.reasonLabel()->text() : QString();
        end = isoDate(list.endField()->date());
        stillOpen = list.isFormOpen();
        kept = int(list.ranges().size());
    });
    EXPECT_TRUE(reason.contains(QStringLiteral("ends before it begins"))) << "said: " << reason.toStdString();
    EXPECT_EQ(end.toStdString(), "2027-03-04") << "shortened";
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(kept, 0) << "a range was kept";
}

// A duration's time takes what its hint says, hours and minutes; a decimal
// of hours ("1,5", "1.5") is refused with the form to type, and the stored
// duration stays.
TEST_F(InputFieldsInScheduleTable, ADurationsTimeTakesTheFormItsHintSaysAndARefusalSaysIt)
{
    for (const char* typed : {"1,5", "1.5"}) {
        QString hint;
        QString reason;
        QString storedBefore;
        QString storedAfter;
        QString afterTheForm;
        QString shownText;
        durationTime([&](Place& place) {
            auto* field = qobject_cast<QTimeEdit*>(place.typedInto);
            ASSERT_NE(field, nullptr);
            hint = field->toolTip();
            storedBefore = place.stored();
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(field, QString::fromLatin1(typed));
            settle();
            reason = RefusedText::reasonOf(*field);
            shownText = place.shown();
            storedAfter = place.stored();
            // The form the hint gives, typed over the whole text.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QStringLiteral("01:30"));
            QTest::keyClick(field, Qt::Key_Tab);
            settle();
            afterTheForm = place.stored();
        });
        EXPECT_EQ(hint.toStdString(), DurationEdit::timeFormText().toStdString());
        EXPECT_TRUE(reason.endsWith(DurationEdit::timeFormText())) << typed << ": " << reason.toStdString();
        EXPECT_EQ(storedAfter.toStdString(), storedBefore.toStdString()) << typed;
        EXPECT_EQ(afterTheForm.toStdString(), "5400") << typed;
        EXPECT_TRUE(shownText.startsWith(QString::fromLatin1(typed))) << "held as typed: " << shownText.toStdString();
    }
}

// A date the exception form's field refused is never committed: the
// form's button, which says what it does, is disabled with the reason as its
// tip, and neither it nor Return takes the range. Escape over the typed range
// asks before it drops it; a second Escape keeps editing, and only Discard
// closes the form.
TEST_F(InputFieldsInScheduleTable, ARefusedExceptionDateIsNeverCommittedAndEscapeAsksBeforeDroppingIt)
{
    QStringList failures;
    exceptionForm([&](ExceptionDateRangeListEdit& list) {
        QDateEdit* start = list.startField();
        QToolButton* commit = list.commitButton();
        EXPECT_EQ(commit->text(), QStringLiteral("Add Exception"));
        EXPECT_EQ(commit->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        EXPECT_TRUE(commit->isEnabled());
        HelperWidget* helper = nullptr;
        for (QWidget* up = &list; up && !helper; up = up->parentWidget())
            helper = qobject_cast<HelperWidget*>(up);
        ASSERT_NE(helper, nullptr);
        QPushButton* finish = helper->finishButton();
        const bool finishBefore = finish->isEnabled();
        QTest::keyClicks(start, QStringLiteral("32"));
        settle();
        ASSERT_NE(RefusedText::refusedFieldIn(*list.form()), nullptr)
            << start->findChild<QLineEdit*>()->text().toStdString();
        EXPECT_FALSE(commit->isEnabled());
        // The helper's own button waits for the pop-up's field too, and
        // says why beside it.
        EXPECT_FALSE(finish->isEnabled()) << finish->text().toStdString();
        EXPECT_EQ(helper->incompleteReasonLabel()->text(), RefusedText::reasonOf(*start));
        EXPECT_TRUE(commit->toolTip().contains(RefusedText::reasonOf(*start))) << commit->toolTip().toStdString();
        QTest::mouseClick(commit, Qt::LeftButton);
        settle();
        list.commit(); // the button's work, reached past its disabled state
        settle();
        QTest::keyClick(start, Qt::Key_Return);
        settle();
        EXPECT_TRUE(list.isFormOpen());
        EXPECT_TRUE(list.ranges().isEmpty()) << list.ranges().size();

        QTest::keyClick(start, Qt::Key_Escape);
        settle();
        EXPECT_TRUE(list.isFormOpen()) << "Escape asks first";
        EXPECT_TRUE(list.discardQuestion()->isVisible());
        EXPECT_TRUE(start->hasFocus()) << "the field typed into keeps its text and the focus";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(list.isFormOpen()) << "a second Escape keeps editing";
        EXPECT_FALSE(list.discardQuestion()->isVisible());
        EXPECT_EQ(start->findChild<QLineEdit*>()->text().left(2), QStringLiteral("32")) << "the typed text stays";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        ASSERT_TRUE(list.discardQuestion()->isVisible());
        QTest::mouseClick(list.discardButton(), Qt::LeftButton);
        settle();
        EXPECT_FALSE(list.isFormOpen());
        EXPECT_TRUE(list.ranges().isEmpty());
        EXPECT_EQ(finish->isEnabled(), finishBefore) << "the refused date went with the pop-up";
    });
}

// Escape over the form as it opened drops nothing a user typed and closes
// it at once; a date stepped to is a typed range, kept by Keep Editing and
// then committed whole.
TEST_F(InputFieldsInScheduleTable, EscapeClosesAnUntouchedExceptionFormAndKeepsAStepToCommit)
{
    exceptionForm([&](ExceptionDateRangeListEdit& list) {
        QTest::keyClick(list.startField(), Qt::Key_Escape);
        settle();
        EXPECT_FALSE(list.isFormOpen()) << "nothing typed: nothing to ask";
    });
    exceptionForm([&](ExceptionDateRangeListEdit& list) {
        QDateEdit* start = list.startField();
        const QDate opened = start->date();
        QTest::keyClick(start, Qt::Key_Up);
        settle();
        ASSERT_NE(start->date(), opened);
        const QDate stepped = start->date();
        QTest::keyClick(start, Qt::Key_Escape);
        settle();
        ASSERT_TRUE(list.isFormOpen());
        ASSERT_TRUE(list.discardQuestion()->isVisible());
        QTest::mouseClick(list.keepEditingButton(), Qt::LeftButton);
        settle();
        EXPECT_FALSE(list.discardQuestion()->isVisible());
        EXPECT_TRUE(start->hasFocus());
        EXPECT_EQ(start->date(), stepped);
        QTest::mouseClick(list.commitButton(), Qt::LeftButton);
        settle();
        EXPECT_FALSE(list.isFormOpen());
        ASSERT_EQ(list.ranges().size(), 1);
        EXPECT_EQ(list.ranges().front().first, stepped);
    });
}

// The recurrence's end date, selected from its end with Shift+Home and
// erased with Backspace, is cleared as the start date is; a date typed into
// it then is the one stored. QDateEdit dropped the Backspace without a sign,
// and the date stayed.
TEST_F(InputFieldsInScheduleTable, ShiftHomeAndBackspaceClearTheRecurrenceEndDate)
{
    QString cleared;
    QString stored;
    recurrenceEndDate([&](Place& place) {
        auto* field = qobject_cast<QDateEdit*>(place.typedInto);
        ASSERT_NE(field, nullptr);
        field->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(field->window()));
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        cleared = place.shown();
        QTest::keyClicks(field, QStringLiteral("1Mar2027"));
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
        stored = place.stored();
    });
    EXPECT_EQ(cleared.trimmed().toStdString(), "");
    EXPECT_EQ(stored.toStdString(), "2027-03-01");
}

// Where a user begins typing without Ctrl+A: the field as Tab opens it (its
// first part selected), or a click into its second part.
void typeFromPlace(QDateTimeEdit& field, bool clickIntoSecondPart, const QString& keys)
{
    field.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(field.window()));
    if (!clickIntoSecondPart) {
        field.setFocus(Qt::TabFocusReason);
    } else {
        field.setFocus(Qt::MouseFocusReason);
        auto* line = field.findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // Behind the first character of the second part, found from the
        // line edit itself.
        const QString text = line->text();
        int second = 0;
        while (second < int(text.size()) && text.at(second).isLetterOrNumber())
            ++second;
        while (second < int(text.size()) && !text.at(second).isLetterOrNumber())
            ++second;
        bool clicked = false;
        for (int x = 1; x < line->width() - 1 && !clicked; ++x) {
            if (line->cursorPositionAt(QPoint(x, line->height() / 2)) == second + 1) {
                QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(x, line->height() / 2));
                clicked = true;
            }
        }
        ASSERT_TRUE(clicked) << text.toStdString();
        ASSERT_EQ(line->cursorPosition(), second + 1);
    }
    QToolTip::hideText();
    QTest::keyClicks(&field, keys);
}

// A whole date or time typed into the schedule's fields as they open or
// after a click into their second part, never Ctrl+A: the event keeps what
// was typed, no part of the value before ("12/31/2027" typed over the month
// of "1/3/2027" once kept the 3rd).
TEST_F(InputFieldsInScheduleTable, AWholeDateOrTimeTypedWhereTheFieldOpensIsKeptWhole)
{
    using F = InputFieldsInScheduleHelpers;
    struct Case
    {
        void (F::*open)(const std::function<void(Place&)>& typing);
        const char* keys;
        const char* stored;
    };
    const Case cases[] = {
        {&F::startDate, "31 Dec 2027", "2027-12-31"},
        {&F::startDate, "15 Mar 2028", "2028-03-15"},
        {&F::recurrenceEndDate, "15 Mar 2027", "2027-03-15"},
        {&F::startTime, "19:30:00", "19:30:00"},
        {&F::endTime, "11:45:00", "11:45:00"},
        {&F::exceptionStart, "5 Jan 2027", "2027-01-05..2027-01-05"},
        {&F::exceptionEnd, "2 Jan 2027", "2026-12-30..2027-01-02"},
    };
    for (const Case& each : cases) {
        for (const bool click : {false, true}) {
            SCOPED_TRACE(std::string(each.keys) + (click ? ", after a click into the second part" : ", as opened"));
            QString shown, stored, reason;
            (this->*each.open)([&](Place& place) {
                auto* field = qobject_cast<QDateTimeEdit*>(place.typedInto);
                ASSERT_NE(field, nullptr);
                typeFromPlace(*field, click, QString::fromLatin1(each.keys));
                // On the deepest child there, as the window system delivers
                // it: a date field's frame takes a click for a step.
                const QPoint middle = place.next->rect().center();
                QWidget* child = place.next->childAt(middle);
                QWidget* target = child ? child : place.next;
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(place.next, middle));
                settle();
                shown = place.shown();
                reason = RefusedText::reasonOf(*field);
                stored = place.stored();
            });
            EXPECT_EQ(shown.toStdString(), each.keys);
            EXPECT_EQ(reason.toStdString(), "");
            EXPECT_EQ(stored.toStdString(), each.stored);
        }
    }
}

// A date the field refuses, typed as the field opens: the helper's finish
// (Add Event, Commit) waits, and the reason beside it names the whole text
// as the tool tip does; nothing is stored.
TEST_F(InputFieldsInScheduleTable, ARefusedDateTypedAsTheFieldOpensHoldsBackTheFinishWithItsWholeText)
{
    QString stored, reason, besideButtons;
    bool finishEnabled = true;
    onEventTimePage(m_once, Editor::Start, [&](EditEventTimePage& page) {
        QDateEdit* field = page.startEditor()->startDateField();
        typeFromPlace(*field, false, QStringLiteral("30 Feb 2027"));
        settle();
        auto* helper = shown<ScheduleHelper>();
        ASSERT_NE(helper, nullptr);
        reason = RefusedText::reasonOf(*field);
        besideButtons = helper->incompleteReasonLabel()->text();
        finishEnabled = helper->finishButton()->isEnabled();
        stored = isoDate(event(m_once)->getFirstExtent().getStartDate());
        QTest::keyClick(field, Qt::Key_Escape);
    });
    EXPECT_TRUE(reason.startsWith(QStringLiteral("\u201c30 Feb 2027\u201d is not a date"))) << reason.toStdString();
    EXPECT_EQ(besideButtons, reason);
    EXPECT_FALSE(finishEnabled);
    EXPECT_EQ(stored.toStdString(), "2026-06-10");
}

// 30 February typed into the event's start date as the field opens, in each
// locale of the table and in its own digits and ASCII ones: while the field
// has the focus it shows what was typed, marked, and Add Event waits; the
// event keeps its date. Each value the typing passed through was once
// stored as it went, and the page, shown the event again, wrote a date of
// its own over the text.
TEST_F(InputFieldsInScheduleTable, AnImpossibleStartDateStaysAsTypedAndHoldsBackTheFinishInEveryLocale)
{
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        for (const bool ascii : {false, true}) {
            const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
            QString typed, shownFocused, shownAfter, stored;
            bool markedFocused = false, finishEnabled = true;
            onEventTimePage(m_once, Editor::Start, [&](EditEventTimePage& page) {
                QDateEdit* field = page.startEditor()->startDateField();
                const QLocale here;
                typed = here.toString(QDate(2027, 2, 28), field->displayFormat());
                typed.replace(here.toString(28), here.toString(30));
                if (ascii) {
                    QString latin;
                    for (const QChar c : typed)
                        latin += c.isDigit() ? QChar(u'0' + c.digitValue()) : c;
                    typed = latin;
                }
                field->window()->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(field->window()));
                field->setFocus(Qt::TabFocusReason);
                QToolTip::hideText();
                // Key by key, the program's work done between them as a
                // user's typing leaves it time to.
                for (const QChar c : typed) {
                    if (c.unicode() < 0x80)
                        QTest::keyClick(field, c.toLatin1());
                    else
                        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
                    settle();
                }
                settle();
                auto* helper = shown<ScheduleHelper>();
                ASSERT_NE(helper, nullptr);
                shownFocused = field->findChild<QLineEdit*>()->text();
                markedFocused = RefusedText::refusedFieldIn(*helper) == field && field->hasFocus();
                finishEnabled = helper->finishButton()->isEnabled();
                QTest::keyClick(field, Qt::Key_Tab);
                settle();
                shownAfter = field->findChild<QLineEdit*>()->text();
                stored = isoDate(event(m_once)->getFirstExtent().getStartDate());
                QTest::keyClick(field, Qt::Key_Escape);
            });
            SCOPED_TRACE(std::string(name) + ": " + typed.toStdString());
            EXPECT_EQ(shownFocused.toStdString(), typed.toStdString());
            EXPECT_TRUE(markedFocused);
            EXPECT_FALSE(finishEnabled);
            EXPECT_EQ(shownAfter.toStdString(), typed.toStdString());
            EXPECT_EQ(stored.toStdString(), "2026-06-10");
        }
    }
}

// The start and end times of the event time page typed key by key in each
// locale of the table, as its keyboard gives them (the locale's separator,
// its own digits as text, or Latin digits), from the field as Tab leaves
// it, after a click into its minutes and after Ctrl+A, then a click
// elsewhere: the field shows the time typed and the event holds it.
TEST_F(InputFieldsInScheduleTable, ATimeIsTypedWithTheLocalesSeparatorAndDigitsInEveryLocale)
{
    using F = InputFieldsInScheduleHelpers;
    struct Field
    {
        void (F::*open)(const std::function<void(Place&)>& typing);
        QTime typed;
    };
    const Field fields[] = {{&F::startTime, QTime(19, 30)}, {&F::endTime, QTime(23, 45)}};
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        for (const Field& each : fields) {
            for (const bool latin : {false, true}) {
                for (const int place : {0, 1, 2}) {
                    QString keys, own, shown, stored, reason;
                    (this->*each.open)([&](Place& at) {
                        auto* field = qobject_cast<QDateTimeEdit*>(at.typedInto);
                        ASSERT_NE(field, nullptr);
                        // Shown as the field writes times: this fixture's
                        // window, made before the locale was set, keeps the
                        // digits of its own locale.
                        own = field->locale().toString(each.typed, field->displayFormat());
                        keys = QLocale().toString(each.typed, field->displayFormat());
                        if (latin) {
                            QString ascii;
                            for (const QChar c : keys)
                                ascii += c.isDigit() ? QChar(u'0' + c.digitValue()) : c;
                            keys = ascii;
                        }
                        typeFromPlace(*field, place == 1, QString());
                        if (place == 2)
                            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                        for (const QChar c : keys) {
                            if (c.unicode() >= 0x80)
                                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
                            else if (c == QLatin1Char(':') || c.isUpper())
                                QTest::keyClick(field, c.toLatin1(), Qt::ShiftModifier);
                            else
                                QTest::keyClick(field, c.toLatin1());
                        }
                        const QPoint middle = at.next->rect().center();
                        QWidget* child = at.next->childAt(middle);
                        QWidget* target = child ? child : at.next;
                        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(at.next, middle));
                        settle();
                        shown = at.shown();
                        reason = RefusedText::reasonOf(*field);
                        stored = at.stored();
                    });
                    SCOPED_TRACE(std::string(name) + ": \"" + keys.toStdString() + "\", "
                                 + (place == 0 ? "as opened" : place == 1 ? "after a click into the minutes" : "after Ctrl+A"));
                    EXPECT_EQ(reason.toStdString(), "");
                    EXPECT_EQ(stored.toStdString(), each.typed.toString(Qt::ISODate).toStdString());
                    EXPECT_EQ(shown.toStdString(), own.toStdString());
                }
            }
        }
    }
}

// A start date refused for its two-digit year, then a click into it and a
// whole date typed there, with each locale of the table the default (the
// texts as the field writes dates: this fixture's window keeps the locale
// it was made in): the field holds the date typed, not the keys inserted
// into the refused text, and the event takes it; no reason names the
// refused text any more.
TEST_F(InputFieldsInScheduleTable, AWholeDateTypedOverARefusedOneIsTheDateTyped)
{
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        SCOPED_TRACE(name);
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        QString firstReason, shown, reason, stored, whole;
        startDate([&](Place& at) {
            auto* field = qobject_cast<QDateTimeEdit*>(at.typedInto);
            ASSERT_NE(field, nullptr);
            QString twoDigits = field->displayFormat();
            twoDigits.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
            const QString refused = field->locale().toString(QDate(2027, 12, 31), twoDigits);
            whole = field->locale().toString(QDate(2027, 12, 31), field->displayFormat());
            typeFromPlace(*field, false, QString());
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            for (const QChar c : refused)
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::keyClick(field, Qt::Key_Tab);
            settle();
            firstReason = RefusedText::reasonOf(*field);
            typeFromPlace(*field, true, QString());
            for (const QChar c : whole)
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            shown = field->findChild<QLineEdit*>()->text();
            QTest::keyClick(field, Qt::Key_Tab);
            settle();
            reason = RefusedText::reasonOf(*field);
            stored = at.stored();
        });
        EXPECT_TRUE(firstReason.contains(QStringLiteral("two-digit year"))) << firstReason.toStdString();
        EXPECT_EQ(shown.toStdString(), whole.toStdString());
        EXPECT_EQ(reason.toStdString(), "");
        EXPECT_EQ(stored.toStdString(), "2027-12-31");
    }
}

// "7:45" typed in en-US without its half of the day, into the event time
// page's start and end times as they open, after a click into the minutes
// and after Ctrl+A, then a click elsewhere: refused in words naming "7:45",
// never completed with the AM or PM of the time before; the event keeps its
// time.
TEST_F(InputFieldsInScheduleTable, ATwelveHourTimeTypedWithoutItsHalfOfTheDayIsRefusedInWords)
{
    using F = InputFieldsInScheduleHelpers;
    const ScopedDefaultLocale locale{QLocale(QStringLiteral("en-US"))};
    for (void (F::*open)(const std::function<void(Place&)>&) : {&F::startTime, &F::endTime}) {
        for (const int place : {0, 1, 2}) {
            QString before, shown, stored, reason;
            (this->*open)([&](Place& at) {
                auto* field = qobject_cast<QDateTimeEdit*>(at.typedInto);
                ASSERT_NE(field, nullptr);
                before = at.stored();
                typeFromPlace(*field, place == 1, QString());
                if (place == 2)
                    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                for (const char c : {'7', ':', '4', '5'}) {
                    if (c == ':')
                        QTest::keyClick(field, c, Qt::ShiftModifier);
                    else
                        QTest::keyClick(field, c);
                }
                const QPoint middle = at.next->rect().center();
                QWidget* child = at.next->childAt(middle);
                QWidget* target = child ? child : at.next;
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(at.next, middle));
                settle();
                shown = field->findChild<QLineEdit*>()->text();
                reason = RefusedText::reasonOf(*field);
                stored = at.stored();
            });
            SCOPED_TRACE(place == 0 ? "as opened" : place == 1 ? "after a click into the minutes" : "after Ctrl+A");
            EXPECT_TRUE(reason.contains(QStringLiteral("\u201c7:45\u201d"))) << "refused as: " << reason.toStdString();
            EXPECT_FALSE(shown.contains(QStringLiteral("AM")) || shown.contains(QStringLiteral("PM")))
                << shown.toStdString();
            EXPECT_EQ(stored.toStdString(), before.toStdString());
        }
    }
}

// A start time typed as keys after a refusal, in each locale and in its own
// digits or Latin ones: "25" is refused at its "5", a Backspace puts the
// text right, and the keys typed then ("0:30", ending "20:30") are each
// kept: the field shows the time typed and the event holds it.
TEST_F(InputFieldsInScheduleTable, KeysTypedRightAfterARefusalAreKeptInEveryDigitSystem)
{
    using F = InputFieldsInScheduleHelpers;
    for (const char* name : {"en-GB", "de-DE", "fr-FR", "fa-IR"}) {
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        for (const bool latin : {false, true})
        for (const int after : {0, 1, 2}) {
            QString refusedReason, shown, stored, reason, own;
            startTime([&](Place& at) {
                auto* field = qobject_cast<QDateTimeEdit*>(at.typedInto);
                ASSERT_NE(field, nullptr);
                const QLocale keyboard;
                const auto digitsOf = [&](const QString& text) {
                    QString keys;
                    for (const QChar c : text)
                        keys += c.isDigit() && latin ? QChar(u'0' + c.digitValue()) : c;
                    return keys;
                };
                const auto type = [&](const QString& keys) {
                    for (const QChar c : keys) {
                        if (c.unicode() >= 0x80)
                            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
                        else if (c == QLatin1Char(':'))
                            QTest::keyClick(field, c.toLatin1(), Qt::ShiftModifier);
                        else
                            QTest::keyClick(field, c.toLatin1());
                    }
                };
                own = field->locale().toString(QTime(20, 30), field->displayFormat());
                typeFromPlace(*field, false, QString());
                type(digitsOf(keyboard.toString(25)));
                refusedReason = RefusedText::reasonOf(*field);
                if (after == 0) {
                    QTest::keyClick(field, Qt::Key_Backspace);
                    type(digitsOf(keyboard.toString(0)) + QLatin1Char(':') + digitsOf(keyboard.toString(30)));
                } else {
                    QTest::keyClick(field, after == 1 ? Qt::Key_A : Qt::Key_Escape,
                                    after == 1 ? Qt::ControlModifier : Qt::NoModifier);
                    type(digitsOf(keyboard.toString(20)) + QLatin1Char(':') + digitsOf(keyboard.toString(30)));
                }
                const QPoint middle = at.next->rect().center();
                QWidget* child = at.next->childAt(middle);
                QWidget* target = child ? child : at.next;
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(at.next, middle));
                settle();
                shown = at.shown();
                reason = RefusedText::reasonOf(*field);
                stored = at.stored();
            });
            SCOPED_TRACE(std::string(name) + (latin ? ", Latin digits" : ", the locale's digits")
                         + (after == 0 ? ", Backspace" : after == 1 ? ", Ctrl+A" : ", Escape"));
            EXPECT_NE(refusedReason.toStdString(), "") << "25 was taken as an hour";
            EXPECT_EQ(reason.toStdString(), "");
            EXPECT_EQ(stored.toStdString(), "20:30:00");
            EXPECT_EQ(shown.toStdString(), own.toStdString());
        }
    }
}

// The reason at an exception's refused date ("32" typed into its start, a
// range typed backwards into its end) stands on the screen over no control
// of the form nor of the helper under it: Add Exception, which the refusal
// disables, the other date, the helper's own buttons.
TEST_F(InputFieldsInScheduleTable, TheReasonAtARefusedExceptionDateCoversNoControl)
{
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "a range typed backwards" : "\"32\" typed into the start");
        QStringList covered;
        bool shown = false;
        exceptionForm([&](ExceptionDateRangeListEdit& list) {
            QDateEdit* field = list.startField();
            if (backwards) {
                QTest::keyClicks(field, QStringLiteral("25Mar2027"));
                QTest::keyClick(field, Qt::Key_Tab);
                settle();
                field = list.endField();
                field->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QToolTip::hideText();
                QTest::keyClicks(field, QStringLiteral("4Mar2027"));
                QTest::keyClick(field, Qt::Key_Tab);
            } else {
                QToolTip::hideText();
                QTest::keyClicks(field, QStringLiteral("32"));
            }
            settle();
            EXPECT_FALSE(list.commitButton()->isEnabled());
            QWidget* tip = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->inherits("QTipLabel") && top->isVisible())
                    tip = top;
            if (!tip)
                return;
            shown = true;
            const QRect at = tip->geometry();
            if (const QScreen* screen = field->screen(); screen && !screen->availableGeometry().contains(at))
                covered << QStringLiteral("(off the screen)");
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible() || top == tip)
                    continue;
                for (QWidget* control : top->findChildren<QWidget*>()) {
                    const bool isControl = control->inherits("QAbstractButton")
                                           || control->inherits("QAbstractSpinBox") || control->inherits("QLineEdit")
                                           || control->inherits("QComboBox");
                    if (!isControl || !control->isVisible() || control == field || field->isAncestorOf(control)
                        || control->isAncestorOf(field))
                        continue;
                    if (at.intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())))
                        covered << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(control->metaObject()->className()),
                                                                 control->objectName());
                }
            }
            QTest::keyClick(field, Qt::Key_Escape);
            settle();
            if (list.discardQuestion()->isVisible())
                QTest::mouseClick(list.discardButton(), Qt::LeftButton);
            settle();
        });
        EXPECT_TRUE(shown) << "no reason at the field";
        EXPECT_TRUE(covered.isEmpty()) << covered.join(QStringLiteral(", ")).toStdString();
    }
}

} // namespace InputFieldsInScheduleHelpersTestFile
