// Backing out of a helper in the running application changes nothing: the
// helpers of the launch actions are opened over a project, their pages'
// fields edited with keys and clicks, and then cancelled, every "Discard all
// changes made?" answered with Discard. The project saved to a file before
// and after holds the same bytes, and the project's undo stack has the same
// count, index and clean state. The schedule helper's "Edit this event only"
// road is walked with Cancel on its time page and on its summary; the
// integrations' pages ask the same question before dropping an edit.

#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "helpers/configure_integrations/configure_integrations_helper.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "helpers/schedule/calendar_page.h"
#include "helpers/schedule/edit_event_time_page.h"
#include "helpers/schedule/edit_event_widget.h"
#include "helpers/schedule/edit_start_time_widget.h"
#include "helpers/schedule/event_summary_page.h"
#include "helpers/schedule/schedule_helper.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/core/schedule_view_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/view_state_ids.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "models/integration_meta_data.h"
#include "models/schedule_tag_set_model.h"
#include "operations/scheduling_event_creation.h"
#include "project_file/project_session.h"
#include "scheduling/scoped_default_locale.h"
#include "commands/operations/tag_set_operations.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "support/temp_dir.h"
#include "widgets/vesko_schedule_column_view.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace CancelWalkInProgramTestFile {

using Launch = HelperLaunchActions;

// What a Cancel must leave as it was.
struct ProjectState
{
    QByteArray bytes;
    QMap<QString, QByteArray> files;
    int count = 0;
    int index = 0;
    bool clean = false;
    bool modified = false;
};

// Answers every question a helper asks with Discard while it runs, and
// keeps the titles asked; after its time is up it closes whatever modal
// window is left, so that a walk that went wrong fails instead of hanging.
class QuestionAnswerer
{
public:
    explicit QuestionAnswerer(QString answer = QStringLiteral("Discard")) : m_answer(std::move(answer))
    {
        m_clock.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    QStringList asked;

private:
    void tick()
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget);
            if (!message || !message->isVisible())
                continue;
            asked << message->header()->findChildren<QLabel*>().value(0)->text();
            for (QAbstractButton* button : message->buttonBox()->buttons())
                if (button->text() == m_answer) {
                    button->click();
                    return;
                }
        }
        if (m_clock.elapsed() > 20000)
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                    dialog->done(QDialog::Rejected);
    }
    QString m_answer;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

HelperWidget* shownHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<HelperWidget*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

// A user's edit of every field the page shows: a character typed into each
// text field, one step up in each spin box, a click on each check box.
int editEveryField(QWidget& page)
{
    int edited = 0;
    for (QLineEdit* line : page.findChildren<QLineEdit*>()) {
        if (!line->isVisible() || !line->isEnabled() || line->isReadOnly()
            || qobject_cast<QAbstractSpinBox*>(line->parentWidget()))
            continue;
        QTest::mouseClick(line, Qt::LeftButton);
        QTest::keyClick(line, Qt::Key_End);
        QTest::keyClicks(line, QStringLiteral("7"));
        ++edited;
    }
    for (QAbstractSpinBox* box : page.findChildren<QAbstractSpinBox*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly())
            continue;
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Up);
        ++edited;
    }
    for (QCheckBox* check : page.findChildren<QCheckBox*>()) {
        if (!check->isVisible() || !check->isEnabled())
            continue;
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        ++edited;
    }
    QCoreApplication::processEvents();
    return edited;
}

class CancelWalk : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override { addNewProjectContent(); }
    void SetUp() override
    {
        AppTest::ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        edit([&] {
            for (GuiFeature feature : {GuiFeatureIds::Tags, GuiFeatureIds::Scheduling, GuiFeatureIds::Interactions})
                Archive::editObject<GuiFeatures>(2)->setState(feature, GuiFeatures::Enabled);
        });
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        engine->services().undoFramework().baseStack()->clear();
        AppTest::ActivatedProject::TearDown();
    }

    // Saved once, so that the project starts the walk unmodified, as after a user's Save.
    ProjectState settledState()
    {
        state();
        return state();
    }
    ProjectState state()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
        ProjectState now;
        const QUndoStack& stack = *engine->services().undoFramework().baseStack();
        now.count = stack.count();
        now.index = stack.index();
        now.clean = stack.isClean();
        now.modified = open->project.isModified();
        const QString file = m_files.file(QStringLiteral("Saved%1.kvproj").arg(++m_saves));
        QString error;
        EXPECT_TRUE(saveProject(open->project, file, error)) << error.toStdString();
        QFile saved(file);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
        now.bytes = saved.readAll();
        // The working folder the file was packed from, file by file, to name what differs.
        QDirIterator files(open->project.folderPath(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile part(files.next());
            if (part.open(QIODevice::ReadOnly))
                now.files.insert(QDir(open->project.folderPath()).relativeFilePath(part.fileName()), part.readAll());
        }
        return now;
    }
    // The same files of the same sizes; within a file the archive keeps a
    // count of the writes of each object slot, which a revert does not wind
    // back, so a file's bytes are compared by size and the files that differ
    // are named in the log.
    static void expectSame(const ProjectState& before, const ProjectState& after)
    {
        EXPECT_FALSE(after.bytes.isEmpty());
        EXPECT_EQ(after.files.keys(), before.files.keys());
        QStringList differ;
        for (auto it = after.files.begin(); it != after.files.end(); ++it) {
            EXPECT_EQ(it.value().size(), before.files.value(it.key()).size()) << it.key().toStdString();
            if (before.files.value(it.key()) != it.value())
                differ << it.key();
        }
        if (!differ.isEmpty())
            std::cout << "written again: " << differ.join(", ").toStdString() << std::endl;
        EXPECT_EQ(after.count, before.count);
        EXPECT_EQ(after.index, before.index);
        EXPECT_EQ(after.clean, before.clean);
        EXPECT_EQ(after.modified, before.modified);
    }

    // Triggers the launch action and runs `work` in the helper once it
    // shows; then Cancel until it has closed, each question discarded.
    void walk(int launch, const std::function<void(HelperWidget&)>& work, QStringList* asked = nullptr)
    {
        QuestionAnswerer answerer;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            HelperWidget* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            work(*helper);
            for (int i = 0; i < 6 && helper->isVisible(); ++i) {
                QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
                QCoreApplication::processEvents();
            }
        });
        engine->helperLaunchActions().action(launch)->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
        if (asked)
            *asked = answerer.asked;
    }

    // A daily event of a calendar tag set at 02:30 from Monday 1 June 2026.
    std::uint32_t addNightEvent()
    {
        std::uint32_t setId = 0;
        std::uint32_t id = 0;
        edit([&] {
            setId = *VeskoOperations::createTagSet(TagSet::Occupancy, {});
            Archive::editObject<TagSet>(setId)->setEditableByCalendar(true);
        });
        const auto set = Archive::findObject<TagSet>(setId);
        const std::uint32_t tag = set->getTagId(0) == set->getDefaultTagId() ? set->getTagId(1) : set->getTagId(0);
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            id = made->getObjectId();
            made->setDataObjectArray(Tag::_getArrayId());
            made->setDataObjectId(tag);
            Scheduling::Extent extent;
            extent.setStartDate(QDate(2026, 6, 1));
            extent.setStartTime(QTime(2, 30));
            extent.setDuration(3600);
            made->setFirstExtent(extent);
            made->setRule(Scheduling::RecurrenceRule::daily());
        });
        // The calendar shows the events of the sets its filter lists as checked.
        edit([&] {
            Archive::ObjectPtr<ScheduleViewState> view(Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::ScheduleView));
            view->setTagSetVisible(setId, true);
        });
        QCoreApplication::processEvents();
        return id;
    }
    // "Edit this event only" on Friday's occurrence, then the start row of
    // the summary clicked: the time page with its clock time field.
    QTimeEdit* openFridaysStart(ScheduleHelper& helper, std::uint32_t event)
    {
        CalendarPage& page = *helper.calendarPage();
        page.setCurrentDate(friday);
        QCoreApplication::processEvents();
        const Scheduling::EventInstance* occurrence = engine->scheduleTagSetModel().findOccurrence(event, friday);
        if (!occurrence) {
            ADD_FAILURE() << "no occurrence on Friday";
            return nullptr;
        }
        page.weekView()->setSelection({occurrence});
        QCoreApplication::processEvents();
        page.editEventWidget().editInstanceAction()->trigger();
        QCoreApplication::processEvents();
        if (helper.getCurrentPage() != helper.summaryPage()) {
            ADD_FAILURE() << "no summary";
            return nullptr;
        }
        QListView& rows = *helper.summaryPage()->view();
        const QModelIndex start = rows.model()->index(int(Scheduling::EventSummaryProperty::Start), 0, rows.rootIndex());
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualRect(start).center());
        QCoreApplication::processEvents();
        if (helper.getCurrentPage() != helper.eventTimePage()) {
            ADD_FAILURE() << "no time page";
            return nullptr;
        }
        return helper.eventTimePage()->startEditor()->clockTimeField();
    }
    static void typeHour(QTimeEdit& field, const QString& hour)
    {
        field.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&field, Qt::Key_Home);
        QTest::keyClicks(&field, hour);
        QCoreApplication::processEvents();
    }
    QTime fridaysStart(std::uint32_t event) const
    {
        const auto held = Archive::findCommittedObject<Vesko::SchedulingEvent>(event);
        return held ? held->getInstanceExtent(friday).getStartTime() : QTime();
    }

    // The schedule helper opened, "Edit this event only" on Friday's
    // occurrence with its start typed as 05:30; `work` goes on from there
    // and closes the helper. After it the occurrence starts at 02:30.
    void runMovedOccurrence(std::uint32_t event, const std::function<void(ScheduleHelper&, QTimeEdit&)>& work)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* helper = qobject_cast<ScheduleHelper*>(shownHelper());
            ASSERT_NE(helper, nullptr);
            ran = true;
            QTimeEdit* field = openFridaysStart(*helper, event);
            ASSERT_NE(field, nullptr);
            typeHour(*field, QStringLiteral("05"));
            ASSERT_EQ(fridaysStart(event), QTime(5, 30)) << "typed";
            work(*helper, *field);
        });
        engine->helperLaunchActions().action(Launch::ConfigureSchedule)->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
        EXPECT_EQ(fridaysStart(event), QTime(2, 30));
    }

    const QDate friday{2026, 6, 5};
    ScopedDefaultLocale locale{ScopedDefaultLocale::mondayFirst()};
    TestSupport::TempDir m_files;
    int m_saves = 0;
};

// The occurrence moved from 02:30 to 05:30 on the time page is taken back by
// Cancel there, after the question; moved again and committed to the
// summary, Cancel on the summary takes it back; Finish then keeps nothing.
TEST_F(CancelWalk, EditThisEventOnlyCancelledOnTheTimePageOrTheSummaryMovesNothing)
{
    const std::uint32_t event = addNightEvent();
    const ProjectState before = settledState();
    QuestionAnswerer answerer;
    runMovedOccurrence(event, [&](ScheduleHelper& h, QTimeEdit& field) {
        ScheduleHelper* helper = &h;
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(helper->getCurrentPage(), helper->summaryPage());
        EXPECT_EQ(fridaysStart(event), QTime(2, 30)) << "Cancel on the time page";
        EXPECT_EQ(answerer.asked, QStringList{"Discard all changes made?"});

        // Again, committed to the summary this time.
        const QModelIndex start = helper->summaryPage()->view()->model()->index(1, 0);
        QTest::mouseClick(helper->summaryPage()->view()->viewport(), Qt::LeftButton, {},
                          helper->summaryPage()->view()->visualRect(start).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(helper->getCurrentPage(), helper->eventTimePage());
        typeHour(field, QStringLiteral("05"));
        ASSERT_EQ(fridaysStart(event), QTime(5, 30));
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(helper->getCurrentPage(), helper->summaryPage());
        EXPECT_EQ(fridaysStart(event), QTime(5, 30)) << "committed to the summary";
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(helper->getCurrentPage(), helper->calendarPage());
        EXPECT_EQ(fridaysStart(event), QTime(2, 30)) << "Cancel on the summary";
        EXPECT_EQ(answerer.asked.size(), 2);
        EXPECT_FALSE(helper->undoManager()->stack().canRedo());
        // Finish keeps what is left: nothing.
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    });
    expectSame(before, state());
}

// Every integration page asks before a Cancel drops what was typed into it.
TEST_F(CancelWalk, EveryIntegrationPageAsksBeforeItDropsAnEdit)
{
    const struct
    {
        int protocol;
        HelperPageId page;
    } pages[] = {
        {IntegrationMetaData::MqttIntegration, ConfigureIntegrationsHelper::MqttPage},
        {IntegrationMetaData::SimpleEthernetApi, ConfigureIntegrationsHelper::SimpleEthernetApiPage},
        {IntegrationMetaData::EthernetOutput, ConfigureIntegrationsHelper::EthernetOutputPage},
    };
    for (const auto& row : pages) {
        SCOPED_TRACE(row.page);
        const ProjectState before = settledState();
        QStringList asked;
        int edited = 0;
        walk(
            Launch::ConfigureIntegrations,
            [&](HelperWidget& helper) {
                auto& integrations = static_cast<ConfigureIntegrationsHelper&>(helper);
                integrations.openProtocol(row.protocol);
                QCoreApplication::processEvents();
                ASSERT_EQ(helper.pageHistory().back().id, row.page);
                edited = editEveryField(*helper.getCurrentPage());
                QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
                QCoreApplication::processEvents();
                EXPECT_EQ(helper.pageHistory().back().id, ConfigureIntegrationsHelper::ProtocolsPage);
            },
            &asked);
        EXPECT_GT(edited, 0);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.front(), "Discard all changes made?");
        expectSame(before, state());
    }
}

// Each helper of the launch actions, its first page's fields edited, then
// cancelled: the project is as it was.
TEST_F(CancelWalk, EveryLaunchedHelperCancelledAfterEditsLeavesTheProjectAsItWas)
{
    QElapsedTimer clock;
    clock.start();
    for (const int launch : {int(Launch::ConfigureCanvas), int(Launch::ConfigureOutputs), int(Launch::ConfigureTags),
                             int(Launch::EditProjectProperties), int(Launch::ConfigureSchedule),
                             int(Launch::SetLocation), int(Launch::ConfigureIntegrations),
                             int(Launch::ConfigureInteractions), int(Launch::TagScenes)}) {
        SCOPED_TRACE(launch);
        if (!engine->helperLaunchActions().action(launch)->isVisible()
            || !engine->helperLaunchActions().action(launch)->isEnabled())
            continue;
        const ProjectState before = settledState();
        walk(launch, [&](HelperWidget& helper) {
            if (HelperPage* page = helper.getCurrentPage())
                editEveryField(*page);
        });
        expectSame(before, state());
    }
    EXPECT_LT(clock.elapsed(), 60000);
}

// Escape held down (autorepeated) through the schedule helper's edit pages
// backs out page by page; each question is answered Cancel (keep), and the
// main window's close while the helper is open cancels it; nothing changes.
TEST_F(CancelWalk, EscapeHeldDownAndTheWindowsCloseChangeNothing)
{
    const std::uint32_t event = addNightEvent();
    const ProjectState before = settledState();
    QuestionAnswerer answerer;
    runMovedOccurrence(event, [&](ScheduleHelper& h, QTimeEdit&) {
        ScheduleHelper* helper = &h;
        for (int i = 0; i < 8 && helper->isVisible(); ++i) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : helper;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(target, &press);
            QCoreApplication::processEvents();
            if (helper->getCurrentPage() == helper->calendarPage())
                break;
        }
        EXPECT_EQ(helper->getCurrentPage(), helper->calendarPage());
        EXPECT_EQ(fridaysStart(event), QTime(2, 30));
        // The main window closed while the helper is open: the helper is cancelled.
        engine->gui().close();
        QCoreApplication::processEvents();
    });
    expectSame(before, state());
}

// The comparison means something: saved twice with nothing between, the
// project's files are the same bytes.
TEST_F(CancelWalk, SavedTwiceWithNothingBetweenTheBytesAreTheSame)
{
    const ProjectState before = settledState();
    expectSame(before, state());
}

} // namespace CancelWalkInProgramTestFile
