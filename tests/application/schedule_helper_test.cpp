// The schedule helper's add, edit and delete flows on a real activated
// project: a tag set the calendar may schedule with a daily and a one-off
// event, two spaces with a scene each (one scheduled), a day-or-night set
// whose tags make their own events, and Berlin as the project's location
// (no daylight saving) for the real sun calculator. "Today" is fixed and the
// locale is set per test. The helper is shown, not run modally; its pages
// are driven through their lists, fields and buttons.

#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "application/card_lines.h"
#include "application/english_catalogue.h"
#include "archive/typed_access.h"
#include "commands/operations/scene_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/remove_scheduled_event_command.h"
#include "helpers/helper_menu_page.h"
#include "helpers/schedule/astro_time_edit.h"
#include "helpers/schedule/calendar_page.h"
#include "helpers/schedule/date_move_actions.h"
#include "helpers/schedule/delete_recurring_event_page.h"
#include "helpers/schedule/duration_edit.h"
#include "helpers/schedule/edit_end_time_widget.h"
#include "helpers/schedule/edit_event_time_page.h"
#include "helpers/schedule/edit_recurrences_widget.h"
#include "helpers/schedule/edit_start_time_widget.h"
#include "helpers/schedule/event_summary_model.h"
#include "helpers/schedule/event_summary_page.h"
#include "helpers/schedule/exception_date_range_list_edit.h"
#include "helpers/schedule/schedule_helper.h"
#include "helpers/schedule/select_event_object_page.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/auto_scheduled_object.h"
#include "model/core/complex_auto_scheduled_object.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/project_properties.h"
#include "model/core/schedule_view_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/view_state_ids.h"
#include "model/programming/scene.h"
#include "models/schedule_tag_set_model.h"
#include "operations/schedule_builder.h"
#include "operations/scheduling_event_creation.h"
#include "operations/space_operations.h"
#include "operations/tag_owned_event.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/astro/zone_clock_differences.h"
#include "scheduling/event/scheduling_names.h"
#include "scheduling/geo/city_clock_note.h"
#include "scheduling/geo/city_model.h"
#include "scheduling/scoped_default_locale.h"
#include "style/vesko_segmented_control.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include "style/vesko_message_overlay_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QTimer>
#include <QComboBox>
#include <QDateEdit>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>
#include <QToolBar>
#include <QToolTip>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace ScheduleHelperTestFile {

using Scheduling::RecurrenceRule;

// The fixed day reaches the helper as the last member of services(). The fixture's events are laid
// around it: the daily series has been running since 1 June, so it has occurrences both on this
// day and on Friday, while the one-off event falls on the Thursday between them.
const QDate Today(2026, 6, 10); // a Wednesday
const QDate Friday(2026, 6, 12);

// Builds a coordinate from whole degrees and minutes, the last field staying zero. The sign is a
// field of its own, so degrees are passed unsigned: Reykjavik's 21 degrees 56 minutes west is
// coord(true, 21, 56). Each part is narrowed to eight bits, which holds every degree value up to
// 180.
GeoCoord coord(bool negative, int degrees, int minutes = 0)
{
    return GeoCoord{std::uint8_t(negative ? 1 : 0), std::uint8_t(degrees), std::uint8_t(minutes), 0};
}

// The fixture keeps ids rather than object pointers, and the tests look the objects up again after
// each command. SetUp() builds the project, open() puts a helper on it, and the tests compare the
// helper's pages with the committed events and with the text of the last command on the undo
// stack.
class ScheduleHelperTest : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }
    bool showsWindow() const override { return true; }

    // Builds in the order the ids are needed: the tag set before the tag events, the spaces before
    // their scenes, the scene before its event. Each edit() block ends before the next step looks
    // up what it made.
    void SetUp() override
    {
        AppTest::ActivatedProject::SetUp();
        // A failed ASSERT in the base SetUp() only returns from that function. Without this check
        // the steps below would go on to edit a project that was never set up.
        if (HasFatalFailure())
            return;
        edit([&] {
            tagSet = *VeskoOperations::createTagSet(TagSet::Occupancy, {});
            Archive::editObject<TagSet>(tagSet)->setColour(0xFFD01010u);
            // Lets the calendar schedule this set's tags. The object page's tag row is enabled on
            // the strength of it, and its list then has this one set to choose.
            Archive::editObject<TagSet>(tagSet)->setEditableByCalendar(true);
            LocationData berlin;
            berlin.latitude = coord(false, 52, 31);
            berlin.longitude = coord(false, 13, 24);
            // The offset counts minutes, so this is UTC+1. No daylight saving rule is filled in,
            // so the clocks stay at UTC+1 in June as well, and the end editor's sun event is
            // worked out on that clock.
            berlin.gmtOffset = 60;
            Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId)->setLocationData(berlin);
        });
        const auto set = Archive::findObject<TagSet>(tagSet);
        // Takes the first tag that is not the set's default: index 1 when the default stands at
        // index 0, otherwise index 0. The events therefore activate a tag other than the one the
        // set falls back to.
        tag = set->getTagId(0) == set->getDefaultTagId() ? set->getTagId(1) : set->getTagId(0);
        // Array 47 marks an event whose object is a tag and 48 one whose object is a scene; the
        // object page reports the same two numbers from objectArray().
        daily = addEvent(47, tag, QDate(2026, 6, 1), QTime(10, 0), 3600, RecurrenceRule::daily());
        once = addEvent(47, tag, QDate(2026, 6, 11), QTime(16, 0), 3600, RecurrenceRule());
        edit([&] {
            // The two squares are 10 wide and start 20 apart, at x 0 to 10 and 20 to 30, so they
            // do not touch. Each scene is created at the corner of its own space, which is what
            // later ties it to that space in the object page's lists.
            for (int i = 0; i < 2; ++i) {
                spaces[i] = TarnelOperations::createSpace(QPointF(20.0 * i, 0), QPolygonF(QRectF(20.0 * i, 0, 10, 10)),
                                                          Space::TopLevelSpaceId);
                scenes[i] = VeskoOperations::createStaticKindScene(SpaceLocation{spaces[i], QPointF(20.0 * i, 0)}, 0);
            }
        });
        sceneEvent = addEvent(48, scenes[0], Today, QTime(12, 0), 3600, RecurrenceRule());
        // The scene's use by the event is recorded in a step of its own, because addEvent() only
        // writes the scene's id into the event.
        edit([&] { UsageTracker::addEventToScene(sceneEvent, scenes[0]); });
        edit([&] {
            Archive::ObjectPtr<ScheduleViewState> state(
                Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::ScheduleView));
            state->setTagSetVisible(tagSet, true);
        });
    }
    // Takes things down in the reverse order of their dependence: the helper works on the engine's
    // models and undo framework, so it has to go while the engine is still there. Left to the
    // fixture's destructor, it would outlive the base class's TearDown().
    void TearDown() override
    {
        helper.reset();
        engine->services().undoFramework().baseStack()->clear();
        AppTest::ActivatedProject::TearDown();
    }

    // Creates one event and returns its id, which stays valid after the edit block while the
    // object pointer is left behind. The array number says whether the object id is a tag (47) or
    // a scene (48), the length is in seconds, and a default-constructed rule makes an event that
    // takes place once.
    std::uint32_t addEvent(std::uint32_t array, std::uint32_t object, const QDate& date, const QTime& time,
                           std::int64_t seconds, const RecurrenceRule& rule)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            id = std::uint32_t(made->getObjectId());
            made->setDataObjectArray(array);
            made->setDataObjectId(object);
            Scheduling::Extent extent;
            extent.setStartDate(date);
            extent.setStartTime(time);
            extent.setDuration(seconds);
            // The extent is filled in completely before it is handed over, so the event gets its
            // start date, start time and length in one piece.
            made->setFirstExtent(extent);
            made->setRule(rule);
        });
        return id;
    }
    // The project at Reykjavik and an event of the tag at civil dusk from
    // 1 June 2027, a day without one.
    std::uint32_t civilDuskAtReykjavik(const RecurrenceRule& rule)
    {
        // The location is changed before the event is made. The offset is zero and the longitude
        // is flagged negative for west, unlike Berlin's.
        edit([&] {
            LocationData reykjavik;
            reykjavik.latitude = coord(false, 64, 8);
            reykjavik.longitude = coord(true, 21, 56);
            reykjavik.gmtOffset = 0;
            Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId)->setLocationData(reykjavik);
        });
        // The clock time is left invalid because the edit below replaces it with the sun event.
        // The date and the length of one hour given here stay in force.
        const std::uint32_t dusk = addEvent(47, tag, QDate(2027, 6, 1), QTime(), 3600, rule);
        edit([&] {
            auto made = Archive::editObject<Vesko::SchedulingEvent>(dusk);
            // Works on a copy of the extent that addEvent() stored and writes the whole copy back,
            // so that only the kind of start changes. The zero is an offset in seconds: exactly at
            // civil dusk.
            Scheduling::Extent extent = made->getFirstExtent();
            extent.setStartAstroTime({Scheduling::AstroType::CivilDusk, 0});
            made->setFirstExtent(extent);
        });
        return dusk;
    }
    // A day-or-night set's first tag's own event.
    std::uint32_t dayNightEvent()
    {
        // Creates a new set at each call and then walks its tags in order. The first one that owns
        // an event supplies the result, so the event found was made by the program and not by
        // addEvent().
        std::uint32_t set = 0;
        edit([&] { set = *VeskoOperations::createTagSet(TagSet::DayNight, {}); });
        for (const std::uint32_t id : Archive::findCommittedObject<TagSet>(set)->getTagIds()) {
            // A set may hold tags that own no event. Those either fail the cast or carry the id
            // 0xFFFFFFFF, and both are passed over.
            const auto t = Archive::findCommittedObject<Tag>(id);
            if (const auto* own = dynamic_cast<const AutoScheduledObject*>(t.get());
                own && own->getEventId() != 0xFFFFFFFFu)
                return own->getEventId();
        }
        return 0xFFFFFFFFu;
    }
    // The collaborators a helper is built on, taken from the live engine, so that its commands
    // land on the same undo stack the tests read. The city model is handed over as the member
    // function to call instead of as its result.
    ScheduleHelperServices services()
    {
        return {engine->scheduleTagSetModel(),
                engine->tagModel(),
                engine->spaceModel(),
                engine->spaceMetaData(),
                engine->services().undoFramework(),
                engine->services().commandServices(),
                later(engine->services(), &VeskoServices::cityModel),
                engine->sceneModel(),
                Today};
    }
    // Shows the helper as a real, active window of a fixed size. Many tests depend on that:
    // isVisible() is false for any widget inside a hidden window, and the focus checks need an
    // active one. Events are processed once so that showing and activating have taken effect on
    // return.
    ScheduleHelper& open()
    {
        helper = std::make_unique<ScheduleHelper>(services());
        helper->resize(1400, 900);
        helper->show();
        helper->activateWindow();
        QApplication::setActiveWindow(helper.get());
        QCoreApplication::processEvents();
        return *helper;
    }
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    // The text of the topmost command on the stack, or an empty string for an empty stack. It
    // reads by count and not by the current position, so after an undo it would still name the
    // command just undone. Tests that undo compare the objects instead.
    QString lastCommand() { return stack().count() ? stack().text(stack().count() - 1) : QString(); }
    // Reads the committed state, not one still being edited. The pointer is false once the event
    // has been deleted, which is how the delete tests tell.
    static Archive::ConstObjectPtr<Vesko::SchedulingEvent> event(std::uint32_t id)
    {
        return Archive::findCommittedObject<Vesko::SchedulingEvent>(id);
    }
    std::uint32_t newestEvent() const
    {
        std::uint32_t newest = 0;
        for (std::uint32_t id = 0; id < 1000; ++id)
            if (event(id) && id != daily && id != once && id != sceneEvent)
                newest = id;
        return newest;
    }
    // Replaces the selection as a click would, then lets the page react. The row is counted under
    // the list's root index, because a list may show only the children of one parent. A row of -1,
    // which is rowOf()'s answer for nothing found, gives an invalid index and leaves nothing
    // selected.
    static void select(QListView& list, int row)
    {
        list.selectionModel()->select(list.model()->index(row, 0, list.rootIndex()),
                                      QItemSelectionModel::ClearAndSelect);
        QCoreApplication::processEvents();
    }
    // Finds a row by the id stored under a data role, so that tests do not depend on the sorting
    // of a list. The tag list is asked with role 256, the space and scene lists with 257. A row
    // without data under the role reads as 0, so an id of 0 would match it.
    static int rowOf(QListView& list, int role, qint64 id)
    {
        for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row)
            if (list.model()->index(row, 0, list.rootIndex()).data(role).toLongLong() == id)
                return row;
        return -1;
    }

    // A member, so the locale is in force before SetUp() runs and until the fixture goes. Expected
    // dates such as 01/06/2026 and weeks beginning on a Monday rest on it instead of on the
    // machine's settings.
    ScopedDefaultLocale locale{ScopedDefaultLocale::mondayFirst()};
    // Null until open() is called. Tests that use it directly have to open the helper first.
    std::unique_ptr<ScheduleHelper> helper;
    std::uint32_t tagSet = 0;
    std::uint32_t tag = 0;
    std::uint32_t daily = 0;
    std::uint32_t once = 0;
    std::uint32_t spaces[2] = {};
    std::uint32_t scenes[2] = {};
    std::uint32_t sceneEvent = 0;
};

// Runs one helper through adding, editing and adding again. The masks and the finish text differ
// between the two modes, so the third round would show any value that editing left behind.
TEST_F(ScheduleHelperTest, AddingAndEditingSetTheirMasksAndFinishTexts)
{
    ScheduleHelper& h = open();
    EXPECT_EQ(h.windowTitle(), "Configure Schedule");
    struct Case
    {
        bool adding;
        unsigned selectMask;
        unsigned timeMask;
        const char* finish;
    };
    for (const Case& c :
         {Case{true, 10, 13, "Add Event"}, Case{false, 12, 12, "Commit"}, Case{true, 10, 13, "Add Event"}}) {
        SCOPED_TRACE(c.adding);
        if (c.adding) {
            // The start is given in UTC, and the extent is expected to carry the same 09:30 as its
            // clock time, although the project's zone is an hour ahead. The date and time are
            // taken as they read, without conversion.
            h.onAddNewEvent(QDateTime(Today, QTime(9, 30), Qt::UTC), 0);
            EXPECT_EQ(h.mode(), ScheduleHelper::Mode::Adding);
            EXPECT_EQ(h.getCurrentPage(), h.selectObjectPage());
            // A zero length is an hour.
            const auto made = event(h.currentEventId());
            ASSERT_TRUE(made);
            EXPECT_EQ(made->getFirstExtent().getStartDate(), Today);
            EXPECT_EQ(made->getFirstExtent().getStartTime(), QTime(9, 30));
            EXPECT_EQ(made->getFirstExtent().getDuration(), 3600);
        } else {
            h.editEvent(daily);
            EXPECT_EQ(h.mode(), ScheduleHelper::Mode::Editing);
            EXPECT_EQ(h.getCurrentPage(), h.summaryPage());
        }
        EXPECT_EQ(h.selectObjectPage()->buttonMask().toInt(), c.selectMask);
        EXPECT_EQ(h.eventTimePage()->buttonMask().toInt(), c.timeMask);
        EXPECT_EQ(h.eventTimePage()->finishButtonText(), c.finish);
        // Adding and editing start on different pages, so one or two Cancels may be needed to
        // reach the calendar. The second is clicked only when the first has not got there, and
        // either way the mode must be back at browsing.
        h.cancelButton()->click();
        QCoreApplication::processEvents();
        if (h.getCurrentPage() != h.calendarPage())
            h.cancelButton()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(h.getCurrentPage(), h.calendarPage());
        EXPECT_EQ(h.mode(), ScheduleHelper::Mode::Browsing);
    }
}

// An invalid start takes its date from the day the calendar page is on and its time as 12:00. A
// length that is not zero is kept as given, here two hours, in contrast to the zero that becomes
// an hour.
TEST_F(ScheduleHelperTest, AnAddWithoutAStartIsAtNoonOfTheCalendarsDay)
{
    ScheduleHelper& h = open();
    h.calendarPage()->setCurrentDate(Friday);
    h.onAddNewEvent(QDateTime(), 7200);
    const auto made = event(h.currentEventId());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getFirstExtent().getStartDate(), Friday);
    EXPECT_EQ(made->getFirstExtent().getStartTime(), QTime(12, 0));
    EXPECT_EQ(made->getFirstExtent().getDuration(), 7200);
}

TEST_F(ScheduleHelperTest, AFullScheduleIgnoresAddsAndOccurrenceEdits)
{
    // Array 52 holds the scheduling events. The loop counts up from those already present, the
    // fixture's own included, so that the total ends exactly at the limit and the last check can
    // ask for equality.
    const std::uint32_t present = Archive::getArrayObjectCount(52, 0);
    edit([&] {
        for (std::uint32_t i = present; i < ScheduleHelper::FullSchedule; ++i)
            VeskoOperations::createSchedulingEvent();
    });
    ScheduleHelper& h = open();
    h.onAddNewEvent(QDateTime(Today, QTime(9, 0), Qt::UTC), 3600);
    // Refused just like the add, although the event itself exists: the page and the mode stay as
    // they were and no event is created.
    h.onEditEventInstance(daily, Friday);
    EXPECT_EQ(h.getCurrentPage(), h.calendarPage());
    EXPECT_EQ(h.mode(), ScheduleHelper::Mode::Browsing);
    EXPECT_EQ(Archive::getArrayObjectCount(52, 0), ScheduleHelper::FullSchedule);
}

// Drives the object page through both kinds in turn. Row 0 of the kind list stands for tags and
// row 1 for scenes; the first stack then shows the possible parents and the second the objects
// inside the chosen parent.
TEST_F(ScheduleHelperTest, TheObjectPageChoosesATagOrASceneThroughItsParent)
{
    ScheduleHelper& h = open();
    h.onAddNewEvent(QDateTime(Today, QTime(9, 0), Qt::UTC), 3600);
    SelectEventObjectPage& page = *h.selectObjectPage();
    ASSERT_EQ(h.getCurrentPage(), &page);
    // The add has created its event already, but the page is complete only when both a kind and an
    // object are chosen.
    EXPECT_FALSE(page.isComplete());
    EXPECT_TRUE(page.kindModel()->item(0)->isEnabled()) << "a schedulable tag set exists";

    // Tag: the one schedulable set is chosen by itself, the tag by the user.
    select(*page.kindList(), 0);
    EXPECT_EQ(page.objectArray(), 47);
    EXPECT_EQ(page.firstStack()->currentWidget(), page.tagSetList());
    EXPECT_EQ(page.parentId(), tagSet);
    EXPECT_EQ(page.secondStack()->currentWidget(), page.tagList());
    const int tagRow = rowOf(*page.tagList(), 256, tag);
    ASSERT_GE(tagRow, 0);
    select(*page.tagList(), tagRow);
    EXPECT_TRUE(page.isComplete());

    // Scene: a space, then its scene; another space clears the scene.
    select(*page.kindList(), 1);
    EXPECT_EQ(page.objectArray(), 48);
    // A change of kind drops the object chosen under the old one, and -1 stands for none.
    // Otherwise a tag's id could be taken for a scene's.
    EXPECT_EQ(page.objectId(), -1);
    EXPECT_EQ(page.firstStack()->currentWidget(), page.spaceList());
    select(*page.spaceList(), rowOf(*page.spaceList(), 257, spaces[0]));
    EXPECT_EQ(page.parentId(), spaces[0]);
    select(*page.sceneList(), rowOf(*page.sceneList(), 257, scenes[0]));
    EXPECT_EQ(page.objectId(), scenes[0]);
    EXPECT_EQ(rowOf(*page.sceneList(), 257, scenes[1]), -1) << "only the space's scenes";
    select(*page.spaceList(), rowOf(*page.spaceList(), 257, spaces[1]));
    EXPECT_EQ(page.parentId(), spaces[1]);
    // The chosen scene goes; the other space's only scene is chosen by itself.
    EXPECT_EQ(page.objectId(), scenes[1]);
    EXPECT_EQ(page.secondStack()->currentWidget(), page.sceneList());

    // No kind: both stacks empty.
    page.kindList()->selectionModel()->clearSelection();
    // With no kind selected both stacks must show something other than their lists. Checking each
    // stack against its two lists covers this without naming the widget that is shown instead.
    QCoreApplication::processEvents();
    EXPECT_EQ(page.objectArray(), -1);
    EXPECT_FALSE(page.isComplete());
    EXPECT_NE(page.firstStack()->currentWidget(), page.tagSetList());
    EXPECT_NE(page.firstStack()->currentWidget(), page.spaceList());
    EXPECT_NE(page.secondStack()->currentWidget(), page.tagList());
    EXPECT_NE(page.secondStack()->currentWidget(), page.sceneList());

    // Next commits the tag as one command and opens the time page on the start.
    select(*page.kindList(), 0);
    select(*page.tagList(), rowOf(*page.tagList(), 256, tag));
    // Until now the choices lived in the page alone. Next writes the chosen tag to the event as
    // one undoable command, and the text on the stack proves that it was a command and not a
    // direct edit.
    h.nextButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(lastCommand(), "Set event tag");
    EXPECT_EQ(event(h.currentEventId())->getDataObjectId(), tag);
    EXPECT_EQ(h.getCurrentPage(), h.eventTimePage());
}

TEST_F(ScheduleHelperTest, EditingASceneEventOpensItsSpaceAndSceneAndCommitsAnother)
{
    ScheduleHelper& h = open();
    // Naming a property opens that property's editor at once and skips the summary. Finish still
    // leads to the summary, as the last check shows.
    h.editEvent(sceneEvent, Scheduling::EventSummaryProperty::Task);
    SelectEventObjectPage& page = *h.selectObjectPage();
    ASSERT_EQ(h.getCurrentPage(), &page);
    EXPECT_EQ(page.objectArray(), 48);
    EXPECT_EQ(page.parentId(), spaces[0]);
    EXPECT_EQ(page.objectId(), scenes[0]);
    select(*page.spaceList(), rowOf(*page.spaceList(), 257, spaces[1]));
    select(*page.sceneList(), rowOf(*page.sceneList(), 257, scenes[1]));
    // The event exists already, so the new scene replaces the old one in the same event, and the
    // id read back afterwards is that of the second space's scene.
    h.finishButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(lastCommand(), "Set event scene");
    EXPECT_EQ(event(sceneEvent)->getDataObjectId(), scenes[1]);
    EXPECT_EQ(h.getCurrentPage(), h.summaryPage());
}

TEST_F(ScheduleHelperTest, TheSummaryEnablesTheRowsTheEventAllows)
{
    const std::uint32_t own = dayNightEvent();
    ASSERT_NE(own, 0xFFFFFFFFu);
    ScheduleHelper& h = open();
    using P = Scheduling::EventSummaryProperty;
    struct Case
    {
        std::uint32_t eventId;
        QDate date;
        bool task;
        bool recurrence;
    };
    // A valid date stands for one occurrence, an invalid one for the whole series. The ordinary
    // series may change everything and its occurrence only start and end. A day or night tag's
    // event can never be given another tag, but its recurrence stays open to editing with or
    // without a date.
    for (const Case& c : {Case{daily, QDate(), true, true}, Case{daily, Friday, false, false},
                          Case{own, QDate(), false, true}, Case{own, Today, false, true}}) {
        SCOPED_TRACE(c.eventId);
        if (c.date.isValid())
            h.onEditEventInstance(c.eventId, c.date);
        else
            h.editEvent(c.eventId);
        ASSERT_EQ(h.getCurrentPage(), h.summaryPage());
        EventSummaryPage& page = *h.summaryPage();
        EXPECT_EQ(page.isPropertyEnabled(P::Task), c.task);
        EXPECT_TRUE(page.isPropertyEnabled(P::Start));
        EXPECT_TRUE(page.isPropertyEnabled(P::End));
        EXPECT_EQ(page.isPropertyEnabled(P::Recurrence), c.recurrence);
        const QString start =
            page.model().index(int(P::Start)).data(Scheduling::EventSummaryModel::ValueRole).toString();
        // The series' own start date may appear in this text for the daily series only. The
        // occurrence of 12 June has to show its own date and not the series' 1 June, and the tag's
        // event shows none at all.
        EXPECT_FALSE(start.isEmpty());
        // A day or night tag's event starts at a time of day, without a date.
        const auto e = event(c.eventId);
        // The date as the fixture's British formats write it.
        EXPECT_EQ(start.contains(e->getStartDate().toString(QStringLiteral("dd/MM/yyyy"))),
                  c.eventId == daily && !c.date.isValid());
        // A disabled row does not open.
        page.activated(QVariant::fromValue(P::Task));
        QCoreApplication::processEvents();
        // Asks for the same row to be opened in every case and expects the page to change only
        // where the row is enabled, so a request that bypasses the greyed row is checked as well.
        EXPECT_EQ(h.getCurrentPage() == h.selectObjectPage(), c.task);
        // Where the object page was opened, the first Cancel leads back to the summary and the
        // second to the calendar; where it was not, one is enough.
        h.cancelButton()->click();
        QCoreApplication::processEvents();
        if (h.getCurrentPage() != h.calendarPage())
            h.cancelButton()->click();
        QCoreApplication::processEvents();
    }
    // A deleted event leaves the page without values.
    h.editEvent(once);
    // The event is removed through the undo framework behind the helper's back, while its summary
    // is still open. After a refresh the model must answer with an empty value instead of reading
    // the missing event; row 1 is the start.
    auto remove = std::make_unique<RemoveScheduledEventCommand>(engine->services().commandServices(), once);
    engine->services().undoFramework().push(remove);
    h.summaryPage()->model().refresh();
    EXPECT_EQ(h.summaryPage()->model().index(1).data(Scheduling::EventSummaryModel::ValueRole), QVariant());
}

// The summary's rows are taken by keys as by a click, from the list the page
// gives the focus: Home and Down to the start, then Return, keypad Enter,
// Space or Right opens its editor. Stray keys move nothing but the focus
// mark: a held Down at the last row stays there, a name typed that no row
// has leaves the mark where it was, and a Return only repeating (held from
// the page before) opens nothing.
TEST_F(ScheduleHelperTest, TheSummaryRowsAreTakenByKeysAndStrayKeysMoveNothing)
{
    ScheduleHelper& h = open();
    using P = Scheduling::EventSummaryProperty;
    struct Case
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Cancels until the calendar is reached, with a bound of three, so a page that did not react
    // to Cancel would fail a check instead of hanging the test.
    const auto backToTheCalendar = [&h] {
        for (int i = 0; i < 3 && h.getCurrentPage() != h.calendarPage(); ++i) {
            h.cancelButton()->click();
            QCoreApplication::processEvents();
        }
    };
    // The keypad's Enter is a key of its own in Qt and arrives with the keypad modifier, so it is
    // sent just as a real keypad would send it.
    for (const Case& c :
         {Case{"Return", Qt::Key_Return, Qt::NoModifier}, Case{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
          Case{"Space", Qt::Key_Space, Qt::NoModifier}, Case{"Right", Qt::Key_Right, Qt::NoModifier}}) {
        SCOPED_TRACE(c.name);
        h.editEvent(once);
        QCoreApplication::processEvents();
        ASSERT_EQ(h.getCurrentPage(), h.summaryPage());
        QListView* list = h.summaryPage()->view();
        // The key events below are sent straight to the list and would arrive even without the
        // focus, so the focus has to be asserted on its own.
        ASSERT_EQ(QApplication::focusWidget(), list) << "the page gives its list the focus";
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex().row(), int(P::Start));
        QTest::keyClick(list, c.key, c.modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(h.getCurrentPage(), h.eventTimePage());
        backToTheCalendar();
    }

    h.editEvent(once);
    QCoreApplication::processEvents();
    ASSERT_EQ(h.getCurrentPage(), h.summaryPage());
    QListView* list = h.summaryPage()->view();
    ASSERT_EQ(QApplication::focusWidget(), list);
    const int last = list->model()->rowCount(list->rootIndex()) - 1;
    QTest::keyClick(list, Qt::Key_End);
    ASSERT_EQ(list->currentIndex().row(), last);
    // The last argument marks each press as an automatic repeat. No release comes in between, as
    // with a key held down, and the single release follows after the loop.
    for (int i = 0; i < 6; ++i) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(list, &held);
    }
    QTest::keyRelease(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), last);
    QTest::keyClick(list, Qt::Key_Home);
    // Typing letters makes an item view search for a row that begins with them. No row matches
    // these, so the current row must still be the one Home went to.
    QTest::keyClicks(list, QStringLiteral("zqx"));
    EXPECT_EQ(list->currentIndex().row(), 0);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(list, &held);
    }
    // Anything the repeated presses had queued gets its chance to run here, before the page is
    // checked to be still the summary.
    QCoreApplication::processEvents();
    EXPECT_EQ(h.getCurrentPage(), h.summaryPage()) << "a repeating Return opened a row";
    EXPECT_EQ(QApplication::focusWidget(), list);
    backToTheCalendar();
}

// The editor remembers a value for each mode, so that switching applies something sensible at
// once. A value that was loaded with the event comes back when its mode does; a mode the event did
// not use starts from a default, which is sunrise without an offset or 12:00.
TEST_F(ScheduleHelperTest, TheStartEditorAppliesTheRememberedValueOfEachMode)
{
    ScheduleHelper& h = open();
    h.editEvent(once, Scheduling::EventSummaryProperty::Start);
    ASSERT_EQ(h.getCurrentPage(), h.eventTimePage());
    EditStartTimeWidget& start = *h.eventTimePage()->startEditor();
    EXPECT_TRUE(start.startDateField()->isVisible());
    EXPECT_TRUE(start.modeSwitch()->isVisible());
    // To a sun event: Sunrise, no offset; back: the loaded 16:00.
    start.modeSwitch()->setCurrentIndex(1);
    EXPECT_EQ(lastCommand(), "Set event start astronomical time");
    EXPECT_EQ(event(once)->getFirstExtent().getStartType(), Scheduling::TimeType::Astronomical);
    EXPECT_EQ(event(once)->getFirstExtent().getStartAstroTime(),
              (Scheduling::AstroTime{Scheduling::AstroType::Sunrise, 0}));
    // The clock time was replaced in the event by the sun event, so 16:00 can only come from what
    // the editor remembered at loading.
    start.modeSwitch()->setCurrentIndex(0);
    EXPECT_EQ(event(once)->getFirstExtent().getStartTime(), QTime(16, 0));

    // An event loaded with a sun event start: Time applies 12:00.
    h.cancelButton()->click();
    h.cancelButton()->click();
    QCoreApplication::processEvents();
    const std::uint32_t sunset = addEvent(47, tag, Friday, QTime(8, 0), 3600, RecurrenceRule());
    edit([&] {
        Scheduling::Extent extent = event(sunset)->getFirstExtent();
        // 600 seconds is ten minutes after sunset. The event was created with a clock time of
        // 08:00, which this overwrites, so the editor loads a start that has no clock time to
        // remember.
        extent.setStartAstroTime({Scheduling::AstroType::Sunset, 600});
        Archive::editObject<Vesko::SchedulingEvent>(sunset)->setFirstExtent(extent);
    });
    h.editEvent(sunset, Scheduling::EventSummaryProperty::Start);
    EXPECT_EQ(start.modeSwitch()->currentIndex(), 1);
    start.modeSwitch()->setCurrentIndex(0);
    EXPECT_EQ(lastCommand(), "Set event start time");
    // Neither the 08:00 the event was created with nor the 16:00 remembered for the event edited
    // before may turn up here. The same editor widget serves both events, so a remembered value
    // carried over would show.
    EXPECT_EQ(event(sunset)->getFirstExtent().getStartTime(), QTime(12, 0));
}

TEST_F(ScheduleHelperTest, AnOccurrencesStartDateChangesThatOccurrenceOnly)
{
    ScheduleHelper& h = open();
    // The summary is opened for one occurrence, and the start editor it leads to works on that
    // occurrence's date instead of the series'.
    h.onEditEventInstance(daily, Friday);
    h.summaryPage()->activated(QVariant::fromValue(Scheduling::EventSummaryProperty::Start));
    QCoreApplication::processEvents();
    ASSERT_EQ(h.getCurrentPage(), h.eventTimePage());
    EditStartTimeWidget& start = *h.eventTimePage()->startEditor();
    EXPECT_EQ(start.startDateField()->date(), Friday);
    // Moves the occurrence from Friday 12 June to Saturday 13 June by calling the editor's slot,
    // as the date field would.
    start.onStartDateChanged(Friday.addDays(1));
    EXPECT_EQ(lastCommand(), "Set event start date");
    const auto e = event(daily);
    EXPECT_EQ(e->getStartDate(), QDate(2026, 6, 1)) << "the series keeps its start";
    // A change is looked up by the date on which the rule puts the occurrence, not by the date it
    // was moved to: the key stays 12 June while the changed extent says 13 June.
    ASSERT_NE(e->findChange(Friday), nullptr);
    EXPECT_EQ(e->findChange(Friday)->getStartDate(), Friday.addDays(1));
}

TEST_F(ScheduleHelperTest, ADayOrNightEventsClockTimeChangesItsTag)
{
    const std::uint32_t own = dayNightEvent();
    ASSERT_NE(own, 0xFFFFFFFFu);
    ScheduleHelper& h = open();
    h.editEvent(own, Scheduling::EventSummaryProperty::Start);
    ASSERT_EQ(h.getCurrentPage(), h.eventTimePage());
    EditStartTimeWidget& start = *h.eventTimePage()->startEditor();
    EXPECT_EQ(start.kind(), 1);
    EXPECT_FALSE(start.startDateField()->isVisible()) << "no date for a day or night event";
    EXPECT_TRUE(start.note()->isVisible());
    // The event is generated from its tag, so the edit has to go to the tag. The command text
    // tells the two apart: for an ordinary event the same slot pushes "Set event start time".
    start.onStartTimeChanged(QTime(6, 15));
    EXPECT_EQ(lastCommand(), "Set actual time of tag");
}

TEST_F(ScheduleHelperTest, TheEndEditorProposesTheEndsSunEventAndTheLoadedLength)
{
    ScheduleHelper& h = open();
    h.editEvent(once, Scheduling::EventSummaryProperty::End);
    EditEndTimeWidget& end = *h.eventTimePage()->endEditor();
    // 17:00 on 11 June in Berlin: that day's sunrise comes before its sunset.
    EXPECT_EQ(end.rememberedAstroTime(), (Scheduling::AstroTime{Scheduling::AstroType::Sunrise, 0}));
    EXPECT_EQ(end.rememberedAstroDate(), QDate(2026, 6, 11));
    // The length stored with the event, one hour from 16:00, is kept for the duration mode while
    // the other proposals are worked out from the 17:00 it ends at.
    EXPECT_EQ(end.rememberedDuration(), 3600);
    end.modeSwitch()->setCurrentIndex(EditEndTimeWidget::DateTimeMode);
    EXPECT_EQ(lastCommand(), "Set event end date and time");
    EXPECT_EQ(event(once)->getFirstExtent().getEndType(), Scheduling::EventEndType::DateTime);
    // A two-hour date-and-time end: Duration applies the loaded length.
    end.onEndTimeChanged(QTime(18, 0));
    // The length is remembered when an event is loaded. The editor is therefore emptied and given
    // the event again: 16:00 to 18:00 makes 7200 seconds, in place of the 3600 remembered at the
    // first loading.
    end.setEvent(Archive::INVALID_OBJECT, 255, QDate());
    end.setEvent(once, 255, QDate());
    end.modeSwitch()->setCurrentIndex(EditEndTimeWidget::DurationMode);
    EXPECT_EQ(lastCommand(), "Set event duration");
    EXPECT_EQ(event(once)->getFirstExtent().getDuration(), 7200);
}

// Auto is offered for an event that activates a tag; for one that recalls
// a scene it is greyed, and its tip says why.
TEST_F(ScheduleHelperTest, AGreyedAutoEndSaysWhy)
{
    ScheduleHelper& h = open();
    struct Case
    {
        const char* what;
        bool scene;
    };
    for (const Case c : {Case{"a tag's event", false}, Case{"a scene's event", true}}) {
        SCOPED_TRACE(c.what);
        h.editEvent(c.scene ? sceneEvent : once, Scheduling::EventSummaryProperty::End);
        EditEndTimeWidget& end = *h.eventTimePage()->endEditor();
        VeskoSegmentedControl& mode = *end.modeSwitch();
        EXPECT_EQ(mode.isSegmentEnabled(EditEndTimeWidget::AutoMode), !c.scene);
        // A fixed width of 400 puts the probed point at x 395, well inside the last segment
        // whatever size the page's layout gave the control.
        mode.resize(400, mode.sizeHint().height());
        QToolTip::hideText();
        // Over the last segment, Auto.
        const QPoint over(mode.width() - 5, mode.height() / 2);
        // The pointer brought there, as a user does to read the tip.
        QTest::mouseMove(mode.window(), QPoint(1, 1));
        QTest::mouseMove(&mode, over);
        // A tip normally appears after the pointer has rested for a while. Sending the help event
        // directly asks for it at once, with the same position in the control's and in the
        // screen's coordinates.
        QHelpEvent help(QEvent::ToolTip, over, mode.mapToGlobal(over));
        QCoreApplication::sendEvent(&mode, &help);
        if (c.scene)
            EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("only an event that activates a tag can end on Auto")))
                << QToolTip::text().toStdString();
        else
            EXPECT_TRUE(QToolTip::text().isEmpty()) << QToolTip::text().toStdString();
    }
    // The tip is shared by the whole application, so it is put away here and does not stay up for
    // whatever runs next.
    QToolTip::hideText();
}

TEST_F(ScheduleHelperTest, TheAutoTextCountsTheOccurrencesItSpeaksOf)
{
    ScheduleHelper& h = open();
    EditEndTimeWidget& end = *h.eventTimePage()->endEditor();
    struct Case
    {
        std::uint32_t eventId;
        QDate date;
        int count;
    };
    // One occurrence of a series counts as one, like an event that takes place once. The endless
    // series has no number of its own and is counted as the largest 32-bit value.
    for (const Case& c : {Case{daily, Friday, 1}, Case{daily, QDate(), std::numeric_limits<std::int32_t>::max()},
                          Case{once, QDate(), 1}}) {
        end.setEvent(c.eventId, 255, c.date);
        EXPECT_EQ(end.autoTextCount(), c.count);
        EXPECT_FALSE(end.autoText()->text().isEmpty());
    }
    // An id that belongs to no event must clear the text left over from the case before.
    end.setEvent(0xFFFFFFF0u, 255, QDate());
    EXPECT_TRUE(end.autoText()->text().isEmpty()) << "no event, no text";
}

TEST_F(ScheduleHelperTest, TheValueEditorsKeepTheirRanges)
{
    // The two value editors stand alone here, without a helper or an event: what is tested is only
    // how they split, round and limit a value.
    AstroTimeEdit astro;
    // The offset field counts whole minutes, up to a day before or after the sun event, while the
    // value that goes in and out is in seconds.
    EXPECT_EQ(astro.offsetField()->minimum(), -1440);
    EXPECT_EQ(astro.offsetField()->maximum(), 1440);
    astro.setTime({Scheduling::AstroType::CivilDusk, 90});
    // 90 seconds shows as 1 minute; the half minute is dropped, not rounded up, so reading the
    // value back gives 60 seconds.
    EXPECT_EQ(astro.offsetField()->value(), 1);
    EXPECT_EQ(astro.time(), (Scheduling::AstroTime{Scheduling::AstroType::CivilDusk, 60}));
    // The field cuts 5000 down to its maximum of 1440 minutes, so the value read back is exactly
    // one day.
    astro.offsetField()->setValue(5000);
    EXPECT_EQ(astro.time().offsetSeconds, 1440 * 60);

    DurationEdit duration;
    // The field shows a length and not a time of day. Kept in UTC it has all 24 hours on every
    // date, whereas in a zone that moves its clocks some times would not exist on some days.
    EXPECT_EQ(duration.timeField()->timeSpec(), Qt::UTC);
    // 90060 seconds is 86400 for one day and 3660 for the rest, which the time field shows as
    // 01:01.
    duration.setValue(90060);
    EXPECT_EQ(duration.daysField()->value(), 1);
    EXPECT_EQ(duration.timeField()->time(), QTime(1, 1));
    EXPECT_EQ(duration.value(), 90060);
    // A length beyond the range becomes the largest one the fields can show, 366 days and 23:59,
    // which is 31708740 seconds. The time part fills up too; it does not stay at the 00:00 that
    // 400 whole days would give.
    duration.setValue(std::int64_t(400) * 86400);
    EXPECT_EQ(duration.value(), std::int64_t(366) * 86400 + 23 * 3600 + 59 * 60);
    duration.daysField()->setValue(1000);
    EXPECT_EQ(duration.daysField()->value(), 366);
}

TEST_F(ScheduleHelperTest, FinishRefusesAnOccurrenceOnAnExceptionAndBackNeverChecks)
{
    const QDate saturday = Friday.addDays(1);
    // The day after the edited occurrence becomes an exception of the series, so that moving the
    // occurrence by one day lands on it.
    edit([&] { Archive::editObject<Vesko::SchedulingEvent>(daily)->addExcludedDate(saturday); });
    ScheduleHelper& h = open();
    // The set is hidden in the calendar's filter: shown while its event is edited.
    engine->scheduleTagSetModel().setTagSetVisible(tagSet, false);
    h.onEditEventInstance(daily, Friday);
    h.summaryPage()->activated(QVariant::fromValue(Scheduling::EventSummaryProperty::Start));
    QCoreApplication::processEvents();
    EditEventTimePage& page = *h.eventTimePage();
    ASSERT_EQ(h.getCurrentPage(), &page);
    EXPECT_TRUE(engine->scheduleTagSetModel().visibleTagSets().test(tagSet));
    // The change itself goes through; the date is judged only when Finish is pressed. This is why
    // the page can hold a start that it then refuses to leave with.
    page.startEditor()->onStartDateChanged(saturday);
    QCoreApplication::processEvents();
    h.finishButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.getCurrentPage(), &page) << "the page stays";
    EXPECT_TRUE(page.startEditor()->exceptionError()->isVisible());
    EXPECT_EQ(page.startEditor()->exceptionError()->text(),
              "An event instance cannot begin on a recurrence exception for the event series.");
    EXPECT_FALSE(page.endEditor()->endError()->isVisible()) << "the occurrence's end is fine";
    // Cancel goes back without a check, after the question whether to
    // drop the moved start, and hides the set again.
    QTimer::singleShot(0, [] {
        // Queued before Cancel is clicked, so it runs when events are next handled, with the
        // question on the screen. The list of all widgets contains hidden messages as well, hence
        // the test for visibility. The button is found by its text.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
                for (QAbstractButton* button : message->buttonBox()->buttons())
                    if (button->text() == QLatin1String("Discard"))
                        button->click();
    });
    h.cancelButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.getCurrentPage(), h.summaryPage());
    // The refusal belonged to the value just dropped, so its message must be gone along with it.
    EXPECT_FALSE(page.startEditor()->exceptionError()->isVisible());
    EXPECT_FALSE(engine->scheduleTagSetModel().visibleTagSets().test(tagSet));
}

// An event of no length: typed as a duration of no days and 00:00, it is
// refused as Finish is pressed, and the page says why.
TEST_F(ScheduleHelperTest, AnEventOfNoLengthIsRefused)
{
    ScheduleHelper& h = open();
    h.editEvent(once, Scheduling::EventSummaryProperty::End);
    EditEventTimePage& page = *h.eventTimePage();
    // Brings up the duration fields. The event already ends by duration, so they hold one hour,
    // which the keys below have to overwrite.
    page.endEditor()->modeSwitch()->setCurrentIndex(EditEndTimeWidget::DurationMode);
    QCoreApplication::processEvents();
    DurationEdit& duration = *page.endEditor()->durationField();
    ASSERT_TRUE(duration.timeField()->isVisible());
    // The days field is cleared only where it is shown. Left at anything but zero, it would give
    // the event a length even with a time of 00:00.
    if (duration.daysField()->isVisible()) {
        duration.daysField()->setFocus(Qt::TabFocusReason);
        // Selects the whole text first, so that the typed digit replaces the old number instead of
        // being added to it.
        QTest::keyClick(duration.daysField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(duration.daysField(), QStringLiteral("0"));
    }
    duration.timeField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(duration.timeField(), Qt::Key_A, Qt::ControlModifier);
    // The four digits run on from the hours into the minutes, as a user would type them without
    // the colon.
    QTest::keyClicks(duration.timeField(), QStringLiteral("0000"));
    // Leaves the field before Finish is pressed, so the typed time has been taken over by then.
    QTest::keyClick(duration.timeField(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    h.finishButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.getCurrentPage(), &page);
    EXPECT_TRUE(page.endEditor()->endError()->isVisible());
    EXPECT_EQ(page.endEditor()->endError()->text(), "The event's end must be later than its start");
}

TEST_F(ScheduleHelperTest, AnEndBeforeItsStartIsRefused)
{
    ScheduleHelper& h = open();
    h.editEvent(once, Scheduling::EventSummaryProperty::End);
    EditEventTimePage& page = *h.eventTimePage();
    // Switching first turns the one-hour length into an end with a date of its own. The new end
    // time is then read on that date: 15:00 on 11 June, an hour before the 16:00 start.
    page.endEditor()->modeSwitch()->setCurrentIndex(EditEndTimeWidget::DateTimeMode);
    page.endEditor()->onEndTimeChanged(QTime(15, 0));
    h.finishButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.getCurrentPage(), &page);
    EXPECT_TRUE(page.endEditor()->endError()->isVisible());
    EXPECT_EQ(page.endEditor()->endError()->text(), "The event's end must be later than its start");
    page.endEditor()->onEndTimeChanged(QTime(17, 30));
    // The helper hears of the change and the page's check runs again.
    QCoreApplication::processEvents();
    // A click on a disabled button does nothing in Qt, so without this check a button that stayed
    // disabled would only show up as a puzzling failure two lines on.
    EXPECT_TRUE(h.finishButton()->isEnabled());
    h.finishButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.getCurrentPage(), h.summaryPage());
}

// Reykjavik has no civil dusk from late May to late July: a daily civil-dusk
// event from 1 June is accepted (its occurrences begin on the first day with
// a civil dusk), and the page names the days without one instead of saying
// that the end lies before the start.
TEST_F(ScheduleHelperTest, ASunEventSeriesStartingOnADayWithoutItIsAcceptedAndTheDaysAreNamed)
{
    const std::uint32_t dusk = civilDuskAtReykjavik(RecurrenceRule::daily());
    ScheduleHelper& h = open();
    // The calendar on those days says so too; in winter it has nothing to say.
    h.calendarPage()->setViewMode(CalendarPage::MonthMode);
    // The series has begun by then, and this day lies in the stretch without civil dusk, so the
    // month shown has days to name.
    h.calendarPage()->setCurrentDate(QDate(2027, 6, 10));
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.calendarPage()->sunEventNote()->isVisible());
    EXPECT_TRUE(h.calendarPage()->sunEventNote()->text().startsWith(QStringLiteral("No civil dusk at ")))
        << h.calendarPage()->sunEventNote()->text().toStdString();
    h.calendarPage()->setCurrentDate(QDate(2027, 12, 10));
    QCoreApplication::processEvents();
    EXPECT_FALSE(h.calendarPage()->sunEventNote()->isVisible());

    h.editEvent(dusk, Scheduling::EventSummaryProperty::Start);
    EditEventTimePage& page = *h.eventTimePage();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.sunEventNote()->isVisible());
    const QString note = page.sunEventNote()->text();
    EXPECT_TRUE(note.startsWith(QStringLiteral("No civil dusk at "))) << note.toStdString();
    // The year from 1 June reaches the next May's days without it: each
    // span carries its year.
    EXPECT_TRUE(note.contains(QStringLiteral(" from 1 Jun 2027 to "))) << note.toStdString();
    // Spans within a single year are written without it, as the test for one day shows. Here two
    // Junes are in reach, and a date without its year would be ambiguous.
    EXPECT_TRUE(note.contains(QStringLiteral(" 2028"))) << note.toStdString();
    EXPECT_TRUE(note.endsWith(QStringLiteral("The event does not take place on those days."))) << note.toStdString();
    // The end is reckoned from a start that does not exist on 1 June. Finish must still accept the
    // page, without the message about an end that lies before its start.
    h.finishButton()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.endEditor()->endError()->isVisible());
    EXPECT_EQ(h.getCurrentPage(), h.summaryPage()) << h.getCurrentPage()->objectName().toStdString()
                                                   << " finish enabled " << h.finishButton()->isEnabled();

    // A clock-time event names no such days.
    h.editEvent(daily, Scheduling::EventSummaryProperty::Start);
    // The note from the event edited before must have been cleared, since the same page and label
    // serve both.
    QCoreApplication::processEvents();
    EXPECT_FALSE(h.eventTimePage()->sunEventNote()->isVisible());
}

// One day without the sun event is "that day", not "those days": a single
// civil-dusk event on 1 June at Reykjavik, before it repeats.
TEST_F(ScheduleHelperTest, OneDayWithoutTheSunEventIsThatDay)
{
    // Without recurrence there is a single day to speak of, so the note says "on 1 Jun" instead of
    // a span, and its last sentence is in the singular.
    const std::uint32_t dusk = civilDuskAtReykjavik(RecurrenceRule());
    ScheduleHelper& h = open();
    h.editEvent(dusk, Scheduling::EventSummaryProperty::Start);
    QCoreApplication::processEvents();
    const QString note = h.eventTimePage()->sunEventNote()->text();
    EXPECT_TRUE(note.contains(QStringLiteral(" on 1 Jun: the sun does not go 6 degrees below the horizon.")))
        << note.toStdString();
    EXPECT_TRUE(note.endsWith(QStringLiteral("The event does not take place on that day."))) << note.toStdString();
}

// The calendar's note speaks of the days the shown view shows: a week of
// late July that has a civil dusk every day says nothing, though the month
// around it (which the calendar keeps for a quick switch) has days without;
// the week before, which has some, names only its own.
TEST_F(ScheduleHelperTest, TheCalendarsNoteCoversTheDaysShownOnly)
{
    const std::uint32_t dusk = civilDuskAtReykjavik(RecurrenceRule::daily());
    ScheduleHelper& h = open();
    CalendarPage& calendar = *h.calendarPage();
    calendar.setViewMode(CalendarPage::MonthMode);
    // July 2027 begins on a Thursday, so a month view with weeks from Monday starts on 28 June.
    // The note has to begin there, although the stretch without civil dusk began weeks earlier.
    calendar.setCurrentDate(QDate(2027, 7, 29));
    QCoreApplication::processEvents();
    EXPECT_TRUE(calendar.sunEventNote()->isVisible());
    EXPECT_TRUE(calendar.sunEventNote()->text().contains(QStringLiteral(" from 28 Jun to ")))
        << calendar.sunEventNote()->text().toStdString();

    // The current date stays 29 July, so the week shown runs from Monday 26 July to 1 August.
    calendar.setViewMode(CalendarPage::WeekMode);
    QCoreApplication::processEvents();
    EXPECT_FALSE(calendar.sunEventNote()->isVisible()) << calendar.sunEventNote()->text().toStdString();

    // Goes back by one step of the current view, here one week, to Monday 19 July. The note must
    // start with that Monday and no longer mention the June days that the month view named.
    calendar.dateMoves().action(DateMoveActions::Previous)->trigger();
    QCoreApplication::processEvents();
    const QString week = calendar.sunEventNote()->text();
    EXPECT_TRUE(calendar.sunEventNote()->isVisible());
    EXPECT_TRUE(week.startsWith(QStringLiteral("No civil dusk at "))) << week.toStdString();
    EXPECT_TRUE(week.contains(QStringLiteral(" from 19 Jul to "))) << week.toStdString();
    EXPECT_FALSE(week.contains(QStringLiteral("Jun"))) << week.toStdString();
}

// A city of the built-in list whose zone's clocks no rule of the list keeps
// (Lord Howe moves its clocks half an hour), chosen as the project's
// location with the zone the list gives it: the calendar's week names the
// stretch of its days in which the zone database's clock differs from the
// rule's, and a week clear of one has nothing to say.
TEST_F(ScheduleHelperTest, TheCalendarNamesTheDaysTheZoneDatabasesClockDiffersOn)
{
    const ScopedDefaultLocale british(ScopedDefaultLocale::mondayFirst());
    const Scheduling::Geo::CityModel& cities = engine->services().cityModel();
    // Two whole years, so that every seasonal clock change a zone makes in a year is looked at
    // twice.
    const QDateTime from(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(2029, 1, 1), QTime(0, 0), Qt::UTC);
    const Scheduling::Geo::City* city = nullptr;
    QDate differing;
    QDate agreeing;
    // Looks for the first city that offers both kinds of day within the range. Which one that is
    // depends on the city list and on the installed zone database, so no city is fixed here.
    for (const Scheduling::Geo::City& c : cities.cities()) {
        if (!c.clocksFollowNearestRule || city)
            continue;
        const DstRules rules = cities.dstRulesFor(c.ruleName);
        const std::vector<Scheduling::ClockDifference> stretches = Scheduling::zoneClockDifferences(
            QTimeZone(c.zone.toUtf8()), TimeZoneRule(c.offsetMinutes, rules.start, rules.end), from, to);
        // UTC days, a day's slack either side for the site's.
        const auto touches = [&](const QDate& first, const QDate& last) {
            // True when any stretch of differing clocks overlaps the days from first to last, each
            // end widened by one day.
            return std::any_of(stretches.begin(), stretches.end(), [&](const Scheduling::ClockDifference& d) {
                return d.start.date() <= last.addDays(1) && first.addDays(-1) <= d.end.date();
            });
        };
        // The strict counterpart of the test above: the day has to lie inside one stretch with
        // more than a day to spare at both ends, so it still differs whichever zone the day is
        // reckoned in.
        const auto within = [&](const QDate& day) {
            return std::any_of(stretches.begin(), stretches.end(), [&](const Scheduling::ClockDifference& d) {
                return d.start.date().addDays(1) < day && day.addDays(1) < d.end.date();
            });
        };
        // Both days have to come from the same city, so whatever an earlier city left behind is
        // cleared.
        differing = QDate();
        agreeing = QDate();
        // Two weeks are kept free at both ends of the range. The test below looks eight days and a
        // day's slack to either side, and beyond the range no differences have been worked out.
        for (QDate day = from.date().addDays(14); day < to.date().addDays(-14); day = day.addDays(1)) {
            if (!differing.isValid() && within(day))
                differing = day;
            // Eight clear days on both sides cover the whole calendar week around the day,
            // whichever weekday it is: a week reaches at most six days from any of its days.
            if (!agreeing.isValid() && !touches(day.addDays(-8), day.addDays(8)))
                agreeing = day;
        }
        if (differing.isValid() && agreeing.isValid())
            city = &c;
    }
    ASSERT_NE(city, nullptr);
    const DstRules rules = cities.dstRulesFor(city->ruleName);
    // Stores the location with the offset and the daylight saving rule the list gives the city,
    // the same values the differences were worked out from. Any other rule would make the calendar
    // find other days than the search did.
    edit([&] {
        LocationData place;
        place.latitude = city->latitude;
        place.longitude = city->longitude;
        place.gmtOffset = static_cast<std::int16_t>(city->offsetMinutes);
        place.timeZoneName = city->ruleName;
        place.daylightSavingStart = rules.start;
        place.daylightSavingEnd = rules.end;
        place.flag = !city->ruleName.isEmpty();
        Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId)->setLocationData(place);
    });
    const QString sentence = Scheduling::Geo::cityClockDifferenceText(
        *city, TimeZoneRule(city->offsetMinutes, rules.start, rules.end), differing, differing);
    // Every string contains the empty one, so with an empty sentence the check on the calendar's
    // note below would pass without proving anything.
    ASSERT_FALSE(sentence.isEmpty());

    ScheduleHelper& h = open();
    CalendarPage& calendar = *h.calendarPage();
    calendar.setViewMode(CalendarPage::WeekMode);
    calendar.setCurrentDate(differing);
    QCoreApplication::processEvents();
    EXPECT_TRUE(calendar.sunEventNote()->isVisible());
    EXPECT_TRUE(calendar.sunEventNote()->text().contains(sentence))
        << calendar.sunEventNote()->text().toStdString() << " lacks " << sentence.toStdString();
    EXPECT_TRUE(sentence.contains(QStringLiteral("the zone database keeps ") + city->name)) << sentence.toStdString();

    calendar.setCurrentDate(agreeing);
    QCoreApplication::processEvents();
    EXPECT_FALSE(calendar.sunEventNote()->isVisible()) << calendar.sunEventNote()->text().toStdString();
}

// A project whose location is not set says so on the calendar, instead of
// listing days without a sun event that are no site's; an event whose
// exceptions take every occurrence says on its time page that it never
// takes place.
TEST_F(ScheduleHelperTest, AnUnsetLocationAndAnEventAllOnExceptionsAreSaidInWords)
{
    // A default-constructed location replaces Berlin and stands for one that was never set.
    edit([&] { Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId)->setLocationData(LocationData()); });
    const std::uint32_t excepted = addEvent(47, tag, QDate(2027, 3, 1), QTime(8, 0), 3600, RecurrenceRule::daily());
    edit([&] {
        auto made = Archive::editObject<Vesko::SchedulingEvent>(excepted);
        Scheduling::RecurrenceEnd end;
        end.setType(Scheduling::RecurrenceEndType::Date);
        end.setEndDate(QDate(2027, 3, 10));
        made->setRecurrenceEnd(end);
        // The series has ten occurrences, 1 to 10 March, and the excluded range from 20 February
        // to 31 March covers all of them with room on both sides.
        made->addExclusion({QDate(2027, 2, 20), QDate(2027, 3, 31)});
    });
    ScheduleHelper& h = open();
    h.calendarPage()->setCurrentDate(QDate(2027, 3, 3));
    QCoreApplication::processEvents();
    const QString calendarNote = h.calendarPage()->sunEventNote()->text();
    EXPECT_TRUE(h.calendarPage()->sunEventNote()->isVisible());
    EXPECT_TRUE(calendarNote.startsWith(QStringLiteral("The project's location is not set: "))) << calendarNote.toStdString();
    // The sentence about a missing sun event begins with "No ", so this makes sure that it is not
    // put next to the one about the location.
    EXPECT_FALSE(calendarNote.contains(QStringLiteral("No "))) << calendarNote.toStdString();

    h.editEvent(excepted, Scheduling::EventSummaryProperty::Start);
    QCoreApplication::processEvents();
    const QString note = h.eventTimePage()->sunEventNote()->text();
    EXPECT_TRUE(h.eventTimePage()->sunEventNote()->isVisible());
    EXPECT_TRUE(note.endsWith(QStringLiteral("Every occurrence of the event falls on an exception: it never takes place.")))
        << note.toStdString();
}

TEST_F(ScheduleHelperTest, TheDeletePageOffersWhatTheEventAllows)
{
    const std::uint32_t own = dayNightEvent();
    ScheduleHelper& h = open();
    DeleteRecurringEventPage& page = *h.deletePage();
    using O = DeleteRecurringEventPage;
    struct Case
    {
        std::uint32_t eventId;
        bool series;
    };
    // The generated event belongs to its tag, so only a single occurrence of it may go. An id that
    // belongs to no event gets every choice, as an ordinary series does. The generated event comes
    // first, so choices left greyed by it would show in the cases after it.
    for (const Case& c : {Case{own, false}, Case{0xFFFFFFF0u, true}, Case{daily, true}}) {
        h.onDeleteRecurringEvent(c.eventId, Friday);
        ASSERT_EQ(h.getCurrentPage(), &page);
        EXPECT_EQ(page.itemWidget(QVariant::fromValue(std::int32_t(O::DeleteSeries)))->isEnabled(), c.series);
        EXPECT_EQ(page.itemWidget(QVariant::fromValue(std::int32_t(O::DeleteFollowing)))->isEnabled(), c.series);
        EXPECT_TRUE(page.itemWidget(QVariant::fromValue(std::int32_t(O::DeleteInstance)))->isEnabled());
        h.cancelButton()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(h.getCurrentPage(), h.calendarPage());
        // Cancel also makes the page forget which event and which day it was opened for.
        EXPECT_EQ(page.eventId, 0xFFFFFFFFu);
        EXPECT_FALSE(page.instanceDate.isValid());
    }
}

TEST_F(ScheduleHelperTest, DeleteChoicesPushTheirCommands)
{
    const std::uint32_t own = dayNightEvent();
    // Read before anything is deleted, so that it serves both as the day to delete and as the
    // value to compare with afterwards.
    const QDate ownStart = event(own)->getStartDate();
    ScheduleHelper& h = open();
    // One occurrence of a tag's own event: always an exception, the event stays where the tag points.
    h.onDeleteRecurringEvent(own, ownStart);
    h.deletePage()->itemWidget(QVariant::fromValue(std::int32_t(DeleteRecurringEventPage::DeleteInstance)))->click();
    QCoreApplication::processEvents();
    // Even with its first occurrence deleted, the event keeps its start date. The day is only
    // added to its exceptions, and the tag's id for the event stays good.
    ASSERT_TRUE(event(own));
    EXPECT_EQ(event(own)->getStartDate(), ownStart);
    EXPECT_TRUE(event(own)->isDateExcluded(ownStart));
    EXPECT_EQ(h.getCurrentPage(), h.calendarPage());
    // This and the future from the series' first occurrence: the whole event.
    h.onDeleteRecurringEvent(daily, QDate(2026, 6, 1));
    // Starting from 1 June, the first day of the series, nothing would be left of it, so the event
    // itself is gone, where a later day would leave the part before it.
    h.deletePage()->itemWidget(QVariant::fromValue(std::int32_t(DeleteRecurringEventPage::DeleteFollowing)))->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(event(daily));
}

// Generated events: an end edit moves what the schedule builder makes the end from.
class GeneratedEventEnds : public ScheduleHelperTest
{
protected:
    // Creates a set of the given type, keeps its id in generatedSet for the schedule builder and
    // for later lookups, and returns its tags in list order. A second call replaces the id.
    std::vector<std::uint32_t> makeSet(TagSet::Type type)
    {
        edit([&] { generatedSet = *VeskoOperations::createTagSet(type, {}); });
        return Archive::findCommittedObject<TagSet>(generatedSet)->getTagIds();
    }
    // Tags keep their events in one of two ways: a single id, or a list of ids of which the first
    // is taken. A tag that has neither, or an empty list, gives 0xFFFFFFFF, and a tag that was not
    // found ends there too.
    static std::uint32_t ownEventOf(std::uint32_t tagId)
    {
        const auto tag = Archive::findCommittedObject<Tag>(tagId);
        if (const auto* single = dynamic_cast<const AutoScheduledObject*>(tag.get()))
            return single->getEventId();
        const auto* list = dynamic_cast<const ComplexAutoScheduledObject*>(tag.get());
        return list && !list->eventIds.empty() ? list->eventIds.front() : 0xFFFFFFFFu;
    }
    // Hands the tag's own event to the editor as the time page does.
    template <class Editor>
    void load(Editor& editor, std::uint32_t eventId)
    {
        ASSERT_TRUE(event(eventId)) << eventId;
        // The type of the set behind the event tells the editor where a change has to go; kind()
        // reports it afterwards. The invalid date means the whole series.
        editor.setEvent(eventId, scheduledTagSetType(*event(eventId)), QDate());
    }
    template <class T>
    static Archive::ConstObjectPtr<T> committed(std::uint32_t id)
    {
        return Archive::findCommittedObject<T>(id);
    }

    std::uint32_t generatedSet = 0;
};

TEST_F(GeneratedEventEnds, ARhythmEventsEndMovesTheNextTagOfTheDayAndTheLastMovesTheFirst)
{
    const std::vector<std::uint32_t> tags = makeSet(TagSet::TwentyFourHourRhythm);
    ASSERT_GE(tags.size(), 3u);
    // The times given below are two hours apart from 02:00, so ten tags reach 20:00 and all of
    // them stay within one day.
    ASSERT_LE(tags.size(), 10u);
    // Clock tags at 02:00, 04:00, ... in list order, so the order of the day is the list's.
    edit([&] {
        for (std::size_t i = 0; i < tags.size(); ++i)
            Archive::editObject<AstroOrActualTimeTag>(tags[i])->setActualTime(QTime(2 * int(i) + 2, 0));
        // The events are rebuilt in the same edit, after the tags have their new times, so each
        // event ends where the next tag begins.
        VeskoOperations::ScheduleBuilder(0).addTagSet(generatedSet);
    });
    EditEndTimeWidget& end = *open().eventTimePage()->endEditor();
    struct Case
    {
        std::size_t tag;
        std::size_t next;
        QTime time;
    };
    // The first tag runs from 02:00 to 04:00, so an end at 04:30 moves the second tag to 04:30.
    // The last tag runs past midnight until the first begins, so an end at 01:15 moves the first
    // tag from 02:00 to 01:15.
    for (const Case& c : {Case{0, 1, QTime(4, 30)}, Case{tags.size() - 1, 0, QTime(1, 15)}}) {
        load(end, ownEventOf(tags[c.tag]));
        ASSERT_EQ(end.kind(), TagSet::TwentyFourHourRhythm);
        const int before = stack().count();
        end.onEndTimeChanged(c.time);
        // Exactly one command, so that a single undo takes the whole edit back.
        EXPECT_EQ(stack().count(), before + 1) << c.tag;
        EXPECT_EQ(lastCommand(), "Set actual time of tag");
        EXPECT_EQ(committed<AstroOrActualTimeTag>(tags[c.next])->getActualTime(), c.time) << c.tag;
        EXPECT_EQ(committed<AstroOrActualTimeTag>(tags[c.tag])->getActualTime(), QTime(2 * int(c.tag) + 2, 0))
            << "the event's own tag keeps its start";
    }
    // A sun event as the end makes the next tag astronomical; the mode switch applies the remembered one.
    load(end, ownEventOf(tags[1]));
    end.onEndAstroTimeChanged(Scheduling::AstroTime{Scheduling::AstroType::Sunset, 1800});
    EXPECT_EQ(lastCommand(), "Set astronomical time");
    // The second tag's end is the third tag's start. The third tag had a clock time and now holds
    // a sun event, 30 minutes after sunset.
    EXPECT_EQ(committed<AstroOrActualTimeTag>(tags[2])->getAstroTime(),
              (Scheduling::AstroTime{Scheduling::AstroType::Sunset, 1800}));
    load(end, ownEventOf(tags[2]));
    const int before = stack().count();
    end.modeSwitch()->setCurrentIndex(EditEndTimeWidget::DateTimeMode);
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_EQ(lastCommand(), "Set actual time of tag");
    EXPECT_FALSE(committed<AstroOrActualTimeTag>(tags[3])->isAstronomical());
}

TEST_F(GeneratedEventEnds, ASeasonEventsEndDateSetsTheNextSeasonsDate)
{
    const std::vector<std::uint32_t> tags = makeSet(TagSet::Season);
    ASSERT_GE(tags.size(), 2u);
    ASSERT_LE(tags.size(), 12u);
    // The first of January, February, ... in list order.
    edit([&] {
        // Months count from 0 and days from 1, so the tag at index 1 gets 1 February. With at most
        // twelve tags the index never leaves the year.
        for (std::size_t i = 0; i < tags.size(); ++i) {
            Archive::editObject<AnnualEventTag>(tags[i])->setMonth(std::uint8_t(i));
            Archive::editObject<AnnualEventTag>(tags[i])->setDay(1);
        }
        VeskoOperations::ScheduleBuilder(0).addTagSet(generatedSet);
    });
    EditEndTimeWidget& end = *open().eventTimePage()->endEditor();
    load(end, ownEventOf(tags[0]));
    ASSERT_EQ(end.kind(), TagSet::Season);
    // The first season runs from 1 January to the next one's date. Ending it on 20 February gives
    // the second season day 20 and month 1; the year is not kept, as an annual tag holds only a
    // day and a month.
    end.onEndDateChanged(QDate(2026, 2, 20));
    EXPECT_EQ(lastCommand(), "Set annual event");
    EXPECT_EQ(committed<AnnualEventTag>(tags[1])->getDay(), 20);
    EXPECT_EQ(committed<AnnualEventTag>(tags[1])->getMonth(), 1);
    EXPECT_EQ(committed<AnnualEventTag>(tags[0])->getMonth(), 0) << "the event's own season keeps its date";
    // The last season of the year ends where the first begins.
    load(end, ownEventOf(tags.back()));
    end.onEndDateChanged(QDate(2027, 1, 3));
    // An end in the following January comes round to the first season, whose day changes from 1 to
    // 3.
    EXPECT_EQ(committed<AnnualEventTag>(tags[0])->getDay(), 3);
    EXPECT_EQ(committed<AnnualEventTag>(tags[0])->getMonth(), 0);
}

TEST_F(GeneratedEventEnds, AnOpeningPeriodsStartAndEndMoveOnItsOwnWeekdays)
{
    const std::vector<std::uint32_t> tags = makeSet(TagSet::OpeningTimes);
    std::uint32_t periodEvent = 0xFFFFFFFFu;
    // Not every tag of an opening times set owns an event. The last one that does supplies the
    // period to edit.
    for (const std::uint32_t tag : tags)
        if (ownEventOf(tag) != 0xFFFFFFFFu)
            periodEvent = ownEventOf(tag);
    ASSERT_NE(periodEvent, 0xFFFFFFFFu);
    // Looks the period up anew at each call and returns a copy, so a call after a command sees the
    // command's result.
    const auto period = [&] { return *committed<OpeningTimesTagSet>(generatedSet)->findOpenPeriod(periodEvent); };
    // This copy is taken before the first edit and is what the undo at the end is measured
    // against.
    const OpenPeriod loaded = period();
    ScheduleHelper& h = open();
    EditStartTimeWidget& start = *h.eventTimePage()->startEditor();
    load(start, periodEvent);
    ASSERT_EQ(start.kind(), TagSet::OpeningTimes);
    start.onStartTimeChanged(QTime(7, 45));
    EXPECT_EQ(lastCommand(), "Set open period start");
    EXPECT_EQ(period().openTime, QTime(7, 45));
    // Only the time was edited. The period's weekday must stay, or a change of hours would move
    // the opening to another day.
    EXPECT_EQ(period().openDay, loaded.openDay);
    EditEndTimeWidget& end = *h.eventTimePage()->endEditor();
    load(end, periodEvent);
    end.onEndTimeChanged(QTime(19, 10));
    EXPECT_EQ(lastCommand(), "Set open period end");
    EXPECT_EQ(period().closeTime, QTime(19, 10));
    EXPECT_EQ(period().closeDay, loaded.closeDay);
    // Start and end are separate commands on the same period, so setting the end must not write
    // back an older start.
    EXPECT_EQ(period().openTime, QTime(7, 45));
    // Undo takes the period back step by step.
    stack().undo();
    stack().undo();
    EXPECT_EQ(period().openTime, loaded.openTime);
    EXPECT_EQ(period().closeTime, loaded.closeTime);
}

// The summary page's cards as its delegate draws them, in the words of the
// program's English catalogue, for each kind of event: clock times, every
// sun event with and without an offset, scenes, tags, a tag's own event and
// an opening period.
class SummaryCards : public GeneratedEventEnds
{
protected:
    void SetUp() override
    {
        GeneratedEventEnds::SetUp();
        // The expected texts are the English ones, so a catalogue that did not load is reported
        // here, once and plainly, instead of as wrong words in every card.
        ASSERT_TRUE(catalogue.isLoaded());
    }
    // Reads the cards as they are laid out in the page's view and returns their second lines, in
    // row order. The layout is checked on the way, so every caller tests it too.
    static QStringList cardLines(EventSummaryPage& page)
    {
        const AppTest::CardLines lines = AppTest::cardLines(*page.view());
        EXPECT_EQ(lines.cramped, 0) << "every card laid out tall enough for its second line";
        return lines.seconds;
    }
    // Opens the event's summary, reads its cards and cancels back, so that one helper can show
    // several events in a row. It uses the helper directly, so open() has to come first.
    QStringList shownFor(std::uint32_t eventId)
    {
        helper->editEvent(eventId);
        QCoreApplication::processEvents();
        EXPECT_EQ(helper->getCurrentPage(), helper->summaryPage());
        EXPECT_TRUE(helper->summaryPage()->isVisible());
        const QStringList lines = cardLines(*helper->summaryPage());
        helper->cancelButton()->click();
        QCoreApplication::processEvents();
        return lines;
    }
    // Makes an event on SunDay that starts at a sun event. Without an end it keeps the length of
    // one hour from addEvent(); with one it also gets an end date on the same day, since a sun
    // event alone does not say on which day the end falls.
    std::uint32_t sunEvent(Scheduling::AstroTime start, const RecurrenceRule& rule,
                           std::optional<Scheduling::AstroTime> end = std::nullopt)
    {
        const std::uint32_t id = addEvent(47, tag, SunDay, QTime(12, 0), 3600, rule);
        edit([&] {
            auto e = Archive::editObject<Vesko::SchedulingEvent>(id);
            Scheduling::Extent extent = e->getFirstExtent();
            extent.setStartAstroTime(start);
            if (end) {
                extent.setEndDate(SunDay);
                extent.setEndAstroTime(*end);
            }
            e->setFirstExtent(extent);
        });
        return id;
    }
    // As the fixture's British formats write them, the year whole.
    static QString date(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
    static QString time(const QTime& t) { return t.toString(QStringLiteral("HH:mm")); }
    // Puts the expected sentence together from the names the program itself gives the tag and its
    // set, because those depend on the project.
    QString activatesTag() const
    {
        return "Activate " + TextUtils::tagName(tag) + " in " + TextUtils::tagSetName(tagSet).text;
    }

    const QDate SunDay{2026, 6, 15};
    // Constructed with the fixture, so the catalogue is there before SetUp() runs and before
    // open() builds any page.
    AppTest::EnglishCatalogue catalogue;
};

TEST_F(SummaryCards, ClockTimesScenesAndTagsReadWhatTheEventDoes)
{
    // 1 June 2026 is a Monday and so one of the rule's own days. The length of 90 minutes makes
    // the end card name both hours and minutes.
    const std::uint32_t weekly = addEvent(47, tag, QDate(2026, 6, 1), QTime(7, 30), 90 * 60,
                                          RecurrenceRule::weekly(Scheduling::DayFlags(Scheduling::DayFlag::Monday)
                                                                 | Scheduling::DayFlags(Scheduling::DayFlag::Wednesday)
                                                                 | Scheduling::DayFlags(Scheduling::DayFlag::Friday)));
    edit([&] {
        Scheduling::RecurrenceEnd until;
        until.setEndDate(QDate(2026, 9, 30));
        Archive::editObject<Vesko::SchedulingEvent>(weekly)->setRecurrenceEnd(until);
    });
    ScheduleHelper& h = open();
    (void)h;
    // Each list has the cards from top to bottom: what the event does, when it starts, when it
    // ends and how it recurs.
    EXPECT_EQ(shownFor(daily), (QStringList{activatesTag(), date(QDate(2026, 6, 1)) + " at " + time(QTime(10, 0)),
                                            "After 1 hour", "Every day"}));
    EXPECT_EQ(shownFor(once), (QStringList{activatesTag(), date(QDate(2026, 6, 11)) + " at " + time(QTime(16, 0)),
                                           "After 1 hour", "No recurrence"}));
    EXPECT_EQ(shownFor(weekly), (QStringList{activatesTag(), date(QDate(2026, 6, 1)) + " at " + time(QTime(7, 30)),
                                             "After 1 hour and 30 minutes",
                                             "Every Monday, Wednesday and Friday until " + date(QDate(2026, 9, 30))}));
    const QString scene = "Activate " + TextUtils::sceneName(scenes[0]) + " in " + TextUtils::spaceName(spaces[0]);
    EXPECT_EQ(shownFor(sceneEvent),
              (QStringList{scene, date(Today) + " at " + time(QTime(12, 0)), "After 1 hour", "No recurrence"}));
}

TEST_F(SummaryCards, EverySunEventReadsWithItsOffset)
{
    using A = Scheduling::AstroType;
    struct Case
    {
        Scheduling::AstroTime start;
        const char* words;
    };
    // Offsets are given in seconds and read in whole minutes: 30 seconds is less than one, so the
    // words are those of no offset at all. 90 and 120 minutes are not turned into hours, and a
    // single minute is in the singular.
    const Case cases[] = {
        {{A::NauticalDawn, -1800}, ", 30 minutes before nautical dawn"},
        {{A::CivilDawn, 0}, " at civil dawn"},
        {{A::Sunrise, 60}, ", 1 minute after sunrise"},
        {{A::Sunset, -90 * 60}, ", 90 minutes before sunset"},
        {{A::CivilDusk, 30}, " at civil dusk"},
        {{A::NauticalDusk, 7200}, ", 120 minutes after nautical dusk"},
    };
    // The ids are kept in the order of the cases, so that index i means the same entry in both.
    std::vector<std::uint32_t> ids;
    for (const Case& c : cases)
        ids.push_back(sunEvent(c.start, RecurrenceRule::daily()));
    // Here the end is a sun event of its own, so the end card shows a date and an offset instead
    // of a length: 15 * 60 seconds after civil dusk.
    const std::uint32_t toDusk =
        sunEvent({A::Sunset, 0}, RecurrenceRule::daily(2), Scheduling::AstroTime{A::CivilDusk, 15 * 60});
    edit([&] {
        Scheduling::RecurrenceEnd five;
        five.setCount(5);
        Archive::editObject<Vesko::SchedulingEvent>(toDusk)->setRecurrenceEnd(five);
    });
    open();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(cases[i].words);
        const QStringList lines = shownFor(ids[i]);
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], activatesTag());
        // The words carry their own separator, because a start with an offset follows the date
        // after a comma and one without it after a plain "at".
        EXPECT_EQ(lines[1], date(SunDay) + cases[i].words);
        EXPECT_EQ(lines[2], "After 1 hour");
        EXPECT_EQ(lines[3], "Every day");
    }
    EXPECT_EQ(shownFor(toDusk),
              (QStringList{activatesTag(), date(SunDay) + " at sunset", date(SunDay) + ", 15 minutes after civil dusk",
                           "Every 2 days, stopping after 5 recurrences"}));
}

TEST_F(SummaryCards, ATagsOwnEventAndAnOpeningPeriodReadWithoutDates)
{
    const std::uint32_t own = dayNightEvent();
    ASSERT_NE(own, 0xFFFFFFFFu);
    const std::vector<std::uint32_t> tags = makeSet(TagSet::OpeningTimes);
    std::uint32_t periodEvent = 0xFFFFFFFFu;
    std::uint32_t openTag = 0xFFFFFFFFu;
    for (const std::uint32_t t : tags)
        if (ownEventOf(t) != 0xFFFFFFFFu) {
            // Event and tag are kept in step, since the first card has to name the very tag that
            // owns this event.
            periodEvent = ownEventOf(t);
            openTag = t;
        }
    ASSERT_NE(periodEvent, 0xFFFFFFFFu);
    const OpenPeriod period = *committed<OpeningTimesTagSet>(generatedSet)->findOpenPeriod(periodEvent);
    open();

    // The day tag's own event: from a sun event, with no date, to the tag's next change.
    const auto ownEvent = event(own);
    const QStringList day = shownFor(own);
    ASSERT_EQ(day.size(), 4);
    const std::uint32_t ownTag = ownEvent->getDataObjectId();
    // dayNightEvent() returns only the event, so the tag comes from the event and the set from the
    // tag.
    const auto ownSet = UsageTracker::getTagSetOfTag(ownTag);
    EXPECT_EQ(day[0], "Activate " + TextUtils::tagName(ownTag) + " in " + TextUtils::tagSetName(ownSet).text);
    const Scheduling::Extent& extent = ownEvent->getFirstExtent();
    // A new day or night tag may start by sun or by clock. The expected words are taken from what
    // the event holds, and the next check rules out a date in both cases.
    if (extent.getStartType() == Scheduling::TimeType::Astronomical)
        EXPECT_EQ(day[1], "At " + Scheduling::astroTypeName(extent.getStartAstroTime().type).toLower());
    else
        EXPECT_EQ(day[1], time(extent.getStartTime()));
    EXPECT_FALSE(day[1].contains(date(ownEvent->getStartDate())));
    if (extent.getEndType() == Scheduling::EventEndType::Auto)
        EXPECT_EQ(day[2], "When the active tag is next scheduled to change");
    EXPECT_EQ(day[3], "Every day");

    // The opening period: its opening and closing times, on its own weekdays.
    const QStringList open = shownFor(periodEvent);
    ASSERT_EQ(open.size(), 4);
    EXPECT_EQ(open[0], "Activate " + TextUtils::tagName(openTag) + " in " + TextUtils::tagSetName(generatedSet).text);
    EXPECT_EQ(open[1], time(period.openTime));
    EXPECT_EQ(open[2], time(period.closeTime));
    // Which weekdays the period has comes from the newly made set, so only the beginning common to
    // all such sentences is checked.
    EXPECT_TRUE(open[3].startsWith("Every ")) << open[3].toStdString();
}

// The exception popover opens on a day the event has ahead: its first day
// while that is still to come, today in a series that runs already.
TEST_F(ScheduleHelperTest, TheExceptionPopoverOpensOnTheEventsDate)
{
    const QDate later(2026, 7, 20);
    const std::uint32_t coming = addEvent(47, tag, later, QTime(9, 0), 3600, RecurrenceRule::daily());
    ScheduleHelper& h = open();
    // The first series starts on 20 July, still ahead of the fixed day, so its own start is
    // expected. The daily series has run since 1 June, and opening there would propose a day
    // already past, so 10 June is expected.
    for (const auto& [id, expected] : {std::pair{coming, later}, std::pair{daily, Today}}) {
        SCOPED_TRACE(expected.toString(Qt::ISODate).toStdString());
        h.editEvent(id, Scheduling::EventSummaryProperty::Recurrence);
        QCoreApplication::processEvents();
        ASSERT_EQ(h.getCurrentPage(), h.eventTimePage());
        ExceptionDateRangeListEdit& list = *h.eventTimePage()->recurrenceEditor()->exceptionList();
        ASSERT_TRUE(list.isVisible());
        auto* bar = list.findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        // The action is shown as a button in the list's tool bar, and the click goes to that
        // button, as a user would reach it.
        QWidget* add = bar->widgetForAction(list.addAction());
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(list.isFormOpen());
        EXPECT_EQ(list.startField()->date(), expected);
        // Both ends start on the same date, so the form proposes an exception of a single day.
        EXPECT_EQ(list.endField()->date(), expected);
        QTest::keyClick(list.startField(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        // From the time page it is one Cancel to the summary and another to the calendar, where
        // the next case starts.
        for (int i = 0; i < 2 && h.getCurrentPage() != h.calendarPage(); ++i) {
            h.cancelButton()->click();
            QCoreApplication::processEvents();
        }
    }
}

} // namespace ScheduleHelperTestFile
