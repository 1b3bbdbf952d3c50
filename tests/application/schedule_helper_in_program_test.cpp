// "Configure Schedule..." in the running application: the real engine and
// main window, offscreen, over a project with a daily, a weekly and a
// three-day event of three tag sets. The Control side's "scheduleButton"
// opens the schedule helper on its calendar page with the events in the
// week and month views; one occurrence dragged an hour later is one command
// on the helper's stack, and after Finish one undo step of the project that
// takes it back. On a virtual X display the week and month views are drawn
// with the events' cards.

#include "application/context_tabs.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/schedule/calendar_page.h"
#include "helpers/schedule/delete_event_widget.h"
#include "helpers/schedule/schedule_helper.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/schedule_view_state.h"
#include "model/core/view_state_ids.h"
#include "operations/scheduling_event_creation.h"
#include "scheduling/scheduling_event.h"
#include "scheduling/scoped_default_locale.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "scheduling/views/view_transform.h"
#include "style/card_button.h"
#include "style/vesko_segmented_control.h"
#include "support/temp_dir.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_grid_view.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace ScheduleHelperInProgramTestFile {

// The tag sets' own colours, which their events' stripes show.
constexpr std::array<QRgb, 3> SetColours{0xFFD01010u, 0xFF10A010u, 0xFF1040E0u};

class ScheduleHelperInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        AppTest::ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        for (std::size_t i = 0; i < tags.size(); ++i) {
            std::uint32_t setId = 0;
            edit([&] {
                setId = *VeskoOperations::createTagSet(TagSet::Occupancy, {});
                Archive::editObject<TagSet>(setId)->setColour(SetColours[i]);
            });
            const auto set = Archive::findObject<TagSet>(setId);
            ASSERT_TRUE(set);
            sets[i] = setId;
            tags[i] = set->getTagId(0) == set->getDefaultTagId() ? set->getTagId(1) : set->getTagId(0);
        }
        // The calendar shows the events of the sets its filter lists as checked.
        edit([&] {
            Archive::ObjectPtr<ScheduleViewState> state(
                Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::ScheduleView));
            for (const std::uint32_t set : sets)
                state->setTagSetVisible(set, true);
        });
        daily = addEvent(tags[0], QDate(2026, 6, 1), QTime(10, 0), 3600, Scheduling::RecurrenceRule::daily());
        weekly = addEvent(tags[1], QDate(2026, 6, 3), QTime(14, 0), 2 * 3600,
                          Scheduling::RecurrenceRule::weekly(Scheduling::DayFlags(Scheduling::DayFlag::Wednesday)));
        threeDays = addEvent(tags[2], QDate(2026, 6, 9), QTime(9, 0), 56 * 3600, Scheduling::RecurrenceRule());
    }
    void TearDown() override
    {
        engine->undoFramework().baseStack()->clear();
        AppTest::ActivatedProject::TearDown();
    }

    std::uint32_t addEvent(std::uint32_t tag, const QDate& date, const QTime& time, std::int64_t seconds,
                           const Scheduling::RecurrenceRule& rule)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            id = made->getObjectId();
            made->setDataObjectArray(Tag::_getArrayId());
            made->setDataObjectId(tag);
            Scheduling::Extent extent;
            extent.setStartDate(date);
            extent.setStartTime(time);
            extent.setDuration(seconds);
            made->setFirstExtent(extent);
            made->setRule(rule);
        });
        return id;
    }

    static ScheduleHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ScheduleHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    QToolButton* scheduleButton() const { return engine->gui().findChild<QToolButton*>(QStringLiteral("scheduleButton")); }
    // Clicks "Configure Schedule..." and runs `work` inside the helper.
    void runHelper(const std::function<void(ScheduleHelper&)>& work)
    {
        // The helper cards are on the "Control" tab's page.
        AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
        QToolButton* button = scheduleButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        EXPECT_EQ(button->text(), "Configure Schedule...");
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ScheduleHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            work(*helper);
            // A failed check leaves the helper open: close it, or the test waits.
            if (helper->isVisible())
                helper->cancelButton()->click();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }

    // The viewport position of a minute of a day column of a column view.
    static QPoint pixel(const VeskoScheduleColumnView& view, int day, int minute)
    {
        const Scheduling::ViewTransform& t = view.viewTransform();
        return t.transform().map(QPointF(day + 0.5, minute)).toPoint() + t.origin();
    }
    static void hoverAt(QWidget* viewport, QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(viewport->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    static void drag(QWidget* viewport, QPoint from, QPoint to)
    {
        hoverAt(viewport, from);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    }
    // A click on a segment of the page's Day/Week/Month selector.
    static void clickSegment(CalendarPage& page, CalendarPage::ViewMode mode)
    {
        VeskoSegmentedControl* selector = page.viewSelector();
        ASSERT_NE(selector, nullptr);
        ASSERT_TRUE(selector->isVisible());
        const QPoint at(selector->width() * (2 * int(mode) + 1) / 6, selector->height() / 2);
        QTest::mouseClick(selector, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    const Vesko::SchedulingEvent* dailyEvent() const
    {
        held = Archive::findObject<Vesko::SchedulingEvent>(daily);
        return held.get();
    }

    const QDate wednesday{2026, 6, 10};
    ScopedDefaultLocale locale{ScopedDefaultLocale::mondayFirst()};
    std::array<std::uint32_t, 3> sets{};
    std::array<std::uint32_t, 3> tags{};
    std::uint32_t daily = 0;
    std::uint32_t weekly = 0;
    std::uint32_t threeDays = 0;
    mutable Archive::ConstObjectPtr<Vesko::SchedulingEvent> held;
};

TEST_F(ScheduleHelperInProgram, ADraggedOccurrenceIsOneUndoStepAfterFinish)
{
    QUndoStack& project = *engine->undoFramework().baseStack();
    const int steps = project.count();
    // Friday's hour: no other event shares its column then.
    const QDate friday = wednesday.addDays(2);
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(helper.getCurrentPage(), page);
        EXPECT_EQ(page->viewMode(), CalendarPage::WeekMode);
        page->setCurrentDate(wednesday);
        QCoreApplication::processEvents();
        VeskoScheduleColumnView& week = *page->weekView();
        ASSERT_TRUE(week.isVisible());
        EXPECT_EQ(week.firstDate(), QDate(2026, 6, 8));
        // Seven daily hours, Wednesday's two hours, three pieces of the long event.
        EXPECT_EQ(week.items().size(), 11u);

        drag(week.viewport(), pixel(week, 4, 10 * 60 + 30), pixel(week, 4, 11 * 60 + 30));
        ASSERT_NE(dailyEvent()->findChange(friday), nullptr);
        EXPECT_EQ(dailyEvent()->findChange(friday)->getStartTime(), QTime(11, 0));
        EXPECT_EQ(helper.undoManager()->stack().count(), 1) << "one command for the drag";
        EXPECT_EQ(project.count(), steps);

        // Control and the wheel stretch the hours.
        const double minute = week.viewTransform().unitSize().height();
        const QPoint at = pixel(week, 2, 12 * 60);
        QWheelEvent wheel(QPointF(at), QPointF(week.viewport()->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(week.viewport(), &wheel);
        QCoreApplication::processEvents();
        EXPECT_GT(week.viewTransform().unitSize().height(), minute);

        clickSegment(*page, CalendarPage::MonthMode);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->viewMode(), CalendarPage::MonthMode);
        ASSERT_TRUE(page->monthView()->isVisible());
        EXPECT_EQ(page->monthView()->firstDate(), QDate(2026, 6, 1));
        // Thirty-five daily hours, five Wednesdays, the long event in one week row.
        EXPECT_EQ(page->monthView()->items().size(), 41u);

        helper.finishButton()->click();
    });
    ASSERT_EQ(project.count(), steps + 1);
    EXPECT_EQ(project.text(steps), "Configure schedule");
    ASSERT_NE(dailyEvent()->findChange(friday), nullptr);
    project.undo();
    EXPECT_EQ(dailyEvent()->findChange(friday), nullptr);
    project.redo();
    ASSERT_NE(dailyEvent()->findChange(friday), nullptr);
    EXPECT_EQ(dailyEvent()->findChange(friday)->getStartTime(), QTime(11, 0));
}

TEST_F(ScheduleHelperInProgram, SwitchesViewsZoomsAndDeletesOneOccurrence)
{
    QUndoStack& project = *engine->undoFramework().baseStack();
    const int steps = project.count();
    const QDate friday = wednesday.addDays(2);
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        ASSERT_NE(page, nullptr);
        page->setCurrentDate(wednesday);
        QCoreApplication::processEvents();
        clickSegment(*page, CalendarPage::DayMode);
        EXPECT_EQ(page->viewMode(), CalendarPage::DayMode);
        EXPECT_TRUE(page->dayView()->isVisible());
        clickSegment(*page, CalendarPage::MonthMode);
        EXPECT_TRUE(page->monthView()->isVisible());
        EXPECT_FALSE(page->zoom().getZoomInAction()->isEnabled());
        clickSegment(*page, CalendarPage::WeekMode);
        VeskoScheduleColumnView& week = *page->weekView();
        ASSERT_TRUE(week.isVisible());
        EXPECT_TRUE(page->zoom().getZoomInAction()->isEnabled());

        // Control and the wheel zoom the week.
        const double zoom = page->zoom().getZoom();
        const QPoint middle(week.viewport()->width() / 2, week.viewport()->height() / 2);
        QWheelEvent wheel(QPointF(middle), QPointF(week.viewport()->mapToGlobal(middle)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(week.viewport(), &wheel);
        QCoreApplication::processEvents();
        EXPECT_GT(page->zoom().getZoom(), zoom);

        // Friday's daily hour, brought into sight and clicked.
        QPoint at = pixel(week, 4, 10 * 60 + 30);
        week.verticalScrollBar()->setValue(week.verticalScrollBar()->value() + at.y() - middle.y());
        QCoreApplication::processEvents();
        at = pixel(week, 4, 10 * 60 + 30);
        ASSERT_TRUE(week.viewport()->rect().contains(at));
        hoverAt(week.viewport(), at);
        QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        ASSERT_EQ(page->selectedEvents().count(), 1u);
        EXPECT_TRUE(page->selectedEvents().test(daily));

        // The Delete button's popover: "Delete this event only".
        auto* bar = page->findChild<QToolBar*>(QStringLiteral("calendarToolBar"));
        ASSERT_NE(bar, nullptr);
        auto* remove = qobject_cast<QToolButton*>(bar->widgetForAction(page->deletePopoverAction()));
        ASSERT_NE(remove, nullptr);
        ASSERT_TRUE(remove->isVisible());
        QTest::mouseClick(remove, Qt::LeftButton);
        QCoreApplication::processEvents();
        QWidget* only = page->deleteEventWidget().deleteInstanceButton();
        ASSERT_TRUE(only->isVisible());
        QTest::mouseClick(only, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dailyEvent()->isExcluded(friday));
        EXPECT_EQ(helper.undoManager()->stack().count(), 1);
        helper.finishButton()->click();
    });
    ASSERT_EQ(project.count(), steps + 1);
    EXPECT_TRUE(dailyEvent()->isExcluded(friday));
    EXPECT_FALSE(dailyEvent()->isExcluded(friday.addDays(1)));
    project.undo();
    EXPECT_FALSE(dailyEvent()->isExcluded(friday));
}

// Run on a virtual display by the test below: the helper's week and month
// views grabbed from the screen, and where they lie.
TEST_F(ScheduleHelperInProgram, ViewsGrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_SCHEDULE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by SchedulePicture.TheWeekAndMonthViewsShowTheEventsCards";
    // All of the window on the screen.
    engine->gui().move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    bool shot = false;
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        page->setCurrentDate(wednesday);
        // The whole day in sight: every event's card.
        page->setViewMode(CalendarPage::WeekMode);
        QCoreApplication::processEvents();
        page->zoom().setZoom(page->zoom().getMinimumZoom());
        QFile places(prefix + QStringLiteral("places"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        for (const auto& [mode, name] : {std::pair{CalendarPage::WeekMode, "week"}, {CalendarPage::MonthMode, "month"}}) {
            page->setViewMode(mode);
            QWidget* view = page->view(mode)->viewport();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
            QTest::qWait(500);
            const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
            const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            ASSERT_FALSE(picture.isNull());
            ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32)
                            .save(prefix + QString::fromLatin1(name) + QStringLiteral(".png")));
            places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width())
                             .arg(area.height()).toLatin1());
        }
        shot = true;
        helper.cancelButton()->click();
    });
    EXPECT_TRUE(shot);
}

// Pixels of exactly the colour in the area.
int pixelsOf(const QImage& picture, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (picture.pixel(x, y) | 0xFF000000u) == colour ? 1 : 0;
    return count;
}

TEST(SchedulePicture, TheWeekAndMonthViewsShowTheEventsCards)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_SCHEDULE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("schedule-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_SCHEDULE_PICTURE"), prefix,
                                            QStringLiteral("ScheduleHelperInProgram.ViewsGrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    const std::array<const char*, 2> names{"week", "month"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QImage picture(prefix + QString::fromLatin1(names[i]) + QStringLiteral(".png"));
        ASSERT_FALSE(picture.isNull()) << names[i];
        const QRect area = places[i].intersected(picture.rect());
        ASSERT_GT(area.width(), 300) << names[i];
        ASSERT_GT(area.height(), 200) << names[i];
        EXPECT_GT(TestSupport::colourCount(picture, area), 6) << names[i] << ": not blank";
        for (const QRgb colour : SetColours)
            EXPECT_GT(pixelsOf(picture, area, colour), 40)
                << names[i] << ": the stripe of " << QColor(colour).name().toStdString();
    }
}

} // namespace ScheduleHelperInProgramTestFile
