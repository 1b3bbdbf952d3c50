// The per-kind editors of the tag helper and the scene-tagging helper in the
// running application: the real engine and main window, offscreen, with a
// project holding a day/night, a type-of-day and an opening-times set,
// spaces and scenes. The tag helper is opened from the Control tab's
// "Configure Tags..." card: a day/night rule is refused until the day starts
// before the night, a type-of-day set is committed, and an open period is
// drawn with the mouse on the week grid, created on its page and undone as
// part of the helper's one step. "Tag Scenes..." opens from its card and a
// click on a tag chip tags the chosen scene. A child run on a virtual
// display grabs the week grid and the scene-tagging page.

#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "application/context_tabs.h"
#include "application/helper_from_card.h"
#include "application/picture_run.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/operations/open_period_operations.h"
#include "commands/operations/scene_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/configure_tags/astro_or_actual_time_component.h"
#include "helpers/configure_tags/configure_tag_set_page.h"
#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/configure_tags/day_or_night_tags_widget.h"
#include "helpers/configure_tags/opening_times/configure_open_period_page.h"
#include "helpers/configure_tags/opening_times/opening_times_tags_widget.h"
#include "helpers/configure_tags/tag_sets_page.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/scene_tagging/scene_tagging_helper.h"
#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "helpers/scene_tagging/scene_tagging_page.h"
#include "helpers/scene_tagging/scene_tagging_widget.h"
#include "model/core/open_period.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/space_location.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "scheduling/scoped_default_locale.h"
#include "scheduling/views/view_transform.h"
#include "support/temp_dir.h"
#include "widgets/tagging_edit_view.h"
#include "widgets/vesko_schedule_column_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace TagKindsInProgramTestFile {

// Set only for the child process, where it holds the path prefix of the pictures. It also decides
// which half of the picture run acts: while it is empty GrabbedFromTheScreen skips itself, and
// while it is set the TagKindsPicture test does, so a child does not start another child.
const char* const PictureVariable = "KIVORRA_TEST_TAG_KINDS_PICTURE";

// Holds one project with the sets and the scene that addContent() makes. The tests reach them by
// the object numbers below and drive the helpers through pages, buttons and mouse events, then
// read the result back from the archive and the undo stack.
class TagKindsInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override
    {
        // Everything made and deleted below belongs to this one edit, and commit() has to stay the
        // last call.
        Archive::EditContext edit(open->db());
        VeskoProjectInitialiser initialiser;
        initialiser.spaceName = QStringLiteral("Lobby");
        VeskoNewProject::initialiseNewProject(open->db(), initialiser, open->project.folderPath(),
                                              engine->services().fixtureLibrary(), 150);
        dayNight = *VeskoOperations::createTagSet(TagSet::DayNight, {});
        typeOfDay = *VeskoOperations::createTagSet(TagSet::TypeOfDay, {});
        opening = *VeskoOperations::createTagSet(TagSet::OpeningTimes, {});
        // Two periods: Monday and Tuesday. The set is only in this edit yet.
        const auto made = Archive::findCommittedObject<TagSet>(opening);
        // A copy of the periods, so deleting from the set inside the loop does not disturb the
        // iteration.
        const std::vector<OpenPeriod> week = dynamic_cast<const OpeningTimesTagSet&>(*made).getOpenPeriods();
        // Days count from 1 for Monday, so openDay 1 and 2 stay and 3 to 7 go. The drawing test
        // relies on exactly two periods being left.
        for (const OpenPeriod& period : week)
            if (period.openDay > 2)
                VeskoOperations::deleteOpenPeriod(period.eventId, opening);
        Archive::editObject<TagSet>(typeOfDay)->setEnabled(true);
        scene = VeskoOperations::createStaticKindScene(SpaceLocation{0, QPointF()}, 0);
        edit.commit();
    }
    // Looks the set up anew on each call, so it can be called before and after an undo. A set that
    // is missing or of another kind gives an empty list, which shows up as a wrong size in the
    // checks rather than as a crash.
    std::vector<OpenPeriod> periods() const
    {
        const auto set = Archive::findObject<TagSet>(opening);
        const auto* held = set ? dynamic_cast<const OpeningTimesTagSet*>(set.get()) : nullptr;
        return held ? held->getOpenPeriods() : std::vector<OpenPeriod>{};
    }
    // The tests compare its count before and after a helper ran to see how many undo steps the
    // helper left behind.
    QUndoStack& stack() const { return *engine->services().undoFramework().baseStack(); }
    // Waits for the timeline builder first and then delivers queued events. Call it after
    // simulated input and before reading pages, labels or the archive.
    static void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    template <class Helper>
    static Helper* shown()
    {
        return AppTest::shownHelper<Helper>();
    }
    // Opens a helper from its Control tab card and runs `work` while it is shown.
    template <class Helper>
    void runFromCard(const char* cardName, const std::function<void(Helper&)>& work)
    {
        AppTest::runHelperFromCard<Helper>(*engine, cardName, work);
    }
    // Maps a place in the week to a viewport pixel. Logical x is the column and y the minute of
    // the day, and the added half aims at the middle of the column: column 4 at 22:00 is (4.5,
    // 1320). It reads the transform at the time of the call, so zoom and settle first.
    static QPoint pixel(const VeskoScheduleColumnView& view, int column, int minute)
    {
        const Scheduling::ViewTransform& t = view.viewTransform();
        return t.transform().map(QPointF(column + 0.5, minute)).toPoint() + t.origin();
    }
    static void drag(QWidget* viewport, QPoint from, QPoint to)
    {
        // A move without a button comes before the press, so the view sees the pointer hovering at
        // the start point first.
        QMouseEvent hover(QEvent::MouseMove, QPointF(from), QPointF(viewport->mapToGlobal(from)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &hover);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // The drag goes through the midpoint, so the view gets two moves with the start and the
        // end apart before the release.
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        settle();
    }
    // Null when the current set's editor is not the opening-times one, so callers assert on the
    // result before using it.
    static OpeningTimesTagsWidget* weekOf(ConfigureTagsHelper& helper)
    {
        return qobject_cast<OpeningTimesTagsWidget*>(helper.tagSetPage()->currentTagsWidget());
    }

    // Object numbers filled in by addContent(); zero until then.
    std::uint32_t dayNight = 0;
    std::uint32_t typeOfDay = 0;
    std::uint32_t opening = 0;
    std::uint32_t scene = 0;
    // Fixes the default locale for the life of the fixture, so the tests do not depend on the
    // settings of the machine.
    ScopedDefaultLocale locale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
};

// Goes down three pages and back: the list of sets, the week of the opening-times set, and the
// page of the drawn period. Each page is left with the same finish button, so the order of the
// clicks matters.
TEST_F(TagKindsInProgram, APeriodDrawnOnTheWeekGridIsPartOfTheHelpersOneStep)
{
    const int steps = stack().count();
    // Stays 0 if an ASSERT in the lambda fails. Such a failure leaves only the lambda, and the
    // checks after runFromCard still run.
    std::size_t whileOpen = 0;
    runFromCard<ConfigureTagsHelper>("configureTagsButton", [&](ConfigureTagsHelper& helper) {
        // Raises the page's own signal instead of clicking a row of the list.
        emit helper.tagSetsPage()->editTagSet(opening);
        OpeningTimesTagsWidget* week = weekOf(helper);
        ASSERT_NE(week, nullptr);
        ASSERT_TRUE(week->isVisible());
        // The zoom changes the transform that pixel() reads, so it is set and settled before the
        // drag points are worked out.
        week->zoomController()->setZoom(0.0);
        settle();
        // The drag crosses midnight, from column 4 at minute 1320 to column 5 at minute 120.
        // Columns count from 0 and days from 1, so the period opens on day 5 at 22:00 and closes
        // on day 6 at 02:00.
        drag(week->view()->viewport(), pixel(*week->view(), 4, 22 * 60), pixel(*week->view(), 5, 2 * 60));
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.openPeriodPage()));
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Create"));
        helper.finishButton()->click();
        settle();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.tagSetPage()));
        // Read while the helper is still open: the new period is already in the set, 2 + 1 = 3,
        // before the helper ends.
        whileOpen = periods().size();
        // This click leaves the week for the list of sets, and the last one below finishes the
        // helper.
        helper.finishButton()->click();
        settle();
        helper.finishButton()->click();
    });
    EXPECT_EQ(whileOpen, 3u);
    // Must hold before back() is called, which needs a list that is not empty. The new period is
    // expected at its end.
    ASSERT_EQ(periods().size(), 3u);
    const OpenPeriod drawn = periods().back();
    EXPECT_EQ(int(drawn.openDay), 5);
    EXPECT_EQ(drawn.openTime, QTime(22, 0));
    EXPECT_EQ(int(drawn.closeDay), 6);
    EXPECT_EQ(drawn.closeTime, QTime(2, 0));
    // Creating the period and committing the set were separate clicks, yet together they add a
    // single step, and that step carries the helper's name rather than the period's.
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Configure tag sets"));
    // Undoing that one step takes the drawn period away again, 3 back to 2.
    stack().undo();
    settle();
    EXPECT_EQ(periods().size(), 2u);
}

// The flags are filled while the helper is open and checked after it has closed. They start false,
// so a lambda left early fails the test.
TEST_F(TagKindsInProgram, ADayNightRuleIsRefusedUntilTheDayStartsFirst)
{
    bool stayed = false;
    bool errorShown = false;
    bool returned = false;
    runFromCard<ConfigureTagsHelper>("configureTagsButton", [&](ConfigureTagsHelper& helper) {
        emit helper.tagSetsPage()->editTagSet(dayNight);
        auto* rule = qobject_cast<DayOrNightTagsWidget*>(helper.tagSetPage()->currentTagsWidget());
        ASSERT_NE(rule, nullptr);
        // Both fixed times, the day after the night.
        QComboBox* dayKind = rule->dayStart()->eventBox();
        QComboBox* nightKind = rule->nightStart()->eventBox();
        dayKind->setCurrentIndex(0);
        nightKind->setCurrentIndex(0);
        // Day at 20:00 and night at 18:00 are in the wrong order, so the first click on the finish
        // button must leave the helper on this page.
        rule->dayStart()->timeEdit()->setTime(QTime(20, 0));
        rule->nightStart()->timeEdit()->setTime(QTime(18, 0));
        settle();
        helper.finishButton()->click();
        settle();
        stayed = helper.getCurrentPage() == helper.tagSetPage();
        // isHidden() tells whether the label itself was hidden, whatever the state of the widgets
        // around it.
        errorShown = !rule->dayStart()->errorLabel()->isHidden();
        // 06:00 lies before 18:00, so the same button now goes back to the list of sets.
        rule->dayStart()->timeEdit()->setTime(QTime(6, 0));
        settle();
        helper.finishButton()->click();
        settle();
        returned = helper.getCurrentPage() == helper.tagSetsPage();
        // A type-of-day set with all seven days assigned commits.
        emit helper.tagSetsPage()->editTagSet(typeOfDay);
        // Nothing is edited on this page; the set is committed as it was made.
        helper.finishButton()->click();
        settle();
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.tagSetsPage()));
        helper.finishButton()->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(errorShown);
    EXPECT_TRUE(returned);
}

TEST_F(TagKindsInProgram, TagScenesFromTheControlTabTagsTheChosenScene)
{
    QAction* action = engine->helperLaunchActions().action(HelperLaunchActions::TagScenes);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Tag Scenes..."));
    // The scene is selected before the helper opens. It is the one whose tags are checked at the
    // end.
    engine->services().selectionManager().select(48, scene, SelectionManager::ClearAndSelect);
    const int steps = stack().count();
    std::uint32_t tagId = 0;
    runFromCard<SceneTaggingHelper>("tagScenesButton", [&](SceneTaggingHelper& helper) {
        ASSERT_NE(helper.taggingPage(), nullptr);
        TaggingEditView* chips = helper.taggingPage()->widget()->tagEditor();
        const QAbstractItemModel* model = chips->model();
        ASSERT_GT(model->rowCount(), 0);
        // The model is a tree: the outer index is the first top-level row, and the chip is that
        // row's first child.
        const QModelIndex chip = model->index(0, 0, model->index(0, 0));
        ASSERT_TRUE(chip.isValid());
        // Kept outside the lambda because the tag is checked again once the helper and its model
        // are done with.
        tagId = chip.data(256).toUInt();
        // The click is aimed with visualRect(), so the chip has to be scrolled into the viewport
        // first.
        chips->scrollTo(chip);
        QTest::mouseClick(chips->viewport(), Qt::LeftButton, {}, chips->visualRect(chip).center());
        settle();
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        helper.finishButton()->click();
    });
    EXPECT_EQ(stack().count(), steps + 1);
    // The scene is looked up again for each check, once after the helper and once after the undo,
    // so each reads the current state.
    EXPECT_TRUE(Archive::findObject<Scene>(scene)->isTagged(tagId));
    stack().undo();
    EXPECT_FALSE(Archive::findObject<Scene>(scene)->isTagged(tagId));
}

// Run in a child process on a virtual display by the test below.
TEST_F(TagKindsInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable(PictureVariable);
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by TagKindsPicture.TheWeekGridAndTheSceneTaggingPageAreDrawn";
    VeskoGui& gui = engine->gui();
    // The pictures are taken from the screen, so the window must really be on it before anything
    // is grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    bool shot = true;
    // Saves a picture of the main window and, beside it, a small file with the rectangle of the
    // widget of interest. The parent test reads both by the same prefix and name.
    const auto grab = [&](QWidget* place, const QString& name) {
        settle();
        // Events keep being handled during this wait, which gives the window time to paint before
        // the screen is read.
        QTest::qWait(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        // Window 0 in grabWindow() means the whole screen, so the main window is cut out by its
        // global position.
        const QRect area(gui.mapToGlobal(QPoint(0, 0)), gui.size());
        // The save stands to the left of the && so that it still runs after an earlier picture
        // failed, while one failure keeps shot false to the end.
        shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                   .save(prefix + name + QStringLiteral(".png")) &&
               shot;
        QFile places(prefix + name + QStringLiteral("-places"));
        if (places.open(QIODevice::WriteOnly)) {
            // Measured from the main window's top left corner, which is also the corner of the
            // picture, so the rectangle applies to the picture as it stands. A widget at (10, 120)
            // of 800 by 600 is written as "10 120 800 600".
            const QRect shown(place->mapTo(&gui, QPoint(0, 0)), place->size());
            places.write(
                QStringLiteral("%1 %2 %3 %4\n").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height()).toLatin1());
        }
    };
    runFromCard<ConfigureTagsHelper>("configureTagsButton", [&](ConfigureTagsHelper& helper) {
        emit helper.tagSetsPage()->editTagSet(opening);
        OpeningTimesTagsWidget* week = weekOf(helper);
        ASSERT_NE(week, nullptr);
        week->zoomController()->setZoom(0.0);
        grab(week->view(), QStringLiteral("week"));
    });
    engine->services().selectionManager().select(48, scene, SelectionManager::ClearAndSelect);
    runFromCard<SceneTaggingHelper>("tagScenesButton", [&](SceneTaggingHelper& helper) {
        ASSERT_NE(helper.taggingPage(), nullptr);
        grab(helper.taggingPage(), QStringLiteral("scenes"));
    });
    EXPECT_TRUE(shot);
}

TEST(TagKindsPicture, TheWeekGridAndTheSceneTaggingPageAreDrawn)
{
    if (!qEnvironmentVariable(PictureVariable).isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("kinds-"));
    // The child is given its test by name, so renaming the fixture or GrabbedFromTheScreen means
    // changing this string too.
    ASSERT_TRUE(TestSupport::runPictureTest(display, QString::fromLatin1(PictureVariable), prefix,
                                            QStringLiteral("TagKindsInProgram.GrabbedFromTheScreen")));
    // These names must match the ones passed to grab() in the child.
    for (const QString name : {QStringLiteral("week"), QStringLiteral("scenes")}) {
        const QImage picture(prefix + name + QStringLiteral(".png"));
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        const std::vector<QRect> places = TestSupport::readPlaces(prefix + name + QStringLiteral("-places"));
        ASSERT_EQ(places.size(), 1u) << name.toStdString();
        // Cuts the rectangle to the picture so that colours are counted inside it only. An empty
        // result means the widget lay outside the window.
        const QRect shown = places[0].intersected(picture.rect());
        ASSERT_FALSE(shown.isEmpty()) << name.toStdString();
        // Headers, hour lines, period cards, chips: many colours, not blank.
        EXPECT_GT(TestSupport::colourCount(picture, shown), 8) << name.toStdString();
    }
}

} // namespace TagKindsInProgramTestFile
