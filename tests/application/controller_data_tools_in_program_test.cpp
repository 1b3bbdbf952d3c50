// The controller data tools in the running application (offscreen): the
// project's controller is played by a loopback unit on 127.0.0.1 that
// serves its override archive, its project file and its log. Overrides are
// downloaded from the controller panel's action and land on the fixtures as
// one undo step; the download-project helper saves the unit's project with
// a QSaveFile; the log viewer shows what the unit streams and clears it.

#include "appengine/app/vesko_project.h"
#include "application/context_tabs.h"
#include "application/fixture_commands_project.h"
#include "application/modal_helper_run.h"
#include "application/override_archive.h"
#include "application/picture_run.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/controller_log_viewer/controller_log_viewer_helper.h"
#include "helpers/controller_log_viewer/controller_log_viewer_page.h"
#include "helpers/controller_log_viewer/controller_log_viewer_start_page.h"
#include "helpers/download_and_apply_overrides/apply_overrides_page.h"
#include "helpers/download_and_apply_overrides/download_and_apply_overrides_helper.h"
#include "helpers/download_and_apply_overrides/download_and_apply_overrides_start_page.h"
#include "helpers/download_and_apply_overrides/download_overrides_failed_page.h"
#include "helpers/download_and_apply_overrides/download_overrides_progress_page.h"
#include "helpers/download_and_apply_overrides/remote_archive_overrides.h"
#include "helpers/download_project/download_project_controller_page.h"
#include "helpers/download_project/download_project_failed_page.h"
#include "helpers/download_project/download_project_helper.h"
#include "helpers/download_project/download_project_helper_model.h"
#include "helpers/download_project/download_project_progress_page.h"
#include "helpers/download_project/download_project_save_path_page.h"
#include "helpers/download_project/download_project_succeeded_page.h"
#include "helpers/download_project/headered_project_device.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "model/output/controller.h"
#include "model/programming/fixture_overrides.h"
#include "node_network/discovery_info.h"
#include "node_network/loopback_unit.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_widgets/app/file_opened_event.h"
#include "project_file/project_file_header.h"
#include "property_models/controller_property_model.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "support/temp_dir.h"
#include "widgets/controller_property_widget.h"
#include "widgets/network_context_widget.h"
#include "widgets/password_widget.h"
#include "widgets/properties_panel.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace ControllerDataToolsInProgramTestFile {

using Model = ControllerPropertyModel;
// The one fixture model the override tests place. SetUp registers it before a test body runs, so
// addFixture can take it at once.
const FixtureModelKey LampKey(32, 1, 1);

QString titleOf(VeskoHeaderLabel* header)
{
    return header->titleLabel()->text();
}
QString subtitleOf(VeskoHeaderLabel* header)
{
    return header->subtitleLabel()->text();
}

// Looks through every widget of the application, since the overlay is not handed to the caller. It
// returns the first visible one, so a test must have one message open at a time; null means that
// none is shown yet.
VeskoMessageOverlayDialog* shownMessage()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
            return message;
    return nullptr;
}

// Answers the next message overlay with the button of that text, once it shows.
void answerNextMessage(const QString& button, QString* title = nullptr)
{
    // Call this before the step that opens the message. The tests read the title right after the
    // click or trigger that raises it, so the answer has to come while that step is still running,
    // from a timer that already ticks.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button, title] {
        VeskoMessageOverlayDialog* message = shownMessage();
        if (!message)
            return;
        // Stopped before the button is clicked, so that a tick during the click cannot answer a
        // second message. The timer is inside its own timeout signal here, hence deleteLater
        // instead of delete.
        poll->stop();
        poll->deleteLater();
        // Read before the click, because the click may close the overlay. The caller's string is
        // written from the timer, so it has to live until the message has been answered.
        if (title)
            *title = message->header()->findChildren<QLabel*>().value(0)->text();
        // The text has to match exactly, case included: the apply notice is answered with "Ok",
        // not "OK".
        for (QAbstractButton* candidate : message->buttonBox()->buttons())
            if (candidate->text() == button)
                candidate->click();
    });
    poll->start(5);
}

// Types the account into the login page, as the user would.
void logIn(NodeLoginPage& page)
{
    // Sent as key events, not set as text, so the page sees the same input as from a keyboard.
    // Nothing is submitted here: the caller clicks the helper's next button afterwards.
    QTest::keyClicks(page.loginWidget()->usernameField(), QStringLiteral("operator"));
    QTest::keyClicks(page.loginWidget()->passwordField()->lineEdit(), QStringLiteral("secret"));
}

// The log viewer as the program opens it: a window of its own beside the
// main window, not modal, shown as the action returns. The steps run on it;
// a viewer they leave open is closed, and it is gone once closed.
void runLogViewer(QAction& action, const std::function<void(ControllerLogViewerHelper&)>& steps)
{
    // A non-modal viewer lets trigger() return with the window already up, so it is looked up
    // afterwards and the steps run from here. The override and download helpers need
    // runModalHelper instead.
    action.trigger();
    QPointer<ControllerLogViewerHelper> helper = AppTest::shownWidget<ControllerLogViewerHelper>();
    // A failed assertion returns from this function only; the calling test carries on with the
    // lines after its call.
    ASSERT_TRUE(helper) << "no log viewer shown";
    EXPECT_TRUE(helper->isWindow());
    EXPECT_EQ(helper->windowType(), Qt::Tool);
    EXPECT_FALSE(helper->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    steps(*helper);
    // The steps may have closed the viewer, which leaves the guarded pointer null or the window
    // hidden. A failed assertion inside the steps returns only from them, so this still closes the
    // viewer before the next test.
    if (helper && helper->isVisible())
        helper->close();
    // The viewer is deleted through the event loop some time after it closes, so the check waits
    // for the guarded pointer to clear, for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return helper.isNull(); }, 5000)) << "a closed log viewer stays";
}

// One log record as the controller writes it.
QByteArray logRecord(qint64 seconds, const QByteArray& text)
{
    // Fixed-width hex fields followed directly by the text, which brings its own line end. For
    // 1000 seconds the record is the byte 7, two dots, "5dc" (1500), "0000003e8" and the text;
    // 1780000000 gives "06a18a500". The dots also end the \x07 escape, which would otherwise take
    // in any hex digits after it.
    return QByteArray("\x07..") + QByteArray::number(60 + 1440, 16).rightJustified(3, '0')
           + QByteArray::number(seconds, 16).rightJustified(9, '0') + text;
}

using NodeNetworkTest::LoopbackUnit;

// Runs the whole program against the loopback unit. An override test first fills overrideArchive,
// then calls discoverUnit, then sendStatus with the open database's id; only after that is the
// download action expected to be enabled. Log tests need discoverUnit alone.
class ControllerDataToolsInProgram : public AppTest::FixtureCommandsProject
{
protected:
    // A child widget counts as visible only while its window is shown, and these tests wait for
    // visible panel buttons and click them.
    bool showsWindow() const override { return true; }

    // The project's controller is the unit K1234.
    void addContent() override
    {
        // Both the adding and the editing of the controller belong to this one transaction. An
        // assertion that returns early leaves before the commit.
        Archive::EditContext transaction(open->db());
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        // Reached whether object 0 was there already or has just been added, so the controller
        // gets the same model type and serial number in both cases.
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        transaction.commit();
    }

    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        // An assertion that fails in the base SetUp only returns from that function. Without this
        // check the set-up would go on with a project that may not be there.
        if (HasFatalFailure())
            return;
        addModel(LampKey, 1, 3, QStringLiteral("Lamp"), 4);
        // Delivers what the new model has queued before a test begins to place fixtures of it.
        QCoreApplication::processEvents();
    }

    // The controller chosen in the network strip shows its page in the
    // properties panel.
    ControllerPropertyWidget& controllerPanel() { return AppTest::showControllerPanel(engine->gui()); }

    // With false the unit asks for a login: the helpers then show their login page before a
    // download or a clear. Assertions in the loopback unit return only from there, so callers
    // follow this call with a HasFatalFailure check.
    void discoverUnit(bool loggedInAtOnce) { unitOnLoopback.discover(nodes(), loggedInAtOnce); }
    // Reports which project the unit runs. The tests that start from the download action pass the
    // open database's own id, so that the unit's overrides belong to this project.
    void sendStatus(const QUuid& project) { unitOnLoopback.sendStatus(nodes(), project); }

    NodeController& nodes() { return engine->services().nodeController(); }
    Model& model() { return engine->controllerPropertyModel(); }
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }

    // The controller's override archive: a database holding the overrides,
    // packed the way the controller sends it.
    QByteArray packOverrides(const FixtureOverrides& overrides)
    {
        // The counter gives each call a path of its own: "source1" for the first, "source2" for
        // the next. A second database in one test does not meet the files of the first.
        const QByteArray packed = AppTest::packOverrideDatabase(
            overrides, QDir(temp.path()).filePath(QStringLiteral("source%1").arg(++packs)));
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_FALSE(packed.isEmpty());
        return packed;
    }

    // For tests that start from the action instead of the panel button. An action that is still
    // disabled fails here, before a helper is waited for.
    void runOverrides(const std::function<void(DownloadAndApplyOverridesHelper&)>& steps)
    {
        QAction* action = model().action(Model::DownloadAndApplyAction);
        ASSERT_TRUE(action->isEnabled());
        AppTest::runModalHelper<DownloadAndApplyOverridesHelper>(*action, steps);
    }

    TestSupport::TempDir temp;
    int packs = 0;
    // Has to stay above the references that follow: members are initialised in the order of their
    // declaration, and these references bind to parts of this object.
    LoopbackUnit unitOnLoopback;
    FakeController& fake = unitOnLoopback.fake;
    QByteArray& overrideArchive = unitOnLoopback.overrideArchive;
    bool& failNext = unitOnLoopback.failNext;
    // These names are references into the unit, so setting one in a test changes how the unit
    // behaves from then on.
    bool& silent = unitOnLoopback.silent;
    bool& loggedIn = unitOnLoopback.loggedIn;
    const NodeKey& unit = unitOnLoopback.key;
};

// The main window without a project, where "Download Project..." is offered.
class DownloadProjectInProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine belongs to the fixture member; this pointer only refers to it. The unit is
        // declared last and is therefore destroyed before the engine it talks to.
        engine = &fixture.make();
        engine->gui().createLayout();
        engine->gui().resize(1600, 900);
        engine->gui().show();
        QCoreApplication::processEvents();
        // The precondition of the tests here: the download is offered with no project open.
        ASSERT_TRUE(engine->gui().downloadProjectAction()->isEnabled());
    }
    void runDownload(const std::function<void(DownloadProjectHelper&)>& steps)
    {
        AppTest::runModalHelper<DownloadProjectHelper>(*engine->gui().downloadProjectAction(), steps);
    }
    NodeController& nodes() { return engine->services().nodeController(); }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    TestSupport::TempDir temp;
    LoopbackUnit unit;
};

// ---- overrides

TEST_F(ControllerDataToolsInProgram, OverridesDownloadedFromThePanelLandOnTheFixturesAsOneUndoStep)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {100, 100});
    const std::uint32_t other = addFixture(LampKey, hall, {200, 100});
    FixtureOverrides overrides;
    // Two UIDs for one fixture and one for the other, so a mix-up between the fixtures or a lost
    // second UID shows in the checks after the apply.
    overrides.setRdmUids(lamp, {0x1234000001ULL, 0x1234000002ULL});
    overrides.setRdmUids(other, {0x1234000003ULL});
    overrideArchive = packOverrides(overrides);
    discoverUnit(true);
    ASSERT_FALSE(HasFatalFailure());
    sendStatus(Archive::getDatabaseUniqueId());
    ASSERT_FALSE(HasFatalFailure());
    // Counted after the fixtures are placed, so the difference later is the apply alone.
    const int before = stack().count();
    // From the controller's page of the properties panel.
    QToolButton* button = controllerPanel().downloadOverridesButton();
    // The button follows what the unit reports, which arrives through the event loop, so it is
    // waited for before the click.
    ASSERT_TRUE(waitUntil([&] { return button->isVisible() && button->isEnabled(); }));
    AppTest::runModalHelperFrom<DownloadAndApplyOverridesHelper>([&] {
        QTest::mouseClick(button, Qt::LeftButton);
    }, [&](DownloadAndApplyOverridesHelper& helper) {
        EXPECT_EQ(helper.title(), QStringLiteral("Download And Apply Overrides"));
        // The unit is logged in already, so Next leads from here into the download with no login
        // page between.
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        EXPECT_EQ(titleOf(helper.startPage()->header()), QStringLiteral("The overrides are ready to be downloaded"));
        EXPECT_EQ(subtitleOf(helper.startPage()->header()),
                  QStringLiteral("Press Download to download the overrides from %1.")
                      .arg(helper.overrides().watcher().displayName()));
        EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Download"));
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        // The progress page in between is left by itself once the transfer ends; no second click
        // is made.
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.applyPage(); }));
        EXPECT_EQ(titleOf(helper.applyPage()->header()), QStringLiteral("The download is complete"));
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Apply overrides"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    // The unit receives one message of type 50 for each download attempt; the test with a retry
    // counts two.
    EXPECT_EQ(fake.ofType(50).size(), 1u);
    // Looks the fixture up again at every call, so the checks after undo and redo read the object
    // as it is then, not one kept from before.
    const auto fixture = [](std::uint32_t id) { return Archive::findObject<Fixture>(id)->getRdmUids(); };
    EXPECT_EQ(fixture(lamp), (std::vector<std::uint64_t>{0x1234000001ULL, 0x1234000002ULL}));
    EXPECT_EQ(fixture(other), std::vector<std::uint64_t>{0x1234000003ULL});
    // Two fixtures were changed but the stack grew by one entry, which is why the single undo
    // further down clears both.
    ASSERT_EQ(stack().count(), before + 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Apply RDM UID Overrides"));
    EXPECT_TRUE(nodes().hasAppliedOverrides(unit));
    // Applied: the unit no longer offers overrides.
    EXPECT_FALSE(model().action(Model::DownloadAndApplyAction)->isEnabled());

    stack().undo();
    // Neither fixture had UIDs before the apply, so undo has to bring back empty lists, not merely
    // other values.
    EXPECT_TRUE(fixture(lamp).empty());
    EXPECT_TRUE(fixture(other).empty());
    stack().redo();
    EXPECT_EQ(fixture(other), std::vector<std::uint64_t>{0x1234000003ULL});
}

// Overrides for no fixture of the project: nothing is pushed, and the unit
// still counts as applied.
TEST_F(ControllerDataToolsInProgram, AnEmptyOverrideSetPushesNothingButMarksTheOverridesApplied)
{
    FixtureOverrides overrides;
    overrides.setRdmUids(300, {0x42}); // no such fixture: no stamp
    // The archive itself can be read, so the apply succeeds with nothing to do. That sets this
    // case apart from the download of unreadable bytes, where the apply fails.
    overrideArchive = packOverrides(overrides);
    discoverUnit(true);
    ASSERT_FALSE(HasFatalFailure());
    sendStatus(Archive::getDatabaseUniqueId());
    ASSERT_FALSE(HasFatalFailure());
    const int before = stack().count();
    runOverrides([&](DownloadAndApplyOverridesHelper& helper) {
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.applyPage(); }));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    // An empty undo step would give the user an Undo that changes nothing, so the count must stay
    // as it was.
    EXPECT_EQ(stack().count(), before);
    // The mark is what ends the offer: in the test before, the action is disabled once the
    // overrides count as applied. It therefore has to be set even when no fixture was touched.
    EXPECT_TRUE(nodes().hasAppliedOverrides(unit));
}

// A failed download is retried into an emptied file; a login comes first
// when the unit asks for one.
TEST_F(ControllerDataToolsInProgram, AFailedDownloadIsRetriedAfterTheLogin)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {100, 100});
    FixtureOverrides overrides;
    overrides.setRdmUids(lamp, {0x77});
    overrideArchive = packOverrides(overrides);
    discoverUnit(false);
    ASSERT_FALSE(HasFatalFailure());
    sendStatus(Archive::getDatabaseUniqueId());
    ASSERT_FALSE(HasFatalFailure());
    // Spoils one transfer only. The first download ends on the failed page, and the retry goes
    // through without the flag being reset here.
    failNext = true;
    runOverrides([&](DownloadAndApplyOverridesHelper& helper) {
        // The same button takes four roles in turn: from the start page to the login, from the
        // login to the download, and then Retry. The page has to be checked before each click,
        // since the click means something else on each.
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        // Checked without waiting: the login page comes within the click, as nothing has to be
        // asked of the unit for it.
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.loginPage()));
        EXPECT_EQ(subtitleOf(helper.loginPage()->header()), QStringLiteral("You must log in to download the overrides."));
        logIn(*helper.loginPage());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.failedPage(); }));
        EXPECT_EQ(titleOf(helper.failedPage()->header()), QStringLiteral("The download failed."));
        // The heading, then what the controller did.
        EXPECT_EQ(subtitleOf(helper.failedPage()->header()),
                  QStringLiteral("An unknown error occurred at %1. The device refused the transfer, or sent data that "
                                 "did not fit together. Restart the device, then try again.")
                      .arg(helper.overrides().watcher().displayName()));
        EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Retry"));
        // The login made before the failure still holds, so Retry leads to the download and not
        // back to the login page.
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.applyPage(); }))
            << helper.getCurrentPage()->objectName().toStdString() << " " << helper.overrides().errorKind();
        // The size comes from the disk, not from the open file object, so it also shows that the
        // bytes were written out. Had the retry appended to what the first attempt left, the file
        // could be longer than the archive.
        EXPECT_EQ(QFileInfo(helper.overrides().storage().downloadFile()->fileName()).size(), overrideArchive.size());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(loggedIn);
    // The failed attempt and the retry.
    EXPECT_EQ(fake.ofType(50).size(), 2u);
    EXPECT_EQ(Archive::findObject<Fixture>(lamp)->getRdmUids(), std::vector<std::uint64_t>{0x77});
}

// A download that is no override archive fails to apply: the notice says
// so, the helper stays open, and the project is unchanged.
TEST_F(ControllerDataToolsInProgram, AnUnreadableDownloadFailsToApplyAndChangesNothing)
{
    // The transfer itself does not look at the content, so these 3000 bytes arrive as a completed
    // download. Only the apply finds out that they are no archive.
    overrideArchive = QByteArray(3000, 'g');
    discoverUnit(true);
    ASSERT_FALSE(HasFatalFailure());
    sendStatus(Archive::getDatabaseUniqueId());
    ASSERT_FALSE(HasFatalFailure());
    const int before = stack().count();
    runOverrides([&](DownloadAndApplyOverridesHelper& helper) {
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.applyPage(); }));
        QString notice;
        // Prepared before the click, since the notice is raised and answered while the click is
        // still running; the text can then be checked on the line after it.
        answerNextMessage(QStringLiteral("Ok"), &notice);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_EQ(notice, QStringLiteral("The overrides failed to apply to the project."));
        // Staying open on the apply page leaves the user in the helper after the notice, where a
        // successful apply would have closed it.
        EXPECT_TRUE(helper.isVisible());
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.applyPage()));
    });
    EXPECT_EQ(stack().count(), before);
    // Without the mark the overrides are still open for another download, as nothing of them
    // reached the project.
    EXPECT_FALSE(nodes().hasAppliedOverrides(unit));
}

// Cancel aborts the transfer on the unit; reports about another unit never
// end this one's download.
TEST_F(ControllerDataToolsInProgram, CancelAbortsTheTransferAndOtherUnitsReportsAreIgnored)
{
    discoverUnit(true);
    ASSERT_FALSE(HasFatalFailure());
    sendStatus(Archive::getDatabaseUniqueId());
    ASSERT_FALSE(HasFatalFailure());
    // The unit takes the request but does not answer it, which keeps the download running for as
    // long as the test needs.
    silent = true;
    runOverrides([&](DownloadAndApplyOverridesHelper& helper) {
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        // Waits until the request has reached the unit, so that Cancel meets a transfer under way
        // and not one still to be sent.
        ASSERT_TRUE(waitUntil([&] { return !fake.ofType(50).empty(); }));
        // A key with another serial number, "K9". Only a comparison of the whole key tells its
        // report from one about K1234.
        const NodeKey other{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K9")};
        // Code 0 is the one that maps to no error. A helper that did not compare keys would take
        // this as its own success and move on to the apply page.
        emit nodes().nodeDownloadResult(other, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.progressPage()));
        EXPECT_TRUE(helper.overrides().isRunning());
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    // The abort travels over the socket after the helper has closed, so it is waited for here
    // instead of being checked at once.
    ASSERT_TRUE(waitUntil([&] { return !fake.ofType(std::uint16_t(MessageType::TRANSFER_ABORT)).empty(); }));
    // A cancelled transfer must also release the unit in the node list; the Busy flag stands for
    // the transfer that has just been given up.
    EXPECT_FALSE(nodes().nodeInfo(unit).flags & Busy);
    EXPECT_FALSE(nodes().hasAppliedOverrides(unit));
}

// Three reasons for a start page that cannot go on: the unit is reached only through the site, no
// serial number is given, or no unit with that serial number is online. The helpers are built
// directly, not from the action, so each case can choose its serial number.
TEST_F(ControllerDataToolsInProgram, TheStartPageNeedsTheUnitOnTheLocalNetwork)
{
    const CommandServices commands = engine->services().commandServices();
    const DownloadAndApplyOverridesHelper::Services services{nodes(), engine->services().undoFramework(), commands};
    {
        // Found only through the Remote Site, online there.
        CloudNodeRecord record;
        record.siteId = QStringLiteral("s1");
        record.deviceId = QStringLiteral("d1");
        record.online = 1;
        record.linkState = 3;
        record.time = QDateTime::currentSecsSinceEpoch();
        nodes().addCloudNode(unit, 0, {2, 1, 1, 0}, 0, record);
        DownloadAndApplyOverridesHelper helper(services, QStringLiteral("K1234"));
        helper.show();
        // The watcher does count this unit as online, so the refusal that follows comes from the
        // way the unit is reached and not from its absence.
        ASSERT_TRUE(helper.overrides().watcher().isOnline());
        EXPECT_EQ(titleOf(helper.startPage()->header()), QStringLiteral("The overrides cannot be downloaded"));
        EXPECT_EQ(subtitleOf(helper.startPage()->header()),
                  QStringLiteral("Press Download to download the overrides from %1.")
                      .arg(helper.overrides().watcher().displayName()));
        EXPECT_FALSE(helper.nextButton()->isEnabled());
        // A click on a disabled button does nothing, so the start page has to remain the current
        // one.
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
    }
    {
        // An empty serial number stands for a project with no controller. The page is read without
        // showing the helper, so its texts are already set when the helper is constructed.
        DownloadAndApplyOverridesHelper helper(services, QString());
        // One arg() call fills both places marked %1, because arg() replaces every occurrence of
        // the lowest place number.
        EXPECT_EQ(subtitleOf(helper.startPage()->header()),
                  QStringLiteral("There is no %1 assigned to the project. To assign one, choose Change controller on the %1 card "
                             "of the Network tab below the plan.").arg(helper.overrides().watcher().typeName()));
        // The type name is put into the expected text too, so an empty one would pass the
        // comparison above; this line rules that out.
        EXPECT_FALSE(helper.overrides().watcher().typeName().isEmpty());
        EXPECT_FALSE(helper.startPage()->isComplete());
    }
    {
        // No unit was announced under this serial number, so the watcher has a name to show but
        // nothing online behind it.
        DownloadAndApplyOverridesHelper helper(services, QStringLiteral("K5555"));
        EXPECT_EQ(subtitleOf(helper.startPage()->header()),
                  QStringLiteral("%1 is not online. Check that it is switched on and connected to the network.")
                      .arg(helper.overrides().watcher().displayName()));
    }
}

TEST(RemoteArchiveOverrides, ResultCodesMapToTheirErrorKinds)
{
    // Each pair is a result code and the error kind expected for it. Codes 4, 6 and 200 all end at
    // kind 7, the catch-all for codes without a kind of their own. Code 5 has kind 2 here, which
    // differs from the project download.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 3}, {2, 5}, {3, 6}, {4, 7}, {5, 2}, {6, 7}, {200, 7}};
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(RemoteArchiveOverrides::overridesErrorKind(code), kind) << code;
}

// ---- download project

TEST(DownloadProjectHelperModel, ResultCodesMapToTheirErrorKinds)
{
    // The same as for the overrides up to code 4. Code 5 has no kind of its own here and falls to
    // 7 like code 9, where the override download gives it 2.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 3}, {2, 5}, {3, 6}, {4, 7}, {5, 7}, {9, 7}};
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(DownloadProjectHelperModel::projectErrorKind(code), kind) << code;
}

// A project file that cannot be written says why after the heading, before
// anything is asked of the controller.
TEST(DownloadProjectHelperModel, AFileThatCannotBeWrittenSaysWhy)
{
    TestSupport::TempDir temp;
    // An empty ordinary file. The second case uses its path as if it were a folder, which the
    // system reports differently from a folder that does not exist.
    const QString plain = temp.file(QStringLiteral("plain"));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct
    {
        const char* what;
        QString path;
        const char* cause;
    } cases[] = {
        {"missing folder", temp.file(QStringLiteral("missing/site.kvproj")), "The file or folder does not exist."},
        {"a file for a folder", plain + QStringLiteral("/site.kvproj"), "A part of the path is not a folder."},
        {"no path", QString(), "No file was chosen to save the project in. Choose one, then try again."},
    };
    // A bare controller with no unit behind it. The write error has to come before the network is
    // used, or these cases would have no result.
    NodeController nodes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, so that the result of one cannot be taken for that of the
        // next.
        DownloadProjectHelperModel model(nodes);
        model.chooseController(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), "K1"));
        model.setSavePath(c.path);
        model.download();
        // No event loop runs between the call and this check, so the failure has to be set by the
        // time download() returns.
        ASSERT_TRUE(model.hasResult());
        EXPECT_EQ(model.errorKind(), ControllerDownloadModel::WriteError);
        EXPECT_EQ(model.errorText(),
                  QStringLiteral("There was an error writing the project to disk. ") + QString::fromUtf8(c.cause));
    }
}

// A download written a few bytes at a time, as the chunks come: one that
// starts with the header's magic passes as it is, any other gets the header
// in front, and one shorter than the magic is kept whole.
TEST(HeaderedProjectDevice, AddsTheHeaderOnlyToADownloadWithoutOne)
{
    ProjectFileHeader header = VeskoProject::controllerCopyHeader(QUuid::createUuid(), 0, 1);
    // Feeds the chunks through a new device and returns what reached the target. The flag is
    // overwritten at each call, so one variable serves all the cases.
    const auto written = [&](const QList<QByteArray>& chunks, bool& added) {
        auto target = std::make_shared<QBuffer>();
        target->open(QIODevice::WriteOnly);
        HeaderedProjectDevice device(target, header);
        // The count returned must be that of the chunk alone, even while bytes are held back or
        // the header goes in front. A writer that compares it with what it passed would otherwise
        // see a short or an overlong write.
        for (const QByteArray& chunk : chunks)
            EXPECT_EQ(device.write(chunk), chunk.size());
        // Has to come before the results are read. A download shorter than the magic can be
        // settled only once it is known that no more bytes follow.
        device.finish();
        added = device.headerAdded();
        return target->data();
    };
    // Holds the header alone, as the reference for both the download that brings its own and the
    // one that gets it added.
    QBuffer headed;
    headed.open(QIODevice::WriteOnly);
    header.write(&headed);
    const QByteArray bare = QByteArray("container bytes");
    bool added = false;
    // Cut after two bytes, inside the magic, so the device cannot decide on the first write and
    // has to join the chunks before it compares.
    EXPECT_EQ(written({headed.data().left(2), headed.data().mid(2) + bare}, added), headed.data() + bare);
    EXPECT_FALSE(added);
    // The chunks are "c", "on" and "tainer bytes". The header must come out once and in front,
    // with no byte of the early small writes lost or moved.
    EXPECT_EQ(written({bare.left(1), bare.mid(1, 2), bare.mid(3)}, added), headed.data() + bare);
    EXPECT_TRUE(added);
    // Two bytes are too few to tell a headed file from a bare one, so they come out as they are
    // and no header is claimed.
    EXPECT_EQ(written({QByteArray("ab")}, added), QByteArray("ab"));
    EXPECT_FALSE(added);
}

// The comparison respects case, and the extension is appended without replacing anything. So
// "site.KVPROJ" and "site.txt" keep their endings in front of the new one, and "site." ends up
// with two dots.
TEST(DownloadProjectHelperModel, APathGetsTheExtensionUnlessItEndsWithItExactly)
{
    const std::pair<QString, QString> cases[] = {
        {"/tmp/site", "/tmp/site.kvproj"},
        {"/tmp/site.kvproj", "/tmp/site.kvproj"},
        {"/tmp/site.KVPROJ", "/tmp/site.KVPROJ.kvproj"},
        {"/tmp/site.Kvproj", "/tmp/site.Kvproj.kvproj"},
        {"/tmp/site.txt", "/tmp/site.txt.kvproj"},
        {"/tmp/site.", "/tmp/site..kvproj"},
    };
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(DownloadProjectHelperModel::withProjectSuffix(typed), saved) << typed.toStdString();
}

// The fixture's unit is there but is not announced in this test, so the list of controllers stays
// empty.
TEST_F(DownloadProjectInProgram, WithNoControllerOnlineTheListSaysSoAndOnlyCancelIsOffered)
{
    runDownload([&](DownloadProjectHelper& helper) {
        EXPECT_EQ(helper.title(), QStringLiteral("Download Project"));
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.controllerPage()));
        EXPECT_EQ(helper.controllerPage()->label()->text(), QStringLiteral("No Kivorra Control(s) online."));
        EXPECT_TRUE(helper.cancelButton()->isVisible());
        EXPECT_FALSE(helper.nextButton()->isVisible());
        EXPECT_FALSE(helper.backButton()->isVisible());
        EXPECT_FALSE(helper.finishButton()->isVisible());
    });
}

// The unit's project is saved with the extension appended; a failed
// download leaves the file that was there untouched, the retry replaces it.
TEST_F(DownloadProjectInProgram, TheRunningProjectIsSavedAndAFailedDownloadLeavesTheOldFile)
{
    // These 5014 bytes carry no project header of their own. The distinct ending makes a cut or
    // repeated tail show when the saved file is compared.
    unit.projectFile = QByteArray(5000, 'p') + "end of project";
    unit.discover(nodes(), true);
    ASSERT_FALSE(HasFatalFailure());
    // Kept for the end of the test: the header added to the saved file has to name this project.
    const QUuid running = QUuid::createUuid();
    unit.sendStatus(nodes(), running, QStringLiteral("Museum"));
    ASSERT_FALSE(HasFatalFailure());
    const QString typed = temp.file(QStringLiteral("museum"));
    const QString saved = typed + QStringLiteral(".kvproj");
    {
        // This file serves two purposes: it makes the helper ask about overwriting, and its
        // content shows whether the failed attempt touched it.
        QFile old(saved);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old project");
    }
    unit.failNext = true;
    runDownload([&](DownloadProjectHelper& helper) {
        DownloadProjectControllerPage* page = helper.controllerPage();
        // The row may appear before it can be chosen, so both its presence and its enabled flag
        // are waited for; a click on a disabled row would not move on.
        ASSERT_TRUE(waitUntil([&] {
            return helper.controllers().rowCount() == 1
                   && (helper.controllers().index(0, 0).flags() & Qt::ItemIsEnabled);
        }));
        EXPECT_EQ(page->label()->text(), QStringLiteral("Select Kivorra Control to download the project from"));
        const QModelIndex row = helper.controllers().index(0, 0);
        EXPECT_TRUE(row.flags() & Qt::ItemIsEnabled);
        // Brings the row into the visible part of the list first, as the click goes to the
        // viewport, at a point taken from the row's rectangle there.
        page->view()->scrollTo(row);
        QTest::mouseClick(page->view()->viewport(), Qt::LeftButton, {}, page->view()->visualRect(row).center());
        // Choosing the row is enough to reach the save path page; Next is not pressed on the
        // controller page.
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.savePathPage()));
        // Given without the extension. The question about overwriting comes all the same, since it
        // concerns the path with ".kvproj" appended, where the old file lies.
        helper.savePathPage()->setPath(typed);
        QString question;
        answerNextMessage(QStringLiteral("Overwrite"), &question);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        EXPECT_EQ(question, QStringLiteral("Confirm overwrite"));
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.failedPage(); }));
        EXPECT_EQ(subtitleOf(helper.failedPage()->header()),
                  QStringLiteral("An unknown error occurred at %1. The device refused the transfer, or sent data that "
                                 "did not fit together. Restart the device, then try again.")
                      .arg(helper.model().watcher().displayName()));
        QFile kept(saved);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("the old project"));
        // Closed before the retry, since some platforms do not let a file be replaced while it is
        // open.
        kept.close();

        QTest::mouseClick(helper.nextButton(), Qt::LeftButton); // Retry
        // No answer is prepared for this attempt: the retry keeps the consent given before and
        // does not ask about overwriting again.
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.succeededPage(); }));
        EXPECT_EQ(titleOf(helper.succeededPage()->header()), QStringLiteral("The download succeeded."));
        EXPECT_EQ(subtitleOf(helper.succeededPage()->header()), QStringLiteral("The project was saved to %1.").arg(saved));
        EXPECT_TRUE(helper.succeededPage()->openCheckBox()->isChecked());
        // The box is ticked by default. It is cleared here so that Finish only closes the helper
        // and does not have the running program open the saved file.
        helper.succeededPage()->openCheckBox()->setChecked(false);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    // The controller's bytes, behind the project file header they came
    // without, naming the project the controller runs.
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ProjectFileHeader header;
    QString error;
    // Reading the header leaves the file positioned right behind it, so the readAll() further down
    // returns exactly the bytes the unit sent.
    EXPECT_EQ(header.read(&file, error), ProjectFileHeader::CurrentLength) << error.toStdString();
    EXPECT_EQ(header.projectUuid, running);
    EXPECT_EQ(header.contentCode, VeskoProject::ControllerCopyContent);
    EXPECT_EQ(header.productKind, VeskoProject::ProductKind);
    EXPECT_EQ(file.readAll(), unit.projectFile);
    // The failed attempt and the retry, each with one message of type 49.
    EXPECT_EQ(unit.fake.ofType(49).size(), 2u);
    // The path remembered is the one with the extension, not the one that was typed.
    EXPECT_EQ(VersionedSettings::instance().value(QStringLiteral("File/LastProjectDownload")).toString(), saved);
}

// Opening the download posts it to the application; nothing without a
// successful download.
TEST_F(DownloadProjectInProgram, OpeningTheDownloadPostsItToTheApplication)
{
    // Installed on the application object, this filter sees events for every object of the main
    // thread. It passes on all but the file events, and swallows those so that the program does
    // not try to open the made-up bytes.
    struct Catcher : QObject
    {
        QStringList opened;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != FileOpenedEvent::eventType())
                return false;
            opened << static_cast<FileOpenedEvent*>(event)->path();
            return true;
        }
    } catcher;
    qApp->installEventFilter(&catcher);
    unit.projectFile = "a project";
    unit.discover(nodes(), true);
    ASSERT_FALSE(HasFatalFailure());
    DownloadProjectHelperModel download(nodes());
    // Asked before anything was downloaded: it has to refuse, and the single path found at the end
    // confirms that this call posted nothing.
    EXPECT_FALSE(download.openDownloadedProject());
    download.chooseController(unit.key);
    download.setSavePath(temp.file(QStringLiteral("opened.kvproj")));
    bool finished = false;
    QObject::connect(&download, &DownloadProjectHelperModel::finished, [&] { finished = true; });
    download.download();
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    ASSERT_TRUE(download.isSucceeded());
    EXPECT_TRUE(download.openDownloadedProject());
    // The event is posted, not sent, so it arrives only when the queue runs. That has to happen
    // while the filter is still installed.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&catcher);
    EXPECT_EQ(catcher.opened, QStringList{temp.file(QStringLiteral("opened.kvproj"))});
}

// ---- log viewer

TEST_F(ControllerDataToolsInProgram, TheLogStreamsInAndClearEmptiesTheUnitsLogAndTheView)
{
    discoverUnit(true);
    ASSERT_FALSE(HasFatalFailure());
    QAction* view = model().action(Model::ViewLogAction);
    runLogViewer(*view, [&](ControllerLogViewerHelper& helper) {
        EXPECT_EQ(helper.title(), QStringLiteral("Log Viewer"));
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.logPage()));
        // Two pages with no click made: the page before the log moved on by itself.
        ASSERT_EQ(helper.pageHistory().size(), 2);
        ControllerLogViewerPage* page = helper.logPage();
        const QString name = helper.model().watcher().displayName();
        EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("Receiving log from %1...").arg(name));
        // Until the first text arrives there is nothing to show or to clear, so the tool bar and
        // the text stay hidden behind the waiting title.
        EXPECT_FALSE(page->toolBar()->isVisible());
        EXPECT_FALSE(page->textView()->isVisible());
        // The request to start has to reach the unit before the unit sends its log, as it would in
        // real use.
        ASSERT_TRUE(waitUntil([&] { return !fake.ofType(std::uint16_t(MessageType::LOG)).empty(); }));
        EXPECT_EQ(readLogKind(NetMessageView(fake.ofType(std::uint16_t(MessageType::LOG)).back())),
                  std::uint8_t(LogKind::Start));

        NetMessage message;
        // Two records in one message, with nothing between them but the line end of the first, so
        // the viewer has to split them itself.
        buildLogText(message, logRecord(1000, "first entry\n") + logRecord(1001, "second entry\n"));
        fake.send(message);
        ASSERT_TRUE(waitUntil([&] { return page->textView()->isVisible(); }));
        EXPECT_TRUE(page->toolBar()->isVisible());
        EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("%1's log").arg(name));
        const QString shown = page->textView()->toPlainText();
        EXPECT_TRUE(shown.contains(QStringLiteral("first entry"))) << shown.toStdString();
        // The newest entry on top.
        EXPECT_GT(shown.indexOf(QStringLiteral("first entry")), shown.indexOf(QStringLiteral("second entry")));

        QString question;
        answerNextMessage(QStringLiteral("Clear log"), &question);
        helper.model().clearAction()->trigger();
        EXPECT_EQ(question, QStringLiteral("Are you sure you want to clear the log on %1?").arg(name));
        // The view empties as soon as the question is answered, without waiting for the unit; the
        // request to the unit is waited for separately below.
        EXPECT_TRUE(helper.model().isEmpty());
        EXPECT_FALSE(page->textView()->isVisible());
        EXPECT_FALSE(page->toolBar()->isVisible());
        EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("%1's log is empty").arg(name));
        ASSERT_TRUE(waitUntil([&] {
            const auto logs = fake.ofType(std::uint16_t(MessageType::LOG));
            return !logs.empty() && readLogKind(NetMessageView(logs.back())) == std::uint8_t(LogKind::Clear);
        }));
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Close"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    // Leaving the log ends the stream.
    ASSERT_TRUE(waitUntil([&] {
        const auto logs = fake.ofType(std::uint16_t(MessageType::LOG));
        return readLogKind(NetMessageView(logs.back())) == std::uint8_t(LogKind::Stop);
    }));
}

// Logged out, Clear goes through the login, which clears the log and
// returns to it.
TEST_F(ControllerDataToolsInProgram, ClearingLoggedOutLogsInFirst)
{
    discoverUnit(false);
    ASSERT_FALSE(HasFatalFailure());
    runLogViewer(
        *model().action(Model::ViewLogAction), [&](ControllerLogViewerHelper& helper) {
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.logPage()));
            // The question comes before the login here, so one trigger first raises the message
            // and then, once it is answered, leads to the login page.
            answerNextMessage(QStringLiteral("Clear log"));
            helper.model().clearAction()->trigger();
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.loginPage()));
            EXPECT_EQ(subtitleOf(helper.loginPage()->header()), QStringLiteral("You must log in to clear the log."));
            logIn(*helper.loginPage());
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            // Clear is not triggered a second time: the login carries out the clear it
            // interrupted.
            ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.logPage(); }));
            // Searches all log messages instead of only the newest, because returning to the log
            // page may send another one after the clear.
            EXPECT_TRUE(waitUntil([&] {
                for (const QByteArray& log : fake.ofType(std::uint16_t(MessageType::LOG)))
                    if (readLogKind(NetMessageView(log)) == std::uint8_t(LogKind::Clear))
                        return true;
                return false;
            }));
        });
}

// A cut while the log is shown keeps its lines on the page, which says that
// it waits for the unit; once the unit is back the log is followed again and
// the lines it logged meanwhile come in above, none twice.
TEST_F(ControllerDataToolsInProgram, ACutKeepsTheLogShownWithTheWaitSaidAndFollowsItAgainOnceTheUnitIsBack)
{
    discoverUnit(true);
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray before = logRecord(1000, "first entry\n") + logRecord(1001, "second entry\n");
    // The unit sends the log it kept whenever it is followed.
    QByteArray kept;
    // Counts how often the unit was asked to start the log: once when the viewer opens, and a
    // second time only if the viewer follows the log again after the cut.
    const auto starts = [&] {
        int count = 0;
        for (const QByteArray& log : fake.ofType(std::uint16_t(MessageType::LOG)))
            count += readLogKind(NetMessageView(log)) == std::uint8_t(LogKind::Start) ? 1 : 0;
        return count;
    };
    runLogViewer(*model().action(Model::ViewLogAction), [&](ControllerLogViewerHelper& helper) {
        ControllerLogViewerPage* page = helper.logPage();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(page));
        ASSERT_TRUE(waitUntil([&] { return starts() == 1; }));
        NetMessage message;
        kept = before;
        buildLogText(message, kept);
        fake.send(message);
        ASSERT_TRUE(waitUntil([&] { return page->textView()->isVisible(); }));
        // The text as it stands before the cut, used below both to show that nothing is lost and
        // as the part that must remain after the new line comes in.
        const QString shown = helper.model().document()->toPlainText();
        const QString name = helper.model().watcher().displayName();

        fake.hangUp();
        // The viewer learns of the cut through its watcher, so the page is checked only after the
        // watcher reports it.
        ASSERT_TRUE(waitUntil([&] { return !helper.model().watcher().isConnected(); }));
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(page));
        EXPECT_EQ(page->titleLabel()->text(),
                  QStringLiteral("The connection to %1 was lost. Waiting for it to come back; the lines shown are kept.")
                      .arg(name));
        EXPECT_TRUE(page->textView()->isVisible());
        EXPECT_EQ(helper.model().document()->toPlainText(), shown);
        // The stream has ended though its text is still on the page, so the state and the visible
        // lines have to be judged separately.
        EXPECT_EQ(helper.model().state(), ControllerLogViewerHelperModel::Stopped);

        // Back (announced on the network again): followed again, and the
        // kept log sent with a line made meanwhile.
        discoverUnit(true);
        ASSERT_FALSE(HasFatalFailure());
        // The viewer has to ask again by itself, as nothing is clicked after the unit comes back.
        ASSERT_TRUE(waitUntil([&] { return starts() == 2; })) << "the log was not followed again";
        EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("%1's log").arg(name));
        NetMessage again;
        // The unit sends its whole log again, so the records of 1000 and 1001 seconds arrive a
        // second time and only the one of 1010 is new. The viewer has to recognise the overlap.
        buildLogText(again, kept + logRecord(1010, "made during the cut\n"));
        fake.send(again);
        ASSERT_TRUE(waitUntil([&] { return helper.model().document()->toPlainText() != shown; }));
        // With the newest entry on top, the earlier text must remain unchanged as the tail, below
        // what was added.
        EXPECT_TRUE(helper.model().document()->toPlainText().endsWith(shown));
        EXPECT_EQ(helper.model().document()->toPlainText().count(QStringLiteral("first entry")), 1);
        // Only the end of the first line is compared, since the viewer puts more in front of an
        // entry's text.
        EXPECT_TRUE(helper.model().document()->toPlainText().section(QLatin1Char('\n'), 0, 0).endsWith(
            QStringLiteral("made during the cut")))
            << helper.model().document()->toPlainText().toStdString();
        // The lines sent again join up with those kept, so there is no gap to tell the user about.
        EXPECT_FALSE(helper.model().document()->toPlainText().contains(QStringLiteral("were not received")));
    });
}

// Run on a virtual display by the test below: the log viewer with a few
// entries, grabbed from the screen.
TEST_F(ControllerDataToolsInProgram, LogViewerGrabbedFromTheScreen)
{
    // The variable holds the path prefix for the files this test leaves to its caller. In an
    // ordinary run it is unset and the test is skipped.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_LOG_VIEWER_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ControllerLogViewerPicture.TheLogIsDrawnWithItsEntries";
    discoverUnit(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    runLogViewer(
        *model().action(Model::ViewLogAction), [&](ControllerLogViewerHelper& helper) {
            NetMessage message;
            buildLogText(message, logRecord(1780000000, "System started\n") +
                                      logRecord(1780000005, "Project 'Museum' loaded\n") +
                                      logRecord(1780000042, "Scene 'Evening' started by schedule\n"));
            fake.send(message);
            ASSERT_TRUE(waitUntil([&] { return helper.logPage()->textView()->isVisible(); }));
            // Visible does not yet mean painted. The pause gives the window time to reach the
            // screen before the picture is taken.
            QTest::qWait(800);
            // Window 0 stands for the whole screen, so the text area is stored in global
            // coordinates to be found again in the picture.
            const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("log.png")));
            QWidget* text = helper.logPage()->textView();
            const QRect area(text->mapToGlobal(QPoint(0, 0)), text->size());
            // One line of x, y, width and height, which the calling test reads back. The file is
            // closed when this test ends and its QFile goes out of scope.
            places.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(area.x())
                             .arg(area.y())
                             .arg(area.width())
                             .arg(area.height())
                             .toLatin1());
        });
}

// Starts a virtual display and runs the grabbing test on it, then judges the two files that run
// leaves behind: the picture and the place of the text area.
TEST(ControllerLogViewerPicture, TheLogIsDrawnWithItsEntries)
{
    // The variable is set inside the picture run, so this keeps the test from starting a further
    // run from within it.
    if (!qEnvironmentVariable("KIVORRA_TEST_LOG_VIEWER_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("log-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_LOG_VIEWER_PICTURE"), prefix,
                                            QStringLiteral("ControllerDataToolsInProgram.LogViewerGrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QImage picture(prefix + QStringLiteral("log.png"));
    ASSERT_FALSE(picture.isNull());
    // Trimmed to the picture, so that no pixel is read outside it; the height check that follows
    // then applies to the part really seen.
    const QRect area = places[0].intersected(picture.rect());
    EXPECT_GT(area.height(), 40);
    // Three lines of text on the card: more than a blank area, and the top
    // rows (the first entry) hold ink.
    EXPECT_GT(TestSupport::colourCount(picture, area), 8);
    // The topmost 24 rows on their own. Counting colours over the whole area alone could pass with
    // text further down and nothing at the top.
    EXPECT_GT(TestSupport::colourCount(picture, QRect(area.topLeft(), QSize(area.width(), 24))), 4);
}

} // namespace ControllerDataToolsInProgramTestFile
