// "Upload project..." in the running application (offscreen), on a project
// made through the shell as File > New makes it: the project's controller is
// played by a loopback unit on 127.0.0.1 that answers the resource list and
// acknowledges every chunk it receives. The unit receives exactly the file
// the export wrote; a wrong clock can be ignored from the clock question; a
// retry after a failure sends the same file without building it again; the
// start page follows the unit live. A unit known only through the project's
// Remote Site gets a headed file through the fake service and object store.

#include "appengine/engine/engine_upload_services.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/modal_helper_run.h"
#include "application/project_site_on_fake_service.h"
#include "application/picture_run.h"
#include "application/virtual_display.h"
#include "appengine/cloud/set_cloud_connection_command.h"
#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/services/undo_framework.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "cloud/cloud_device_permission.h"
#include "cloud/cloud_service_settings.h"
#include "cloud/fake_cloud_service.h"
#include "cloud/fake_object_store.h"
#include "cloud/sig_v4_check.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/configure_node_checklist_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/set_node_clock_page.h"
#include "style/vesko_progress_bar.h"
#include "helpers/upload_project/confirm_remove_overrides_page.h"
#include "helpers/upload_project/cloud_upload_settings_page.h"
#include "helpers/upload_project/incorrect_clock_page.h"
#include "helpers/upload_project/upload_project_finish_page.h"
#include "helpers/upload_project/upload_project_helper.h"
#include "helpers/upload_project/upload_project_progress_page.h"
#include "node_network/loopback_controller_info.h"
#include "pellin_core/progress_handler.h"
#include "helpers/upload_project/upload_project_start_page.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/node_controller.h"
#include "pellin_widgets/shell_test_app.h"
#include "project_file/project_file_header.h"
#include "property_models/controller_property_model.h"
#include "style/switch_control.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QSet>
#include <QTimer>
#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPushButton>
#include <QProgressBar>
#include <QTemporaryFile>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace UploadProjectInProgramTestFile {

using Model = ControllerPropertyModel;

constexpr std::uint32_t SessionKey = 0x55;
// A transfer acknowledgement that reports a failure on the controller.
constexpr std::uint64_t RemoteFailure = 0x7FFFFFFFFFFFFF9BULL;

// The upload services as the controller panel's helper launch makes them.
UploadProjectServices uploadServicesOf(VeskoAppEngine& engine)
{
    return makeUploadProjectServices(engine.services().nodeController(), engine.cloudFacade(), engine.controllerPropertyModel(),
                                     engine.sceneEditor().get(), ShellTest::app());
}

class UploadProjectInProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        engine->gui().resize(1600, 900);
        engine->gui().show();
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs = &shell.script();
        AppTest::hookShellToEngine(shell, *engine);
        ASSERT_TRUE(shell.newProject());
        handlers.attach(engine, Archive::getCurrentDatabase());
        assignUnit();
        unitAnswers();
    }

    void TearDown() override
    {
        ShellTest::TestApp& shell = ShellTest::app();
        handlers.clear();
        dialogs->answers = {QMessageBox::Discard};
        shell.closeProject();
        shell.script();
    }

    // The project's controller is the unit K1234.
    void assignUnit()
    {
        Archive::EditContext transaction(Archive::getCurrentDatabase());
        auto controller = Archive::editObject<Controller>(0);
        ASSERT_TRUE(controller);
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        transaction.commit();
        QCoreApplication::processEvents();
    }

    // The unit grants every login, answers a status request with the status
    // it last reported, has no resources yet, and acknowledges each chunk of
    // an upload, or fails the whole upload while `failUploads`.
    void unitAnswers()
    {
        fake.onFrame = [this](FakeController& peer, const QByteArray& frame) {
            const NetMessageView view(frame);
            NetMessage answer;
            if (view.type() == 10) {
                buildAuthLoginResult(answer, SecurityGroups::fromInt(0x7));
                peer.send(answer);
            } else if (view.type() == std::uint16_t(MessageType::STATUS_REQUEST) && !lastStatus.isEmpty()) {
                peer.sendBytes(lastStatus);
            } else if (view.type() == std::uint16_t(MessageType::RESOURCE_LIST_REQUEST)) {
                buildResourceList(answer, nullptr, 0, false);
                peer.send(answer);
            } else if (view.type() == std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)
                       || view.type() == std::uint16_t(MessageType::TRANSFER_CHUNK)) {
                takeChunk(peer, view);
            }
        };
    }

    void takeChunk(FakeController& peer, const NetMessageView& view)
    {
        TransferChunk chunk;
        if (!readTransferChunk(view, chunk))
            return;
        if (chunk.first) {
            uploaded.clear();
            announced = chunk.sizeOrOffset;
            titlesSeen.push_back(currentProgressTitle ? currentProgressTitle() : QString());
        }
        uploaded.append(reinterpret_cast<const char*>(chunk.data), qsizetype(chunk.dataSize));
        if (onChunk)
            onChunk();
        NetMessage ack;
        buildTransferAck(ack, 2, failUploads ? RemoteFailure : std::uint64_t(uploaded.size()));
        peer.send(ack);
    }

    // The unit answers discovery and opens its session, logged in as Admin
    // at once or with every login still to make; its clock reads `clock`
    // (seconds since 1970, UTC), or nothing at all when 0.
    void discoverUnit(bool loggedIn, std::uint64_t clock, bool initialised = true)
    {
        discoverAs(engine->services().nodeController(), unit, loggedIn, initialised);
        if (!HasFatalFailure() && clock != 0)
            sendStatus(clock);
    }

    // The fake answers discovery of `nodes` as the controller `key`.
    void discoverAs(NodeController& nodes, const NodeKey& key, bool loggedIn, bool initialised = true)
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(loggedIn ? 0x7 : 0), SessionKey);
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info = NodeNetworkTest::loopbackControllerInfo(fake.port());
        info.initialised = initialised ? 1 : 0;
        nodes.nodeDiscovered(key, info);
        ASSERT_TRUE(waitUntil([&] { return fake.connected() && nodes.isConnected(key); }));
        if (loggedIn) {
            ASSERT_TRUE(waitUntil([&] { return nodes.isAuthenticated(key); }));
        }
    }

    // The unit's status: its clock, and the project it runs when given,
    // with overrides made on site for it when told.
    void sendStatus(std::uint64_t clock, const QUuid& runningProject = QUuid(), bool overrides = false)
    {
        sendStatusTo(engine->services().nodeController(), clock, runningProject, overrides);
    }

    void sendStatusTo(NodeController& nodes, std::uint64_t clock, const QUuid& runningProject = QUuid(),
                      bool overrides = false)
    {
        ControllerStatus status;
        status.users = {{"operator", 7}};
        status.clockSeconds = clock;
        if (!runningProject.isNull()) {
            status.statusValue1 = NodeInfo::ProjectRunningBit | (overrides ? NodeInfo::OverridesHeldBit : 0u);
            status.projectUuid = runningProject;
            status.projectText = QStringLiteral("Lobby");
        }
        NetMessage message;
        buildStatus(message, status);
        lastStatus = message.toByteArray();
        fake.send(message);
        ASSERT_TRUE(waitUntil([&] {
            const NodeInfo info = nodes.nodeInfo(unit);
            return info.status.clockSeconds == clock && info.status.projectUuid == runningProject;
        }));
    }

    static std::uint64_t rightNow() { return std::uint64_t(QDateTime::currentSecsSinceEpoch()); }

    Model& model() const { return engine->controllerPropertyModel(); }

    // Triggers "Upload project..." of the controller page and runs the steps
    // while the modal helper is open.
    void runUpload(const std::function<void(UploadProjectHelper&)>& steps)
    {
        QAction* upload = model().action(Model::UploadProjectAction);
        ASSERT_TRUE(upload->isEnabled());
        AppTest::runModalHelper<UploadProjectHelper>(*upload, [&](UploadProjectHelper& helper) {
            currentProgressTitle = [&helper] {
                return helper.progressPage()->header()->titleLabel()->text();
            };
            steps(helper);
            currentProgressTitle = nullptr;
        });
    }

    static QString subtitle(VeskoHeaderLabel* header) { return header->subtitleLabel()->text(); }
    static QString title(VeskoHeaderLabel* header) { return header->titleLabel()->text(); }

    static bool finished(UploadProjectHelper& helper)
    {
        return waitUntil([&] { return helper.getCurrentPage() == helper.finishPage(); }, 20000);
    }

    // The controller project the helper built.
    static QByteArray builtFile(UploadProjectHelper& helper)
    {
        const auto& file = helper.progressPage()->controllerProject();
        if (!file || !file->seek(0))
            return {};
        return file->readAll();
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    AppTest::ChangeHandlerHookup handlers;
    FakeController fake;
    QByteArray uploaded;
    std::uint64_t announced = 0;
    bool failUploads = false;
    QByteArray lastStatus;
    std::vector<QString> titlesSeen;
    std::function<QString()> currentProgressTitle;
    // Called as each chunk arrives, between the page's own handlers.
    std::function<void()> onChunk;
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")};
};

TEST_F(UploadProjectInProgram, UploadingAnywayPastTheClockQuestionSendsTheExportedFileToTheUnit)
{
    // The unit never reported its clock: it reads 1970.
    discoverUnit(true, 0);
    runUpload([&](UploadProjectHelper& helper) {
        EXPECT_EQ(helper.title(), QStringLiteral("Upload Project"));
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.clockPage()));
        ASSERT_EQ(helper.pageHistory().size(), 2);
        EXPECT_EQ(helper.pageHistory().front().id, UploadProjectHelper::StartPage);
        QAbstractButton* anyway = helper.clockPage()->itemWidget(QVariant::fromValue(IncorrectClockAction::UploadAnyway));
        ASSERT_NE(anyway, nullptr);
        QTest::mouseClick(anyway, Qt::LeftButton);

        // Back on the start page, without a login on the way.
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        EXPECT_TRUE(helper.ignoresClock());
        EXPECT_EQ(title(helper.startPage()->header()), QStringLiteral("The project is ready to be uploaded"));
        EXPECT_EQ(subtitle(helper.startPage()->header()),
                  QStringLiteral("Press Upload Project to upload the project to %1.").arg(helper.editor().displayName()));
        EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Upload Project"));
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Succeeded"));
        EXPECT_EQ(helper.progressPage()->result(), 0);

        // The unit holds exactly what the export wrote, with no file header.
        const QByteArray built = builtFile(helper);
        ASSERT_FALSE(built.isEmpty());
        EXPECT_EQ(uploaded, built);
        EXPECT_EQ(announced, std::uint64_t(built.size()));
        EXPECT_FALSE(built.startsWith("Tarn"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(fake.ofType(std::uint16_t(MessageType::RESOURCE_LIST_REQUEST)).size(), 1u);
    // The helper has closed: the action is back for the next upload.
    EXPECT_TRUE(model().action(Model::UploadProjectAction)->isEnabled());
}

// The percentage written under the bar is the bar's own: while the project
// goes to the unit both read the transfer's figure (the bar had stood for the
// whole job, its preparation included, and read 63 % beside "25% complete").
TEST_F(UploadProjectInProgram, ThePercentageWrittenIsTheOneTheBarShows)
{
    discoverUnit(true, rightNow());
    std::vector<std::pair<int, QString>> seen;
    runUpload([&](UploadProjectHelper& helper) {
        UploadProjectProgressPage& page = *helper.progressPage();
        onChunk = [&] {
            const QProgressBar& bar = *page.progressBar();
            const int percent = bar.maximum() > 0 ? int(qint64(bar.value() - bar.minimum()) * 100 / (bar.maximum() - bar.minimum())) : -1;
            seen.emplace_back(percent, subtitle(page.header()));
        };
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        onChunk = nullptr;
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Succeeded"));
    });
    ASSERT_FALSE(seen.empty());
    int written = 0;
    for (const auto& [bar, text] : seen) {
        if (!text.endsWith(QStringLiteral("% complete")))
            continue;
        ++written;
        EXPECT_EQ(QStringLiteral("%1% complete").arg(bar), text);
    }
    EXPECT_GT(written, 0) << "no percentage was written while the project went";
}

// Logged out, "Upload the project anyway" still leads back to the start page
// and asks for nothing; the login comes with the upload, and the clock is
// not asked about again.
TEST_F(UploadProjectInProgram, UploadingAnywayLoggedOutAsksForTheLoginOnlyWithTheUpload)
{
    discoverUnit(false, 0);
    runUpload([&](UploadProjectHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.clockPage()));
        QTest::mouseClick(helper.clockPage()->itemWidget(QVariant::fromValue(IncorrectClockAction::UploadAnyway)),
                          Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        for (const HelperWidget::HistoryEntry& entry : helper.pageHistory())
            EXPECT_NE(entry.id, UploadProjectHelper::LoginPage);
        EXPECT_EQ(title(helper.startPage()->header()), QStringLiteral("The project is ready to be uploaded"));
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.loginPage()));
        EXPECT_EQ(subtitle(helper.loginPage()->header()), QStringLiteral("You must log in to upload the project."));
        EXPECT_TRUE(helper.ignoresClock());
    });
    EXPECT_TRUE(fake.ofType(std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)).empty());
    EXPECT_TRUE(fake.ofType(std::uint16_t(MessageType::SET_CLOCK)).empty());
}

// A clock an hour off either way still counts as right; a second more does
// not, and the helper opens on the clock question above its start page. The
// node table's uptime stands still, so the clock reads exactly as reported.
TEST_F(UploadProjectInProgram, AClockAnHourOffIsRightAndASecondMoreIsWrong)
{
    NodeControllerContext context;
    context.interfaces = fixture.options.hostInterfaces;
    context.answerTimeouts = fixture.options.nodeAnswerTimeouts;
    context.uptime = [] { return std::int64_t(5000000); };
    NodeController nodes(context);
    discoverAs(nodes, unit, true);
    ASSERT_FALSE(HasFatalFailure());
    constexpr std::uint64_t Reported = 1780000000;
    sendStatusTo(nodes, Reported);
    ASSERT_FALSE(HasFatalFailure());
    struct Case
    {
        qint64 computerAhead;
        bool right;
    };
    const Case cases[] = {{0, true}, {3600, true}, {-3600, true}, {3601, false}, {-3601, false}, {86400, false}};
    for (const Case& c : cases) {
        UploadProjectServices services = uploadServicesOf(*engine);
        UploadProjectServices onOwnTable{nodes,
                                         services.cloud,
                                         services.controllers,
                                         services.exportProject,
                                         services.projectUuid,
                                         services.projectName,
                                         [c] {
                                             return QDateTime::fromSecsSinceEpoch(qint64(Reported) + c.computerAhead,
                                                                                  QTimeZone::utc());
                                         }};
        UploadProjectHelper helper(onOwnTable, QStringLiteral("K1234"));
        EXPECT_EQ(helper.isClockCorrect(), c.right) << c.computerAhead;
        ASSERT_TRUE(helper.start());
        if (c.right) {
            EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage())) << c.computerAhead;
        } else {
            EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.clockPage())) << c.computerAhead;
            ASSERT_EQ(helper.pageHistory().size(), 2) << c.computerAhead;
            EXPECT_EQ(helper.pageHistory().front().id, UploadProjectHelper::StartPage);
        }
    }
}

// Discovery finds a controller at the unit's address that answers as
// another unit: the project's own unit is not online, so nothing is sent.
TEST_F(UploadProjectInProgram, AControllerAnsweringAsAnotherUnitIsNotTheProjectsUnit)
{
    const NodeKey other{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K9999")};
    discoverAs(engine->services().nodeController(), other, true);
    ASSERT_FALSE(HasFatalFailure());
    runUpload([&](UploadProjectHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        EXPECT_EQ(title(helper.startPage()->header()), QStringLiteral("The project cannot be uploaded"));
        EXPECT_EQ(subtitle(helper.startPage()->header()),
                  QStringLiteral("%1 is not online. Check that it is switched on and connected to the network.")
                      .arg(helper.editor().displayName()));
        EXPECT_FALSE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
    });
    EXPECT_TRUE(fake.ofType(std::uint16_t(MessageType::RESOURCE_LIST_REQUEST)).empty());
    EXPECT_TRUE(fake.ofType(std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)).empty());
}

TEST_F(UploadProjectInProgram, ARetryAfterAFailureSendsTheSameFileWithoutBuildingItAgain)
{
    discoverUnit(true, rightNow());
    failUploads = true;
    runUpload([&](UploadProjectHelper& helper) {
        // The clock is right: the helper starts on its start page.
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Failed"));
        // The heading, then the cause: the controller refused the transfer.
        EXPECT_EQ(subtitle(helper.finishPage()->header()),
                  QStringLiteral("There was a remote error. The device refused the transfer, or sent data that did "
                                 "not fit together. Restart the device, then try again."));
        EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Retry"));
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        const std::shared_ptr<QTemporaryFile> first = helper.progressPage()->controllerProject();
        ASSERT_TRUE(first);
        const QString firstName = first->fileName();
        const QByteArray built = builtFile(helper);

        failUploads = false;
        titlesSeen.clear();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Succeeded"));
        // The same file went again, and only the transfer ran.
        EXPECT_EQ(helper.progressPage()->controllerProject(), first);
        EXPECT_EQ(first->fileName(), firstName);
        EXPECT_EQ(uploaded, built);
        EXPECT_EQ(titlesSeen, std::vector<QString>{QStringLiteral("Uploading project")});
    });
    EXPECT_EQ(fake.ofType(std::uint16_t(MessageType::RESOURCE_LIST_REQUEST)).size(), 1u);
}

TEST_F(UploadProjectInProgram, RetryIsOfferedOnlyWhileTheUnitIsOnline)
{
    discoverUnit(true, rightNow());
    failUploads = true;
    runUpload([&](UploadProjectHelper& helper) {
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        EXPECT_TRUE(helper.nextButton()->isEnabled());
        NodeController& nodes = engine->services().nodeController();
        nodes.checkNodes(nodes.nodeInfo(unit).lastSeen + NodeController::LostAfterMs);
        ASSERT_TRUE(waitUntil([&] { return !helper.nextButton()->isEnabled(); }));
        EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Retry"));
    });
}

TEST_F(UploadProjectInProgram, SettingTheClockSendsItWaitsForTheUnitAndReturnsToTheStart)
{
    discoverUnit(true, 0);
    std::vector<QByteArray> clockRequests;
    const auto answers = fake.onFrame;
    fake.onFrame = [&, answers](FakeController& peer, const QByteArray& frame) {
        if (NetMessageView(frame).type() != std::uint16_t(MessageType::SET_CLOCK)) {
            answers(peer, frame);
            return;
        }
        clockRequests.push_back(frame);
        NetMessage answer;
        buildRequestResult(answer, std::uint32_t(MessageType::SET_CLOCK), 0);
        peer.send(answer);
        // The unit reports its new clock a moment later.
        QTimer::singleShot(20, &peer, [&peer] {
            ControllerStatus status;
            status.users = {{"operator", 7}};
            status.clockSeconds = rightNow();
            NetMessage message;
            buildStatus(message, status);
            peer.send(message);
        });
    };
    runUpload([&](UploadProjectHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.clockPage()));
        QTest::mouseClick(helper.clockPage()->itemWidget(QVariant::fromValue(IncorrectClockAction::SetClock)),
                          Qt::LeftButton);
        // Logged in already: straight to the set-clock page.
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.setClockPage()));
        EXPECT_FALSE(helper.ignoresClock());
        ASSERT_TRUE(helper.finishButton()->isVisible());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.startPage(); }));
        EXPECT_EQ(clockRequests.size(), 1u);
        EXPECT_TRUE(helper.isClockCorrect());
        EXPECT_TRUE(helper.isVisible());
        EXPECT_TRUE(helper.nextButton()->isEnabled());
    });
}

TEST_F(UploadProjectInProgram, SettingTheClockLoggedOutAsksForTheLoginFirst)
{
    discoverUnit(false, 0);
    runUpload([&](UploadProjectHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.clockPage()));
        QTest::mouseClick(helper.clockPage()->itemWidget(QVariant::fromValue(IncorrectClockAction::SetClock)),
                          Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.loginPage()));
        EXPECT_EQ(subtitle(helper.loginPage()->header()), QStringLiteral("You must log in to set the clock."));
    });
}

TEST_F(UploadProjectInProgram, AUnitNotYetPreparedStartsOnTheChecklist)
{
    discoverUnit(true, rightNow(), false);
    runUpload([&](UploadProjectHelper& helper) {
        EXPECT_FALSE(helper.prepareModule()->isReady());
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.prepareModule()->checklistPage()));
        ASSERT_FALSE(helper.pageHistory().isEmpty());
        EXPECT_EQ(helper.pageHistory().front().id, UploadProjectHelper::StartPage);
    });
}

TEST_F(UploadProjectInProgram, AUnitRunningThisProjectWithOverridesAsksForConfirmationEachTime)
{
    discoverUnit(true, rightNow());
    sendStatus(rightNow(), Archive::getDatabaseUniqueId(Archive::getCurrentDatabase()), true);
    runUpload([&](UploadProjectHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.overridesPage()));
        EXPECT_FALSE(helper.nextButton()->isEnabled());
        helper.overridesPage()->confirmation()->click();
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        // Back and forth: the confirmation is asked for again.
        QTest::mouseClick(helper.backButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.overridesPage()));
        EXPECT_FALSE(helper.overridesPage()->confirmation()->isChecked());
        EXPECT_FALSE(helper.nextButton()->isEnabled());
        helper.overridesPage()->confirmation()->click();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Succeeded"));
    });
}

// Running this project is not holding overrides for it: without the unit's
// word that it holds some, the upload asks nothing about them, and the
// controller's panel shows no overrides line.
TEST_F(UploadProjectInProgram, AUnitRunningThisProjectWithoutOverridesUploadsWithoutAsking)
{
    discoverUnit(true, rightNow());
    sendStatus(rightNow(), Archive::getDatabaseUniqueId(Archive::getCurrentDatabase()));
    EXPECT_EQ(model().value(Model::HoldsOverrides), QVariant(false));
    runUpload([&](UploadProjectHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        EXPECT_NE(helper.getCurrentPage(), static_cast<HelperPage*>(helper.overridesPage()));
        ASSERT_TRUE(finished(helper));
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Succeeded"));
    });
}

// Return pressed twice fast on the focused "Upload Project": one upload,
// one first chunk at the unit, the helper on its finish page; the second
// press, arriving while the upload runs, starts none of its own.
TEST_F(UploadProjectInProgram, TwoReturnsQueuedOnUploadProjectUploadOnce)
{
    discoverUnit(true, rightNow());
    sendStatus(rightNow(), Archive::getDatabaseUniqueId(Archive::getCurrentDatabase()));
    runUpload([&](UploadProjectHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        ASSERT_EQ(helper.nextButton()->text(), QStringLiteral("Upload Project"));
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        helper.nextButton()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), helper.nextButton());
        for (int i = 0; i < 2; ++i) {
            QCoreApplication::postEvent(helper.nextButton(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            QCoreApplication::postEvent(helper.nextButton(),
                                        new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
        }
        ASSERT_TRUE(finished(helper));
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Succeeded"));
        // Events still on their way have come.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(titlesSeen.size(), 1u) << "uploads started at the unit";
        EXPECT_EQ(uploaded, builtFile(helper));
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.finishPage()));
    });
    EXPECT_EQ(fake.ofType(std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)).size(), 1u);
}

// A status naming a project this program does not know, overrides and all:
// it is another project's business. Nothing asks about overrides, the panel
// says in words that the unit runs a different project, and nothing of the
// open project changes.
TEST_F(UploadProjectInProgram, AStatusNamingAnUnknownProjectOffersNoOverridesAndChangesNothing)
{
    discoverUnit(true, rightNow());
    const int steps = engine->services().undoFramework().baseStack()->count();
    const bool clean = engine->services().undoFramework().baseStack()->isClean();
    const QUuid unknown = QUuid::createUuid();
    sendStatus(rightNow(), unknown, true);
    EXPECT_EQ(model().value(Model::HoldsOverrides), QVariant(false));
    EXPECT_EQ(model().projectStateText(QStringLiteral("Kivorra Control")),
              QStringLiteral("Kivorra Control is running a different project (Lobby)."));
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->isClean(), clean);
    EXPECT_NE(Archive::getDatabaseUniqueId(Archive::getCurrentDatabase()), unknown);
    runUpload([&](UploadProjectHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        EXPECT_NE(helper.getCurrentPage(), static_cast<HelperPage*>(helper.overridesPage()));
        ASSERT_TRUE(finished(helper));
    });
}

TEST_F(UploadProjectInProgram, CancelStopsTheRunningTransfer)
{
    discoverUnit(true, rightNow());
    // The unit takes the first chunk and then says nothing; the user cancels
    // as soon as the first chunk has arrived, while the page waits for the end.
    UploadProjectHelper* shown = nullptr;
    bool cancelledWhileSending = false;
    const auto answers = fake.onFrame;
    fake.onFrame = [&, answers](FakeController& peer, const QByteArray& frame) {
        const auto type = NetMessageView(frame).type();
        if (type == std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)) {
            QTimer::singleShot(0, &peer, [&] {
                cancelledWhileSending = shown && shown->getCurrentPage() == shown->progressPage();
                QTest::mouseClick(shown->cancelButton(), Qt::LeftButton);
            });
        } else if (type != std::uint16_t(MessageType::TRANSFER_CHUNK)) {
            answers(peer, frame);
        }
    };
    runUpload([&](UploadProjectHelper& helper) {
        shown = &helper;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return !helper.isVisible(); }));
    });
    EXPECT_TRUE(cancelledWhileSending);
    // The unit was told, and the node table is free for the next transfer.
    EXPECT_TRUE(waitUntil([&] { return !fake.ofType(std::uint16_t(MessageType::TRANSFER_ABORT)).empty(); }));
    EXPECT_FALSE(engine->services().nodeController().nodeInfo(unit).flags & Busy);
}

TEST_F(UploadProjectInProgram, ReportsOfAnotherControllersTransferDoNotEndThisOne)
{
    discoverUnit(true, rightNow());
    const NodeKey other{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K9999")};
    NodeController& nodes = engine->services().nodeController();
    // Before the unit takes the first chunk, another controller's transfer
    // reports a failure and a progress without a total.
    const auto answers = fake.onFrame;
    fake.onFrame = [&, answers](FakeController& peer, const QByteArray& frame) {
        if (NetMessageView(frame).type() != std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)) {
            answers(peer, frame);
            return;
        }
        emit nodes.nodeUploadProgress(other, 5, 0);
        emit nodes.nodeUploadResult(other, 3);
        answers(peer, frame);
    };
    runUpload([&](UploadProjectHelper& helper) {
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Succeeded"));
        EXPECT_EQ(uploaded, builtFile(helper));
    });
}

TEST_F(UploadProjectInProgram, AResourceListTheTableRefusesCountsAsEmpty)
{
    discoverUnit(true, rightNow());
    // A request of the unit is still pending: the table refuses the helper's,
    // whose answer would never come.
    const auto answers = fake.onFrame;
    fake.onFrame = [answers](FakeController& peer, const QByteArray& frame) {
        if (NetMessageView(frame).type() != std::uint16_t(MessageType::RESOURCE_LIST_REQUEST))
            answers(peer, frame);
    };
    QSet<QUuid> pending;
    ASSERT_TRUE(engine->services().nodeController().requestResourceList(unit, &pending, [] {}));
    runUpload([&](UploadProjectHelper& helper) {
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Succeeded"));
        EXPECT_TRUE(helper.progressPage()->resourcesOnController().empty());
    });
    EXPECT_EQ(fake.ofType(std::uint16_t(MessageType::RESOURCE_LIST_REQUEST)).size(), 1u);
}

TEST_F(UploadProjectInProgram, AnExportThatFailsSendsNothingAndSaysWhy)
{
    discoverUnit(true, rightNow());
    UploadProjectServices services = uploadServicesOf(*engine);
    services.exportProject = [](const std::set<QUuid>&, bool, QIODevice& device, ProgressHandler&, QString& error) {
        device.write("partial");
        error = QStringLiteral("The disk is full.");
        return false;
    };
    UploadProjectHelper helper(services, QStringLiteral("K1234"));
    helper.show();
    ASSERT_TRUE(helper.start());
    ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
    QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    ASSERT_TRUE(finished(helper));
    EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Failed"));
    EXPECT_EQ(subtitle(helper.finishPage()->header()), QStringLiteral("The disk is full."));
    EXPECT_EQ(helper.progressPage()->controllerProject(), nullptr);
    EXPECT_TRUE(fake.ofType(std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)).empty());
    helper.reject();
}

TEST_F(UploadProjectInProgram, NotLoggedInTheUploadAsksForTheLoginFirst)
{
    discoverUnit(false, rightNow());
    runUpload([&](UploadProjectHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.loginPage()));
        EXPECT_EQ(subtitle(helper.loginPage()->header()), QStringLiteral("You must log in to upload the project."));
        EXPECT_TRUE(fake.ofType(std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)).empty());
        // The user name typed as the page opens, Tab, Return on the empty
        // password: the page says what the log-in needs.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("admin"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(helper.loginPage()->loginWidget()->message(),
                  QStringLiteral("Type the password of the account admin: a log-in needs it."));
        EXPECT_TRUE(fake.ofType(10).empty());
    });
}

TEST_F(UploadProjectInProgram, TheStartPageFollowsTheUnitLive)
{
    discoverUnit(true, rightNow());
    runUpload([&](UploadProjectHelper& helper) {
        const QString name = helper.editor().displayName();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        EXPECT_TRUE(helper.nextButton()->isEnabled());
        EXPECT_TRUE(helper.startPage()->projectStateLabel()->isVisible());

        // The unit leaves the network: the page says so and Next goes off.
        NodeController& nodes = engine->services().nodeController();
        nodes.checkNodes(nodes.nodeInfo(unit).lastSeen + NodeController::LostAfterMs);
        ASSERT_TRUE(waitUntil([&] { return !helper.nextButton()->isEnabled(); }));
        EXPECT_EQ(title(helper.startPage()->header()), QStringLiteral("The project cannot be uploaded"));
        EXPECT_EQ(
            subtitle(helper.startPage()->header()),
            QStringLiteral("%1 is not online. Check that it is switched on and connected to the network.").arg(name));
        EXPECT_FALSE(helper.startPage()->projectStateLabel()->isVisible());
    });
}

TEST_F(UploadProjectInProgram, WithoutAnAssignedUnitNothingCanBeUploaded)
{
    discoverUnit(true, rightNow());
    UploadProjectHelper helper(uploadServicesOf(*engine), QString());
    EXPECT_EQ(subtitle(helper.startPage()->header()),
              QStringLiteral("There is no %1 assigned to the project. To assign one, choose Change controller on the %1 card "
                             "of the Network tab below the plan.").arg(helper.editor().typeName()));
    EXPECT_FALSE(helper.startPage()->isComplete());
}

// Run on a virtual display by the test below: the result page after a
// successful upload, grabbed from the screen.
TEST_F(UploadProjectInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_UPLOAD_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by UploadProjectPicture.TheResultPageIsDrawn";
    discoverUnit(true, rightNow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    runUpload([&](UploadProjectHelper& helper) {
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("result.png")));
        QWidget* page = helper.finishPage();
        ASSERT_TRUE(page->isVisible());
        const QRect area(page->mapToGlobal(QPoint(0, 0)), page->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    });
}

TEST(UploadProjectPicture, TheResultPageIsDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_UPLOAD_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("upload-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_UPLOAD_PICTURE"), prefix,
                                            QStringLiteral("UploadProjectInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QImage picture(prefix + QStringLiteral("result.png"));
    ASSERT_FALSE(picture.isNull());
    const QRect area = places[0].intersected(picture.rect());
    EXPECT_GT(area.height(), 40);
    // The title "Upload Succeeded" drawn on the card: more than a blank area.
    EXPECT_GT(TestSupport::colourCount(picture, area), 8);
}

// The project's Remote Site on the fake service, the unit listed in it as
// device d1 that the user may add files to, uploads to the fake store.
class UploadProjectThroughRemoteSite : public UploadProjectInProgram
{
protected:
    void SetUp() override
    {
        UploadProjectInProgram::SetUp();
        if (HasFatalFailure())
            return;
        service.handle("GET", "/file_uploads/sign", [](const FakeCloudService::Request& request) {
            const QByteArray toSign = request.queryValues(QStringLiteral("to_sign")).value(0).toUtf8();
            const QJsonObject attributes{{QStringLiteral("signature"),
                                          QString::fromLatin1(SigV4Check::sign(SigV4Check::SecretKey, toSign))},
                                         {QStringLiteral("accessKeyId"), QString::fromLatin1(SigV4Check::AccessKeyId)}};
            const QJsonObject data{{QStringLiteral("attributes"), attributes}};
            return std::make_pair(200, QJsonDocument(QJsonObject{{QStringLiteral("data"), data}})
                                           .toJson(QJsonDocument::Compact));
        });
        service.answer("POST", "/logical_devices/d1/file_uploads", 200,
                       R"({"data":{"attributes":{"files":[{"bucket":"b","path":"site/d1.kvproj"}]}}})");
        service.answer("POST", "/logical_devices/d1/file_uploads/transfer", 200, "{}");
        AppTest::connectProjectToFakeSite(*engine, service, QStringLiteral("Harbour Walk"));
        engine->cloudFacade().setObjectStoreEndpoint(
            PellinS3::Endpoint{QStringLiteral("http"), QStringLiteral("127.0.0.1"), store.port()});
        CloudNodeRecord record;
        record.siteId = QStringLiteral("p1");
        record.deviceId = QStringLiteral("d1");
        record.online = 1;
        NodeController& nodes = engine->services().nodeController();
        nodes.addCloudNode(unit, 0, {2, 1, 1, 0}, 512, record);
        nodes.setCloudPermissions(unit, std::uint32_t(Cloud::DevicePermission::FileAdd));
    }

    FakeCloudService service;
    FakeObjectStore store;
};

TEST_F(UploadProjectThroughRemoteSite, TheSiteReceivesAHeadedFileNamedAfterTheProjectAndTheUnit)
{
    engine->cloudFacade().setTransferProjectAfterUpload(false);
    runUpload([&](UploadProjectHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        EXPECT_EQ(subtitle(helper.startPage()->header()),
                  QStringLiteral("The project will be uploaded to Harbour Walk."));
        EXPECT_FALSE(helper.startPage()->projectStateLabel()->isVisible());
        EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Next"));
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);

        // The question of the transfer after the upload; the answer is kept,
        // going back as well.
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.cloudSettingsPage()));
        EXPECT_FALSE(helper.cloudSettingsPage()->transferSwitch()->isChecked());
        helper.cloudSettingsPage()->transferSwitch()->click();
        QTest::mouseClick(helper.backButton(), Qt::LeftButton);
        EXPECT_TRUE(engine->cloudFacade().transferProjectAfterUpload());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.cloudSettingsPage()));
        EXPECT_TRUE(helper.cloudSettingsPage()->transferSwitch()->isChecked());
        helper.cloudSettingsPage()->transferSwitch()->click();
        EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Upload Project"));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Succeeded"))
            << subtitle(helper.finishPage()->header()).toStdString();
        const QByteArray built = builtFile(helper);
        ASSERT_TRUE(built.startsWith("Tarn"));
        EXPECT_EQ(store.objects.value("/b/site/d1.kvproj"), built);
        EXPECT_EQ(helper.progressPage()->cloudFileName(), QStringLiteral("unnamed.K1234.upload.kvproj"));
    });
    // Upload only: the switch was off, so no transfer was asked for.
    const auto files = service.requestsTo("POST", "/logical_devices/d1/file_uploads");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(service.requestsTo("POST", "/logical_devices/d1/file_uploads/transfer").empty());
    EXPECT_TRUE(QJsonDocument(files[0].json()).toJson().contains("unnamed.K1234.upload.kvproj"));
    QString problem;
    EXPECT_TRUE(store.allSignaturesValid(&problem)) << problem.toStdString();
    // Nothing travelled over a controller session.
    EXPECT_TRUE(fake.ofType(std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)).empty());
}

// The site refusing the upload: the finish page names the site's reason after
// its heading, for a retry once the site allows it.
TEST_F(UploadProjectThroughRemoteSite, ARefusedUploadSaysWhyOnTheFinishPage)
{
    engine->cloudFacade().setTransferProjectAfterUpload(false);
    service.answer("POST", "/logical_devices/d1/file_uploads", 403,
                   R"({"errors":[{"detail":"Storage quota used up"}]})");
    runUpload([&](UploadProjectHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.cloudSettingsPage()));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Failed"));
        EXPECT_EQ(subtitle(helper.finishPage()->header()),
                  QStringLiteral("There was a remote error. The Remote Site service refused the upload: Storage quota "
                                 "used up"));
        EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Retry"));
    });
    EXPECT_TRUE(store.objects.isEmpty());
}

// The store holds its answer to the project's PUT until the test hands it
// over. Cancel in the middle ends the upload at once, as cancelled, and
// closes the helper; the answer handed over afterwards finds nobody to
// store for, no transfer is asked for, and the next upload succeeds.
TEST_F(UploadProjectThroughRemoteSite, CancelEndsAStalledUploadAtOnceAndTheNextOneSucceeds)
{
    engine->cloudFacade().setTransferProjectAfterUpload(true);
    store.setHoldPuts(true);
    // The user cancels as soon as the store holds the whole file, while the
    // page waits for its answer; the upload ends before the answer comes.
    UploadProjectHelper* shown = nullptr;
    bool cancelledWhileSending = false;
    int resultAtCancel = -1;
    int cancelledResult = -1;
    QObject::connect(&store, &FakeObjectStore::putHeld, &store, [&] {
        QTimer::singleShot(0, &store, [&] {
            cancelledWhileSending = shown && shown->getCurrentPage() == shown->progressPage() && store.heldPuts() == 1;
            if (!shown)
                return;
            QTest::mouseClick(shown->cancelButton(), Qt::LeftButton);
            // Over as the click is handled, the store's answer still held.
            resultAtCancel = shown->progressPage()->result();
        });
    });
    runUpload([&](UploadProjectHelper& helper) {
        shown = &helper;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.cloudSettingsPage()));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return !helper.isVisible(); }));
        cancelledResult = helper.progressPage()->result();
        shown = nullptr;
    });
    EXPECT_TRUE(cancelledWhileSending);
    EXPECT_EQ(resultAtCancel, int(UploadProjectProgressPage::Cancelled));
    EXPECT_EQ(cancelledResult, int(UploadProjectProgressPage::Cancelled));
    // The stalled PUT was stopped: the store sees its client gone.
    EXPECT_TRUE(waitUntil([&] { return store.heldPuts() == 0; }));

    store.setHoldPuts(false);
    EXPECT_EQ(store.releasePuts(), 0) << "the cancelled upload still waited for the store";
    QCoreApplication::processEvents();
    EXPECT_TRUE(store.objects.isEmpty());
    EXPECT_TRUE(service.requestsTo("POST", "/logical_devices/d1/file_uploads/transfer").empty());

    runUpload([&](UploadProjectHelper& helper) {
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.cloudSettingsPage()));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(finished(helper));
        EXPECT_EQ(title(helper.finishPage()->header()), QStringLiteral("Upload Succeeded"))
            << subtitle(helper.finishPage()->header()).toStdString();
        EXPECT_EQ(store.objects.value("/b/site/d1.kvproj"), builtFile(helper));
    });
    EXPECT_EQ(service.requestsTo("POST", "/logical_devices/d1/file_uploads/transfer").size(), 1u);
}

TEST_F(UploadProjectThroughRemoteSite, WithoutUploadRightsTheStartPageSaysSoAndBlocks)
{
    engine->services().nodeController().setCloudPermissions(unit, std::uint32_t(Cloud::DevicePermission::FileTransfer));
    runUpload([&](UploadProjectHelper& helper) {
        EXPECT_EQ(subtitle(helper.startPage()->header()),
                  QStringLiteral("You do not have permission to upload files to Harbour Walk."));
        EXPECT_FALSE(helper.nextButton()->isEnabled());
    });
}

TEST(UploadProjectProgress, ProgressReadsInWholePercent)
{
    struct Case
    {
        qint64 done;
        qint64 total;
        const char* text;
    };
    const Case cases[] = {
        {512, 2048, "25% complete"}, {0, 2048, "0% complete"},   {2047, 2048, "99% complete"},
        {0, 0, "0% complete"},       {10, 0, "0% complete"},     {3000, 2048, "100% complete"},
        {-5, 100, "0% complete"},    {1LL << 40, 1LL << 41, "50% complete"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UploadProjectProgressPage::percentText(c.done, c.total), QString::fromLatin1(c.text))
            << c.done << "/" << c.total;
}

// A transfer reports every kilobyte: the page's text and bar change only when
// the whole percent does, and a new transfer starts showing again from 0.
TEST(UploadProjectProgress, OnlyAChangedWholePercentReachesTheProgress)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    progress.beginStage(2048);
    int shown = -1;
    int handed = 0;
    for (qint64 done = 0; done <= 2048; ++done)
        handed += UploadProjectProgressPage::reportProgress(progress, done, 2048, shown) ? 1 : 0;
    EXPECT_EQ(handed, 101);
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(progress.getDetailText(), QStringLiteral("100% complete"));
    EXPECT_FALSE(UploadProjectProgressPage::reportProgress(progress, 4000, 2048, shown)) << "past the total";
    shown = -1;
    EXPECT_TRUE(UploadProjectProgressPage::reportProgress(progress, 0, 0, shown));
    EXPECT_EQ(progress.getDetailText(), QStringLiteral("0% complete"));
}

} // namespace UploadProjectInProgramTestFile
