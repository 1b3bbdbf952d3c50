// The per-kind editors of the tag helper on a real activated project (the
// real engine's tag model, undo framework and usage tracker): the day/night
// rule with its Commit check, the type-of-day list's unassigned weekdays,
// the properties columns of each kind, and the tag editors of day types,
// seasons and 24-hour rhythms, driven through their controls. The default
// locale is set per test.

#include "application/activated_project.h"
#include "appengine/usage_tracker/usage_record.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/set_day_in_day_of_week_tag_command.h"
#include "helpers/configure_tags/allow_schedule_edits_component.h"
#include "helpers/configure_tags/annual_event_tag_widget.h"
#include "helpers/configure_tags/astro_or_actual_time_component.h"
#include "helpers/configure_tags/common_tag_set_properties_widget.h"
#include "helpers/configure_tags/common_tag_widget.h"
#include "helpers/configure_tags/day_check_box_widget.h"
#include "helpers/configure_tags/day_month_widget.h"
#include "helpers/configure_tags/day_or_night_tags_widget.h"
#include "helpers/configure_tags/days_of_week_tag_widget.h"
#include "helpers/configure_tags/description_component.h"
#include "helpers/configure_tags/timeout_component.h"
#include "helpers/configure_tags/type_of_day_tags_widget.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/custom_tag_set.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/tag_set_builder.h"
#include "models/tag_model.h"
#include "pellin_widgets/input/day_in_month_spin_box.h"
#include "pellin_widgets/input/month_combo_box.h"
#include "scheduling/scoped_default_locale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimeEdit>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace TagSetKindsTestFile {

// Has no content of its own: each test makes the sets it needs with readyMade() and puts the
// editor widgets directly on them, without the helper around them. Results are read back from the
// archive and the undo stack.
class TagSetKinds : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }

    // What each widget here is constructed with. The developer flag is off unless a test asks for
    // it, and the properties test shows the one extra component it brings.
    ConfigureTagsServices services(bool developer = false)
    {
        return {engine->tagModel(), engine->services().undoFramework(),  engine->services().commandServices(),
                engine->services().flavour(),  engine->colourPalettes(), developer};
    }
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    // Makes a set with its standard tags inside an edit and returns its object number.
    std::uint32_t readyMade(std::uint8_t kind)
    {
        std::optional<std::uint32_t> id;
        edit([&] { id = VeskoOperations::createTagSet(kind, {}); });
        // An ASSERT cannot be used in a function that returns a value, so a failure is only
        // recorded here and the caller goes on with 0.
        EXPECT_TRUE(id);
        return id.value_or(0);
    }
    // The tests pick tags by their position in this list, so its order matters to them. A missing
    // set gives an empty list.
    static std::vector<std::uint32_t> tagsOf(std::uint32_t setId)
    {
        const auto set = Archive::findObject<TagSet>(setId);
        return set ? set->getTagIds() : std::vector<std::uint32_t>{};
    }
    // Writes to the tag in an edit, without a widget or a command, to prepare the times before an
    // editor loads them.
    void setFixedStart(std::uint32_t tagId, QTime time)
    {
        edit([&] {
            auto tag = Archive::editObject<AstroOrActualTimeTag>(tagId);
            tag->setTimeKind(AstroOrActualTimeComponent::FixedTime);
            tag->setActualTime(time);
        });
    }
    // Changes the day with a command on the undo framework and not through a widget, so a widget
    // that is already open is not the one making the change.
    void setDay(std::uint32_t tagId, Pellin::Day day, bool on)
    {
        auto command = std::make_unique<SetDayInDayOfWeekTagCommand>(tagId, std::uint8_t(day), on,
                                                                     engine->services().commandServices());
        EXPECT_TRUE(engine->services().undoFramework().push(command));
    }
    // Finds a box by its day because the order of the boxes depends on the locale. Null if no box
    // has that day.
    static DayCheckBoxWidget* boxOf(const DaysOfWeekTagWidget& widget, Pellin::Day day)
    {
        for (DayCheckBoxWidget* box : widget.dayBoxes())
            if (box->day() == day)
                return box;
        return nullptr;
    }

    // The base for each test. The weekday test puts another locale on top of it for each of its
    // cases.
    ScopedDefaultLocale locale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
};

// ---- day/night ----

// Loading never complains; the first Commit arms the check, which then
// follows every change at once.
TEST_F(TagSetKinds, TheDayStartsBeforeTheNightOnceCommitIsAsked)
{
    const std::uint32_t set = readyMade(TagSet::DayNight);
    const std::vector<std::uint32_t> tags = tagsOf(set);
    ASSERT_EQ(tags.size(), 2u);
    // The night tag comes first in the set and the day tag second.
    const std::uint32_t night = tags[0];
    const std::uint32_t day = tags[1];
    // 06:00 and 18:00 are in the right order, so the widget starts from a valid rule.
    setFixedStart(day, QTime(6, 0));
    setFixedStart(night, QTime(18, 0));
    DayOrNightTagsWidget widget(services());
    widget.show();
    widget.setTagSet(set);
    EXPECT_TRUE(widget.isValid());

    // Reversed before any Commit: no error, no report.
    QSignalSpy reports(&widget, &DayOrNightTagsWidget::validityChanged);
    // 19:00 is later than the night's 18:00. The time is still written to the tag at once; only
    // the verdict is held back.
    widget.dayStart()->timeEdit()->setTime(QTime(19, 0));
    EXPECT_EQ(Archive::findObject<AstroOrActualTimeTag>(day)->getActualTime(), QTime(19, 0));
    EXPECT_TRUE(widget.isValid());
    EXPECT_TRUE(widget.dayStart()->errorLabel()->isHidden());
    EXPECT_EQ(reports.count(), 0);

    // Asking has an effect of its own: it runs the check and shows the error label, and from here
    // on each change is judged.
    EXPECT_FALSE(widget.canCommit());
    EXPECT_FALSE(widget.dayStart()->errorLabel()->isHidden());
    // Drops what canCommit() itself may have reported, so that only the next change counts.
    reports.clear();
    // 20:00 is later than the day's 19:00, so moving the night repairs the rule although the error
    // is shown at the day's editor.
    widget.nightStart()->timeEdit()->setTime(QTime(20, 0));
    EXPECT_GE(reports.count(), 1);
    EXPECT_TRUE(widget.isValid());
    EXPECT_TRUE(widget.dayStart()->errorLabel()->isHidden());
    EXPECT_EQ(Archive::findObject<AstroOrActualTimeTag>(night)->getActualTime(), QTime(20, 0));

    // Equal fixed times are refused as well.
    widget.dayStart()->timeEdit()->setTime(QTime(20, 0));
    // Both are at 20:00 now. The day must start strictly before the night.
    EXPECT_FALSE(widget.isValid());
    // Takes the validator away but keeps the last verdict, so the widget still says invalid
    // afterwards.
    widget.deactivate();
    EXPECT_FALSE(widget.isValid());
    EXPECT_EQ(widget.validator(), nullptr);
}

// ---- type of day ----

TEST_F(TagSetKinds, UnassignedWeekdaysAreNamedSundayFirst)
{
    // A type-of-day set in which no weekday is assigned. It is put together by hand, since
    // createTagSet() gives one with all seven days assigned, as the second half of the test shows.
    std::uint32_t empty = 0;
    edit([&] {
        std::shared_ptr<TagSet> made(TagSetBuilder::makeTagSet(TagSet::TypeOfDay));
        // Handed to addObject() as invalid and read back afterwards as the number of the new set.
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(TagSet::_getArrayId(), id, Archive::PointerBase(made));
        // The set was added directly to the archive, so the usage tracker is told about it here.
        UsageTracker::addTagSet(*Archive::findCommittedObject<TagSet>(std::uint32_t(id)));
        empty = std::uint32_t(id);
    });
    TypeOfDayTagsWidget widget(services());
    widget.setTagSet(empty);
    // Makes sure the widget took the set before its days are judged. The number is widened because
    // tagSetId() is a signed 64-bit value.
    ASSERT_EQ(widget.tagSetId(), std::int64_t(empty));
    EXPECT_FALSE(widget.canCommit());
    EXPECT_EQ(widget.unassignedDayNames(),
              QStringLiteral("Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday"));

    const std::uint32_t week = readyMade(TagSet::TypeOfDay);
    widget.setTagSet(week);
    EXPECT_TRUE(widget.canCommit());
    // The first part is the title of the error, empty when there is nothing to complain about.
    EXPECT_TRUE(widget.commitError().first.isEmpty());
    // In a ready-made set the weekend tag comes first and the working tag second.
    const std::uint32_t weekend = tagsOf(week)[0];
    setDay(weekend, Pellin::Day::Sunday, false);
    setDay(weekend, Pellin::Day::Saturday, false);
    // The cached days hold until the set is refreshed.
    EXPECT_TRUE(widget.canCommit());
    // Reads the days again. Before this call the widget still answers from the seven assigned days
    // it loaded.
    widget.refreshTagSet();
    EXPECT_FALSE(widget.canCommit());
    const auto [title, text] = widget.commitError();
    EXPECT_EQ(title, QStringLiteral("All days must have an assigned tag."));
    // Sunday comes first although the fixture's locale starts its week on Monday: this list has a
    // fixed order, unlike the weekday boxes.
    EXPECT_TRUE(text.contains(QStringLiteral("Sunday, Saturday"))) << text.toStdString();
}

// ---- properties ----

TEST_F(TagSetKinds, EachKindShowsItsComponentsAndIgnoresOtherKinds)
{
    // Counts the components whose editor exists and was not hidden. These widgets are never shown,
    // so isVisible() would be false for each of them and isHidden() is asked instead.
    const auto shown = [](const CommonTagSetPropertiesWidget& widget) {
        int count = 0;
        for (const FormComponent* component : widget.components())
            count += component->editor() && !component->editor()->isHidden() ? 1 : 0;
        return count;
    };
    CommonTagSetPropertiesWidget custom(TagSet::Custom, services());
    // The same kind with the developer flag on shows one component more, 7 instead of 6, and has a
    // timeout component.
    CommonTagSetPropertiesWidget developer(TagSet::Custom, services(true));
    EXPECT_EQ(shown(custom), 6);
    EXPECT_EQ(shown(developer), 7);
    EXPECT_TRUE(developer.component<TimeoutComponent>());

    // Two numbers for each kind, because a component can be made and yet kept hidden: the
    // day/night kind has 5 and shows 4.
    struct Case
    {
        std::uint8_t kind;
        int components;
        int shown;
    };
    const Case cases[] = {
        {TagSet::Occupancy, 5, 5},  {TagSet::DayNight, 5, 4}, {TagSet::TwentyFourHourRhythm, 4, 3},
        {TagSet::TypeOfDay, 3, 3},  {TagSet::OpeningTimes, 5, 4}, {TagSet::Emergency, 4, 4},
        {TagSet::Season, 5, 4},     {TagSet::RotaryDial, 2, 2},
    };
    for (const Case& c : cases) {
        CommonTagSetPropertiesWidget widget(c.kind, services());
        // The kind is printed as an int since a std::uint8_t would come out as a character.
        EXPECT_EQ(int(widget.components().size()), c.components) << int(c.kind);
        EXPECT_EQ(shown(widget), c.shown) << int(c.kind);
    }

    const std::uint32_t mood = readyMade(TagSet::Custom);
    // Gives the set a description that can be recognised, to tell later whether the widget still
    // shows it.
    edit([&] { Archive::editObject<CustomTagSet>(mood)->setDescription(QStringLiteral("Evening moods")); });
    const std::uint32_t dayNight = readyMade(TagSet::DayNight);
    custom.setTagSet(mood);
    auto* description = custom.component<DescriptionComponent>();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->value().toString(), QStringLiteral("Evening moods"));
    // A day/night set given to a widget of the custom kind is ignored: the set number, the shown
    // text and the component's object all stay with the earlier set.
    custom.setTagSet(dayNight);
    EXPECT_EQ(custom.tagSetId(), std::int64_t(mood));
    EXPECT_EQ(description->value().toString(), QStringLiteral("Evening moods"));
    EXPECT_EQ(description->objectId, int(mood));
}

// ---- day types ----

TEST_F(TagSetKinds, WeekdayBoxesFollowTheLocalesWeek)
{
    struct Case
    {
        QLocale locale;
        Pellin::Day first;
        Pellin::Day last;
        QString firstName;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), Pellin::Day::Monday, Pellin::Day::Sunday,
         QStringLiteral("Monday")},
        {QLocale(QLocale::English, QLocale::UnitedStates), Pellin::Day::Sunday, Pellin::Day::Saturday,
         QStringLiteral("Sunday")},
    };
    for (const Case& c : cases) {
        // Must come before the widget, which makes and orders its boxes while it is constructed.
        ScopedDefaultLocale scoped(c.locale);
        DaysOfWeekTagWidget widget(services());
        EXPECT_EQ(widget.dayBoxes().front()->day(), c.first);
        EXPECT_EQ(widget.dayBoxes().back()->day(), c.last);
        EXPECT_EQ(widget.dayBoxes().front()->checkBox()->text(), c.firstName);
    }
}

// Checking a day another type holds moves it in one step; unchecking gives it
// back to its former holder, or leaves it unheld ("Not set").
TEST_F(TagSetKinds, AWeekdayMovesBetweenDayTypesInOneStep)
{
    const std::uint32_t set = readyMade(TagSet::TypeOfDay);
    const std::uint32_t weekend = tagsOf(set)[0];
    const std::uint32_t working = tagsOf(set)[1];
    // Asks the stored tag and not the check box, so the checks see what was really written.
    const auto holds = [](std::uint32_t tag, Pellin::Day day) {
        return Archive::findObject<DaysOfWeekTag>(tag)->isDaySet(std::uint8_t(day));
    };
    DaysOfWeekTagWidget widget(services());
    widget.show();
    widget.setTag(weekend);
    ASSERT_EQ(widget.tagId(), std::int64_t(weekend));
    DayCheckBoxWidget* monday = boxOf(widget, Pellin::Day::Monday);
    ASSERT_NE(monday, nullptr);
    EXPECT_FALSE(monday->isChecked());
    EXPECT_FALSE(monday->holderNote()->isHidden());
    // Names the other day type that holds Monday at this moment.
    EXPECT_EQ(monday->holderNote()->text(), QStringLiteral("Working"));

    const int steps = stack().count();
    monday->checkBox()->click();
    // One click changes two tags, Monday on for the weekend and off for the working days, in a
    // single step, so one undo puts both back.
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_TRUE(holds(weekend, Pellin::Day::Monday));
    EXPECT_FALSE(holds(working, Pellin::Day::Monday));
    stack().undo();
    EXPECT_FALSE(holds(weekend, Pellin::Day::Monday));
    EXPECT_TRUE(holds(working, Pellin::Day::Monday));
    stack().redo();
    // Undo and redo changed the tags without a click in the widget. The click below toggles
    // whatever the box shows, so the box has to be brought up to date first.
    widget.refresh();
    // Unchecked again: Monday returns to the type that held it when shown.
    monday->checkBox()->click();
    EXPECT_TRUE(holds(working, Pellin::Day::Monday));
    EXPECT_FALSE(holds(weekend, Pellin::Day::Monday));

    // A day nobody else held goes to nobody.
    widget.setTag(working);
    DayCheckBoxWidget* tuesday = boxOf(widget, Pellin::Day::Tuesday);
    // A click only unchecks a box that is checked, so this must hold for the next line to mean
    // anything.
    ASSERT_TRUE(tuesday->isChecked());
    tuesday->checkBox()->click();
    EXPECT_FALSE(holds(working, Pellin::Day::Tuesday));
    // The tracker has no tag for Tuesday any more, which tells an unheld day from one that moved
    // to the other type.
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(std::uint32_t(Pellin::Day::Tuesday)), UsageRecords::NoId);
    // After this the box turns from checked to the "Not set" warning. The holder note stays hidden
    // because there is no holder to name.
    widget.refresh();
    EXPECT_FALSE(tuesday->isChecked());
    EXPECT_FALSE(tuesday->warningNote()->isHidden());
    EXPECT_EQ(tuesday->warningNote()->text(), QStringLiteral("Not set"));
    EXPECT_TRUE(tuesday->holderNote()->isHidden());
}

// ---- custom tags ----

TEST_F(TagSetKinds, TheDefaultTagNamesItselfAndOffersNoButton)
{
    const std::uint32_t set = readyMade(TagSet::Custom);
    const std::vector<std::uint32_t> tags = tagsOf(set);
    CommonTagWidget widget(TagSet::Custom, services());
    widget.setTag(tags[0]);
    // The first tag of a ready-made custom set is its default, so there is nothing to offer. The
    // second tag below turns button and label round.
    EXPECT_TRUE(widget.setAsDefaultButton()->isHidden());
    EXPECT_FALSE(widget.defaultLabel()->isHidden());
    // Only the ending is compared, so the name of the tag in front of it is left open.
    EXPECT_TRUE(widget.defaultLabel()->text().endsWith(QStringLiteral(" is the default tag")));
    widget.setTag(tags[1]);
    EXPECT_FALSE(widget.setAsDefaultButton()->isHidden());
    EXPECT_TRUE(widget.defaultLabel()->isHidden());
    // A tag of a kind without a tag editor leaves the widget as it was.
    const std::uint32_t dayNight = readyMade(TagSet::DayNight);
    widget.setTag(tagsOf(dayNight)[0]);
    // The widget still stands on the second custom tag.
    EXPECT_EQ(widget.tagId(), std::int64_t(tags[1]));
}

// ---- seasons ----

TEST_F(TagSetKinds, SeasonDatesFitTheirMonthAndStayUnique)
{
    const std::uint32_t set = readyMade(TagSet::Season);
    // Spring, summer, autumn and winter, each on the 1st.
    const std::vector<std::uint32_t> tags = tagsOf(set);
    ASSERT_EQ(tags.size(), 4u);
    // Stored months count from 0 and days from 1, so the first season is put on 1 February and the
    // second on 31 March. The second date is the one the end of the test collides with.
    edit([&] {
        auto first = Archive::editObject<AnnualEventTag>(tags[0]);
        first->setMonth(1);
        first->setDay(1);
        auto second = Archive::editObject<AnnualEventTag>(tags[1]);
        second->setMonth(2);
        second->setDay(31);
    });
    AnnualEventTagWidget widget(services());
    widget.show();
    widget.setTag(tags[0]);
    EXPECT_EQ(widget.dayMonth()->day(), 1);
    EXPECT_EQ(widget.dayMonth()->month(), Pellin::Month::February);
    widget.setTag(tags[1]);
    EXPECT_EQ(widget.dayMonth()->day(), 31);
    EXPECT_EQ(widget.dayMonth()->month(), Pellin::Month::March);

    // Five steps of the day box are one undo step.
    widget.setTag(tags[0]);
    // Taken after the tag is loaded, so only the steps of the day box are counted.
    const int steps = stack().count();
    // The day goes from 1 to 6, and the five changes are merged on the stack.
    for (int i = 0; i < 5; ++i)
        widget.dayMonth()->dayBox()->spinBox()->stepUp();
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(Archive::findObject<AnnualEventTag>(tags[0])->getDay(), 6);

    // 31 January then February shows 29 February; the change is reported once.
    QSignalSpy dates(widget.dayMonth(), &DayMonthWidget::dateChanged);
    // The month goes to January first because 31 does not fit February. The box counts its months
    // from 0, like the stored value.
    widget.dayMonth()->monthBox()->comboBox()->setCurrentIndex(0);
    widget.dayMonth()->dayBox()->spinBox()->setValue(31);
    EXPECT_EQ(Archive::findObject<AnnualEventTag>(tags[0])->getDay(), 31);
    // Forgets the signals of the move to 31 January, so that only the next change of month is
    // counted.
    dates.clear();
    // February takes up to 29 here, whatever the year. The month and the day both change, 31
    // becoming 29, yet there is one signal and both values are stored.
    widget.dayMonth()->monthBox()->comboBox()->setCurrentIndex(1);
    EXPECT_EQ(widget.dayMonth()->day(), 29);
    EXPECT_EQ(dates.count(), 1);
    EXPECT_EQ(Archive::findObject<AnnualEventTag>(tags[0])->getDay(), 29);
    EXPECT_EQ(Archive::findObject<AnnualEventTag>(tags[0])->getMonth(), 1);
    // April has room for more, but the day stays at 29: a shortened day does not grow back.
    widget.dayMonth()->monthBox()->comboBox()->setCurrentIndex(3);
    EXPECT_EQ(widget.dayMonth()->day(), 29);

    // The other season's date is refused with the notice and no step.
    widget.dayMonth()->monthBox()->comboBox()->setCurrentIndex(2);
    QSignalSpy validity(&widget, &AnnualEventTagWidget::validityChanged);
    // Taken after the move to March, which is a change of its own, so the comparison covers only
    // the refused day.
    const int before = stack().count();
    const auto was = Archive::findObject<AnnualEventTag>(tags[0]);
    // The day is 29 here, kept as a plain number to compare with the tag after the refusal.
    const int wasDay = was->getDay();
    // 31 March belongs to the second season. The editor turns invalid and shows its notice, while
    // the stored tag keeps its day and nothing is pushed on the stack.
    widget.dayMonth()->dayBox()->spinBox()->setValue(31);
    EXPECT_FALSE(widget.isValid());
    EXPECT_EQ(validity.count(), 1);
    EXPECT_FALSE(widget.errorLabel()->isHidden());
    EXPECT_EQ(widget.errorLabel()->text(), QStringLiteral("A tag is already configured for the selected date."));
    EXPECT_EQ(Archive::findObject<AnnualEventTag>(tags[0])->getDay(), wasDay);
    EXPECT_EQ(stack().count(), before);
}

} // namespace TagSetKindsTestFile
