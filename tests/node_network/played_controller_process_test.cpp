// The played controller of walks (tests/tools/fake_controller) started as a
// process of its own and met by the desktop's own node table on 127.0.0.1:
// discovery finds it under its serial number and connects to the session
// port its record names; a wrong password is refused and the right one logs
// in as Admin; its status answer carries its project name and its account; a
// project uploaded to it, headed or a bare container, comes back whole from
// a download, and its status then names that project as running; its clock
// follows SET_CLOCK; a saved project file given at its start is the one it
// runs, and a file without an identity is refused; live output and its end are reported; its invented
// DALI ballasts answer on the bus, the DALI output it is sent is printed, and
// RDM discovery reports its two invented devices and the end; frames and
// datagrams that are no protocol leave it answering; a termination request
// ends it cleanly.

#include "controller_messages/controller_settings.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/net_message.h"
#include "controller_messages/rdm_messages.h"
#include "controller_messages/transfer_messages.h"
#include "dali/dali_frame.h"
#include "model/output/rdm_device_info.h"
#include "model/output/universe.h"
#include "model/output/universe_key.h"
#include "node_network/fake_controller.h"
#include "node_network/frame_reader.h"
#include "node_network/loopback_host_interface.h"
#include "node_network/node_controller.h"
#include "node_network/node_editor.h"
#include "node_network/node_entry.h"
#include "node_network/patient_answer_timeouts.h"
#include "node_network/started_played_controller.h"
#include "pellin_core/io/file_archive.h"
#include "project_file/project_file_header.h"
#include "project_file/tarnel_base_project.h"
#include "support/built_path.h"
#include "support/temp_dir.h"
#include "tools/fake_controller/played_options.h"

#include <QBuffer>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTime>
#include <QUdpSocket>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace PlayedControllerProcessTestFile {

constexpr int StartTimeoutMs = StartedPlayedController::StartTimeoutMs;
constexpr int AnswerTimeoutMs = TestSupport::PeerAnswerTimeoutMs;
const QString Serial = QStringLiteral("WALK-7");
const QString ProjectName = QStringLiteral("Lobby");
const QString User = QStringLiteral("operator");
const QString Password = QStringLiteral("s3cret-pass");
constexpr std::uint32_t AllGroups = 0x7;
constexpr std::uint8_t ProjectUploadKind = 1; // travels as TransferKind::Project

std::uint16_t freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

std::shared_ptr<QBuffer> readableBuffer(const QByteArray& bytes)
{
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

QByteArray payload(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 13 + 5);
    return bytes;
}

// A project file as the Remote Site stores it: the header, then the content.
QByteArray headedProject(const QUuid& uuid)
{
    QByteArray file;
    QBuffer device(&file);
    device.open(QIODevice::WriteOnly);
    ProjectFileHeader header;
    header.projectUuid = uuid;
    header.write(&device);
    device.close();
    return file + payload(5000);
}

// The bare container a network upload sends: the database folder with its
// marker first, then a database file.
QByteArray bareContainer(const QUuid& uuid, const TestSupport::TempDir& folder)
{
    const QString marker = folder.file(QStringLiteral("marker"));
    const QString data = folder.file(QStringLiteral("data"));
    {
        QFile file(marker);
        file.open(QIODevice::WriteOnly);
        QDataStream out(&file);
        out << QByteArray("header") << uuid << quint32(0);
        QFile other(data);
        other.open(QIODevice::WriteOnly);
        other.write(payload(3000));
    }
    QByteArray container;
    QBuffer device(&container);
    device.open(QIODevice::WriteOnly);
    FileArchive archive;
    const QString database = QLatin1String(ProjectMembers::Database) + QLatin1Char('/');
    archive.open(FileArchive::Write, device, FileArchive::TarGz);
    archive.addFile(marker, database + QLatin1String(ProjectMembers::Marker));
    archive.addFile(data, database + QStringLiteral("objects.tarn"));
    archive.close();
    return container;
}

class PlayedControllerProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                                 QStringList{playedArgument(PlayedOption::Serial), Serial, playedArgument(PlayedOption::Name), ProjectName,
                                             playedArgument(PlayedOption::User), User, playedArgument(PlayedOption::Password), Password,
                                             playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0")}
                                     + extraArguments()))
            << played.error.toStdString();

        context.interfaces = TestSupport::loopbackOnly;
        context.answerTimeouts = TestSupport::patientAnswerTimeouts();
        context.endpoints.recordGroup = QHostAddress::LocalHost;
        context.endpoints.messageGroup = QHostAddress::LocalHost;
        context.endpoints.devicePort = discoveryPort;
        const std::uint16_t first = freeUdpPort();
        context.endpoints.firstMessagePort = first;
        context.endpoints.lastMessagePort = static_cast<std::uint16_t>(first + 8);
    }

    // What a test's controller is started with beyond the common options.
    virtual QStringList extraArguments() const { return {}; }

    bool saw(const QByteArray& line) const { return played.saw(line); }

    int logIn(NodeController& nodes, const QString& password)
    {
        int result = -1;
        QObject receiver;
        nodes.loginAsync(key, User, password, &receiver, [&result](int answer) { result = answer; });
        EXPECT_TRUE(waitUntil([&result] { return result != -1; }, AnswerTimeoutMs));
        return result;
    }

    // Discovery finds the controller and its session comes up.
    void findAndLogIn(NodeController& nodes)
    {
        nodes.start();
        ASSERT_TRUE(waitUntil([&] { return nodes.isConnected(key); }, AnswerTimeoutMs)) << output.toStdString();
        ASSERT_EQ(logIn(nodes, Password), NodeController::LoginOk);
    }

    StartedPlayedController played;
    QProcess& process = played.process;
    QByteArray& output = played.output;
    const std::uint16_t& discoveryPort = played.discoveryPort;
    const std::uint16_t& sessionPort = played.sessionPort;
    NodeControllerContext context;
    const NodeKey key{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), Serial};
};

TEST_F(PlayedControllerProcess, IsDiscoveredLogsInAnswersItsStatusAndEndsOnRequest)
{
    NodeController nodes(context);
    QSignalSpy found(&nodes, &NodeController::nodeFound);
    nodes.start();
    ASSERT_TRUE(waitUntil([&] { return nodes.isConnected(key); }, AnswerTimeoutMs)) << output.toStdString();
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.at(0).at(0).value<NodeKey>(), key);
    const NodeInfo info = nodes.nodeInfo(key);
    EXPECT_EQ(info.port, sessionPort);
    EXPECT_EQ(info.discoveredAddress.ip(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(info.flags & (FirmwareMismatch | OutsideSubnet), 0u);
    EXPECT_FALSE(nodes.isAuthenticated(key)); // its account has a password

    EXPECT_EQ(logIn(nodes, QStringLiteral("not-the-password")), NodeController::LoginFailed);
    EXPECT_FALSE(nodes.isAuthenticated(key));
    EXPECT_EQ(logIn(nodes, Password), NodeController::LoginOk);
    EXPECT_TRUE(nodes.isAuthenticated(key));

    // The status asked for when the session came up.
    ASSERT_TRUE(waitUntil([&] { return nodes.nodeInfo(key).status.projectText == ProjectName; }, AnswerTimeoutMs));
    const ControllerStatus status = nodes.nodeInfo(key).status;
    EXPECT_EQ(status.users, (std::map<QString, std::uint32_t>{{User, AllGroups}}));
    // Its clock is this computer's.
    const auto now = static_cast<long long>(QDateTime::currentSecsSinceEpoch());
    EXPECT_LE(std::llabs(static_cast<long long>(status.clockSeconds) - now), 3600);
    EXPECT_TRUE(status.projectUuid.isNull());
    // Room for one universe, as a controller of its model has: without it the
    // desktop refuses to assign it.
    EXPECT_EQ(nodes.nodeInfo(key).patchCapacity, 512);

    ASSERT_TRUE(waitUntil([&] { return saw("logged in as " + User.toUtf8()); }, AnswerTimeoutMs));
    EXPECT_TRUE(saw("login refused for " + User.toUtf8())) << output.toStdString();
    nodes.stop();
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(StartTimeoutMs));
    output += process.readAllStandardOutput();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(saw("stopped")) << output.toStdString();
}

TEST_F(PlayedControllerProcess, AnUploadedProjectComesBackWholeAndIsTheOneItRuns)
{
    NodeController nodes(context);
    findAndLogIn(nodes);
    ASSERT_FALSE(HasFatalFailure());
    TestSupport::TempDir folder;
    const QUuid headedUuid = QUuid::createUuid();
    const QUuid bareUuid = QUuid::createUuid();
    const std::pair<const char*, std::pair<QByteArray, QUuid>> cases[] = {
        {"headed", {headedProject(headedUuid), headedUuid}},
        {"bare container", {bareContainer(bareUuid, folder), bareUuid}},
    };
    for (const auto& entry : cases) {
        // Named copies, not structured bindings: the waits' lambdas capture them.
        const char* const name = entry.first;
        const std::pair<QByteArray, QUuid>& file = entry.second;
        SCOPED_TRACE(name);
        QSignalSpy uploaded(&nodes, &NodeController::nodeUploadResult);
        ASSERT_TRUE(nodes.uploadProject(key, readableBuffer(file.first), ProjectUploadKind));
        ASSERT_TRUE(waitUntil([&] { return uploaded.count() == 1; }, AnswerTimeoutMs));
        EXPECT_EQ(uploaded.at(0).at(1).toInt(), int(NodeEntry::TransferSucceeded));
        ASSERT_TRUE(waitUntil([&] { return nodes.nodeInfo(key).status.projectUuid == file.second; }, AnswerTimeoutMs))
            << output.toStdString();
        EXPECT_TRUE(nodes.nodeInfo(key).statusWord & NodeInfo::ProjectRunningBit);
        // Its output comes by a pipe of its own, apart from the status: the
        // upload's last line is waited for.
        const qsizetype uploads = &entry - cases + 1;
        ASSERT_TRUE(waitUntil([&] { return played.uploadsRead() == uploads; }, AnswerTimeoutMs))
            << output.toStdString();
        EXPECT_TRUE(saw("upload received: " + QByteArray::number(file.first.size()) + " bytes"));

        auto target = std::make_shared<QBuffer>();
        target->open(QIODevice::ReadWrite);
        QSignalSpy downloaded(&nodes, &NodeController::nodeDownloadResult);
        ASSERT_TRUE(nodes.downloadProject(key, 0, target));
        ASSERT_TRUE(waitUntil([&] { return downloaded.count() == 1; }, AnswerTimeoutMs));
        EXPECT_EQ(downloaded.at(0).at(1).toInt(), int(NodeEntry::TransferSucceeded));
        EXPECT_EQ(target->data(), file.first);
    }
}

// A project file as the desktop saves it, given at the start: its header
// names another identity than the container the desktop would upload, and
// the container's is the one the desktop compares with its open project.
class PlayedControllerRunningAFile : public PlayedControllerProcess
{
protected:
    PlayedControllerRunningAFile()
    {
        QFile file(projectFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(headedProject(QUuid::createUuid()).left(HeaderBytes) + bareContainer(running, folder));
    }
    QStringList extraArguments() const override { return {playedArgument(PlayedOption::RunsProject), projectFile}; }

    // The header alone: headedProject's content follows it.
    static constexpr qsizetype HeaderBytes = ProjectFileHeader::CurrentLength;
    TestSupport::TempDir folder;
    const QString projectFile = folder.file(QStringLiteral("Lobby.kvproj"));
    const QUuid running = QUuid::createUuid();
};

TEST_F(PlayedControllerRunningAFile, RunsTheContainersProjectFromTheStartWithoutAnUpload)
{
    NodeController nodes(context);
    findAndLogIn(nodes);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return nodes.nodeInfo(key).status.projectUuid == running; }, AnswerTimeoutMs))
        << output.toStdString();
    EXPECT_TRUE(nodes.nodeInfo(key).statusWord & NodeInfo::ProjectRunningBit);
    EXPECT_TRUE(waitUntil([&] { return saw("runs project " + running.toString(QUuid::WithoutBraces).toUtf8()); },
                          AnswerTimeoutMs))
        << output.toStdString();
    EXPECT_FALSE(saw("upload received"));
}

// A controller running a project loses the session in the middle of the
// next upload, then restarts: it says, before and after the restart, that
// the upload did not complete and that it still runs the project it ran;
// its status names that project; and the next upload succeeds at once.
class PlayedControllerCutUpload : public PlayedControllerRunningAFile
{
protected:
    QStringList extraArguments() const override
    {
        return PlayedControllerRunningAFile::extraArguments()
               + QStringList{playedArgument(PlayedOption::DropAt), QStringLiteral("upload"), playedArgument(PlayedOption::KeepIn),
                             kept.path()};
    }
    TestSupport::TempDir kept;
};

TEST_F(PlayedControllerCutUpload, SaysTheUploadIsIncompleteAndKeepsItsProjectAcrossARestart)
{
    auto nodes = std::make_unique<NodeController>(context);
    findAndLogIn(*nodes);
    ASSERT_FALSE(HasFatalFailure());
    const QUuid next = QUuid::createUuid();
    const QByteArray file = bareContainer(next, folder);
    QSignalSpy uploaded(nodes.get(), &NodeController::nodeUploadResult);
    ASSERT_TRUE(nodes->uploadProject(key, readableBuffer(file), ProjectUploadKind));
    ASSERT_TRUE(waitUntil([&] { return uploaded.count() == 1; }, AnswerTimeoutMs));
    EXPECT_NE(uploaded.at(0).at(1).toInt(), int(NodeEntry::TransferSucceeded));
    const QByteArray incomplete = "upload incomplete: 0 of " + QByteArray::number(file.size())
                                  + " bytes received; still running project "
                                  + running.toString(QUuid::WithoutBraces).toUtf8();
    ASSERT_TRUE(waitUntil([&] { return output.contains(incomplete); }, AnswerTimeoutMs)) << output.toStdString();

    // The controller restarts on the same ports, with what it kept.
    nodes.reset();
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(StartTimeoutMs));
    StartedPlayedController restarted;
    ASSERT_TRUE(restarted.start(KIVORRA_FAKE_CONTROLLER,
                                QStringList{playedArgument(PlayedOption::Serial), Serial, playedArgument(PlayedOption::Name), ProjectName,
                                            playedArgument(PlayedOption::User), User, playedArgument(PlayedOption::Password), Password,
                                            playedArgument(PlayedOption::DiscoveryPort), QString::number(discoveryPort),
                                            playedArgument(PlayedOption::SessionPort), QString::number(sessionPort),
                                            playedArgument(PlayedOption::KeepIn), kept.path()}))
        << restarted.error.toStdString();
    ASSERT_TRUE(waitUntil([&] { return restarted.output.contains("kept from before the restart: last " + incomplete); },
                          AnswerTimeoutMs))
        << restarted.output.toStdString();
    nodes = std::make_unique<NodeController>(context);
    findAndLogIn(*nodes);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return nodes->nodeInfo(key).status.projectUuid == running; }, AnswerTimeoutMs))
        << restarted.output.toStdString();

    QSignalSpy again(nodes.get(), &NodeController::nodeUploadResult);
    ASSERT_TRUE(nodes->uploadProject(key, readableBuffer(file), ProjectUploadKind));
    ASSERT_TRUE(waitUntil([&] { return again.count() == 1; }, AnswerTimeoutMs));
    EXPECT_EQ(again.at(0).at(1).toInt(), int(NodeEntry::TransferSucceeded));
    EXPECT_TRUE(waitUntil([&] { return nodes->nodeInfo(key).status.projectUuid == next; }, AnswerTimeoutMs));
}

// A controller running a project stalls in the middle of the next upload
// and is ended there, by a kill (nothing runs after it) or by a termination
// request: started again, it says how far that upload came, as many bytes
// as it took before it stalled and never all of them, and that it still
// runs the project it ran; never the upload before as its last.
class PlayedControllerEndedMidUpload : public PlayedControllerRunningAFile
{
protected:
    QStringList extraArguments() const override
    {
        return PlayedControllerRunningAFile::extraArguments()
               + QStringList{playedArgument(PlayedOption::StallUploadAt), QString::number(StallAt), playedArgument(PlayedOption::KeepIn),
                             kept.path()};
    }
    static constexpr int StallAt = 4096;
    static constexpr int UploadBytes = 60000;
    TestSupport::TempDir kept;
};

TEST_F(PlayedControllerEndedMidUpload, ItsRecordOfTheLastUploadIsTrueAfterAKillAndAfterATermination)
{
    struct Case
    {
        const char* name;
        bool kill;
    };
    const Case cases[] = {{"kill -9", true}, {"SIGTERM", false}};
    // Each case starts its own controller on the fixture's ports.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(StartTimeoutMs));
    const QByteArray stillRunning =
        "bytes received; still running project " + running.toString(QUuid::WithoutBraces).toUtf8();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedPlayedController controller;
        ASSERT_TRUE(controller.start(KIVORRA_FAKE_CONTROLLER,
                                     QStringList{playedArgument(PlayedOption::Serial), Serial, playedArgument(PlayedOption::User), User,
                                                 playedArgument(PlayedOption::Password), Password,
                                                 playedArgument(PlayedOption::DiscoveryPort), QString::number(discoveryPort),
                                                 playedArgument(PlayedOption::SessionPort), QString::number(sessionPort)}
                                         + extraArguments()))
            << controller.error.toStdString();
        auto nodes = std::make_unique<NodeController>(context);
        findAndLogIn(*nodes);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(nodes->uploadProject(key, readableBuffer(payload(UploadBytes)), ProjectUploadKind));
        const QByteArray stalled = "upload stalled at ";
        ASSERT_TRUE(waitUntil([&] { return controller.output.contains(stalled); }, AnswerTimeoutMs))
            << controller.output.toStdString();
        const qsizetype at = controller.output.indexOf(stalled) + stalled.size();
        const QByteArray taken = controller.output.mid(at, controller.output.indexOf(' ', at) - at);
        ASSERT_GE(taken.toInt(), StallAt);
        ASSERT_LT(taken.toInt(), UploadBytes);
        const QByteArray incomplete =
            "last upload incomplete: " + taken + " of " + QByteArray::number(UploadBytes) + " " + stillRunning;
        if (c.kill) {
            controller.process.kill();
        } else {
            controller.process.terminate();
        }
        ASSERT_TRUE(controller.process.waitForFinished(StartTimeoutMs));
        controller.output += controller.process.readAllStandardOutput();
        if (!c.kill) {
            // It says so as it stops, with the bytes it took, not those sent after.
            EXPECT_TRUE(controller.output.contains(incomplete.mid(5))) << controller.output.toStdString();
            EXPECT_FALSE(
                controller.output.contains(QByteArray::number(UploadBytes) + " of " + QByteArray::number(UploadBytes)))
                << controller.output.toStdString();
        }
        nodes.reset();

        StartedPlayedController restarted;
        ASSERT_TRUE(
            restarted.start(KIVORRA_FAKE_CONTROLLER,
                            QStringList{playedArgument(PlayedOption::Serial), Serial, playedArgument(PlayedOption::User), User,
                                        playedArgument(PlayedOption::Password), Password, playedArgument(PlayedOption::DiscoveryPort),
                                        QString::number(discoveryPort), playedArgument(PlayedOption::SessionPort),
                                        QString::number(sessionPort), playedArgument(PlayedOption::KeepIn), kept.path()}))
            << restarted.error.toStdString();
        ASSERT_TRUE(
            waitUntil([&] { return restarted.output.contains("kept from before the restart: "); }, AnswerTimeoutMs))
            << restarted.output.toStdString();
        const QByteArray said = restarted.output.mid(restarted.output.indexOf("kept from before the restart: "));
        EXPECT_TRUE(said.startsWith("kept from before the restart: " + incomplete)) << said.toStdString();
        EXPECT_FALSE(said.contains("upload complete")) << said.toStdString();
        restarted.process.terminate();
        ASSERT_TRUE(restarted.process.waitForFinished(StartTimeoutMs));
    }
}

// A controller keeping its log in its storage, killed and started again:
// followed after the restart, it sends the lines it logged before the kill,
// each once, before those of this run.
class PlayedControllerKeepingItsLog : public PlayedControllerProcess
{
protected:
    QStringList extraArguments() const override { return {playedArgument(PlayedOption::KeepIn), kept.path()}; }
    TestSupport::TempDir kept;
};

TEST_F(PlayedControllerKeepingItsLog, ItsLogIsSentWholeAfterAKillAndARestart)
{
    played.process.write("log written before the kill\n");
    ASSERT_TRUE(waitUntil([&] { return saw("logged: written before the kill"); }, AnswerTimeoutMs))
        << output.toStdString();
    process.kill();
    ASSERT_TRUE(process.waitForFinished(StartTimeoutMs));

    StartedPlayedController restarted;
    ASSERT_TRUE(restarted.start(KIVORRA_FAKE_CONTROLLER,
                                QStringList{playedArgument(PlayedOption::Serial), Serial, playedArgument(PlayedOption::User), User,
                                            playedArgument(PlayedOption::Password), Password, playedArgument(PlayedOption::DiscoveryPort),
                                            QString::number(discoveryPort), playedArgument(PlayedOption::SessionPort),
                                            QString::number(sessionPort)}
                                    + extraArguments()))
        << restarted.error.toStdString();
    NodeController nodes(context);
    QByteArray log;
    QObject::connect(&nodes, &NodeController::nodeLogMessage, &nodes,
                     [&log](const NodeKey&, const QByteArray& bytes) { log += bytes; });
    findAndLogIn(nodes);
    ASSERT_FALSE(HasFatalFailure());
    nodes.followLog(key, true);
    ASSERT_TRUE(waitUntil([&] { return log.contains("log followed"); }, AnswerTimeoutMs))
        << log.toStdString() << restarted.output.toStdString();
    EXPECT_EQ(log.count("written before the kill"), 1) << log.toStdString();
    EXPECT_LT(log.indexOf("written before the kill"), log.indexOf("logged in as"));
}

TEST(PlayedControllerStart, AProjectFileWithoutAnIdentityIsRefusedInWords)
{
    TestSupport::TempDir folder;
    const QString notAProject = folder.file(QStringLiteral("notes.kvproj"));
    {
        QFile file(notAProject);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(payload(4000));
    }
    for (const QString& path : {notAProject, folder.file(QStringLiteral("missing.kvproj"))}) {
        SCOPED_TRACE(path.toStdString());
        QProcess process;
        process.start(
            TestSupport::builtPath(KIVORRA_FAKE_CONTROLLER),
            {playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0"), playedArgument(PlayedOption::RunsProject), path});
        ASSERT_TRUE(process.waitForFinished(StartTimeoutMs));
        EXPECT_EQ(process.exitCode(), 1);
        const QByteArray said = process.readAllStandardError();
        EXPECT_TRUE(said.contains("project file")) << said.toStdString();
    }
}

// Its options are described once, in its table: --help prints every row,
// and a value it cannot take is refused in words before it starts.
TEST(PlayedControllerStart, ItsHelpNamesEveryOptionOfItsTableAndABadValueIsRefusedInWords)
{
    QProcess help;
    help.start(TestSupport::builtPath(KIVORRA_FAKE_CONTROLLER), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(StartTimeoutMs));
    const QString printed = QString::fromLocal8Bit(help.readAllStandardOutput());
    for (const PlayedOptionRow& row : playedOptionTable())
        EXPECT_TRUE(printed.contains(QStringLiteral("--") + QLatin1String(row.name))) << row.name;
    const struct
    {
        QStringList arguments;
        const char* said;
    } refused[] = {
        {{playedArgument(PlayedOption::DaliSharedAddress), QStringLiteral("0")}, "1 to 4"},
        {{playedArgument(PlayedOption::DaliSharedAddress), QStringLiteral("5")}, "1 to 4"},
        {{playedArgument(PlayedOption::DaliCutShort), QStringLiteral("0")}, "1 to 64"},
        {{playedArgument(PlayedOption::DaliBus), QStringLiteral("port5:1")}, "the bus own or port1 to port4"},
        {{playedArgument(PlayedOption::DaliBus), QStringLiteral("2:1")}, "the bus own or port1 to port4"},
    };
    for (const auto& [arguments, said] : refused) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QProcess process;
        process.start(TestSupport::builtPath(KIVORRA_FAKE_CONTROLLER),
                      QStringList{playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0")} + arguments);
        ASSERT_TRUE(process.waitForFinished(StartTimeoutMs));
        EXPECT_EQ(process.exitCode(), 2);
        const QByteArray error = process.readAllStandardError();
        EXPECT_TRUE(error.contains(said)) << error.toStdString();
    }
}

// Every numeric option is read through its row: a value just outside its
// range, or no number at all, is refused naming the range, and the ends are
// taken.
TEST(PlayedControllerStart, EachNumericOptionTakesItsRangeAndRefusesItsNeighboursInWords)
{
    int numeric = 0;
    for (const PlayedOptionRow& row : playedOptionTable()) {
        if (!row.range.counts)
            continue;
        ++numeric;
        const QString range = QStringLiteral("--%1 takes %2 from %3 to %4")
                                  .arg(QLatin1String(row.name), QLatin1String(row.range.counts))
                                  .arg(row.range.low)
                                  .arg(row.range.high);
        for (const QString& value : {QString::number(row.range.low - 1), QString::number(row.range.high + 1),
                                     QStringLiteral("x")}) {
            SCOPED_TRACE(std::string(row.name) + " " + value.toStdString());
            QProcess process;
            QStringList arguments{playedArgument(row.option), value};
            if (row.option != PlayedOption::DiscoveryPort)
                arguments << playedArgument(PlayedOption::DiscoveryPort) << QStringLiteral("0");
            process.start(TestSupport::builtPath(KIVORRA_FAKE_CONTROLLER), arguments);
            ASSERT_TRUE(process.waitForFinished(StartTimeoutMs));
            EXPECT_EQ(process.exitCode(), 2);
            EXPECT_TRUE(process.readAllStandardError().contains(range.toLocal8Bit())) << range.toStdString();
        }
    }
    EXPECT_GE(numeric, 10);
}

// A message it has no answer for is named, not dropped without a word.
TEST_F(PlayedControllerProcess, AMessageItDoesNotAnswerIsNamedByItsType)
{
    QTcpSocket session;
    session.connectToHost(QHostAddress::LocalHost, sessionPort);
    ASSERT_TRUE(waitUntil([&] { return session.state() == QAbstractSocket::ConnectedState; }, AnswerTimeoutMs));
    NetMessage unknown;
    NetMessageWriter writer(unknown, MessageType::Type13);
    writer.u32(1);
    writer.finish();
    session.write(unknown.toByteArray());
    EXPECT_TRUE(waitUntil([&] { return saw("message of type 13 not answered"); }, AnswerTimeoutMs))
        << output.toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
}

TEST_F(PlayedControllerProcess, ItsClockFollowsTheClockSetOnIt)
{
    NodeController nodes(context);
    findAndLogIn(nodes);
    ASSERT_FALSE(HasFatalFailure());
    QDateTime shown;
    QObject::connect(&nodes, &NodeController::nodeClockChanged, &nodes,
                     [&shown](const NodeKey&, const QDateTime& clock) { shown = clock; });
    const QDateTime wall(QDate(2031, 3, 5), QTime(14, 7, 9));
    std::optional<bool> taken;
    nodes.setClockAsync(key, wall, &nodes, [&taken](bool result) { taken = result; });
    ASSERT_TRUE(waitUntil([&] { return taken.has_value(); }, AnswerTimeoutMs));
    ASSERT_TRUE(*taken);
    ASSERT_TRUE(waitUntil([&] { return shown.isValid() && shown.date() == wall.date(); }, AnswerTimeoutMs));
    // Read back a moment later: seconds, not hours, apart.
    EXPECT_LE(std::llabs(wall.secsTo(shown)), 60) << shown.toString().toStdString();
    EXPECT_TRUE(waitUntil([&] { return saw("clock set to 2031-03-05 14:07:09"); }, AnswerTimeoutMs))
        << output.toStdString();
}

// What it is sent it keeps and reports back in its status: the desktop's
// editor reads the time server, its interval, the watchdog and the log level
// it committed, not the controller's defaults again.
TEST_F(PlayedControllerProcess, ItKeepsTheSettingsItIsSentAndReportsThemBack)
{
    NodeController nodes(context);
    findAndLogIn(nodes);
    ASSERT_FALSE(HasFatalFailure());
    NodeEditor editor(nodes);
    editor.setNodeKey(key);
    ASSERT_TRUE(waitUntil([&] { return editor.isDirectlyConnected(); }, AnswerTimeoutMs));
    EXPECT_FALSE(editor.networkSettings().flags & ControllerSettings::TimeServer);
    editor.beginSettingsEdit();
    ControllerSettings& edit = editor.editedSettings();
    edit.flags = (edit.flags & ~ControllerSettings::Unedited) | ControllerSettings::TimeServer
                 | ControllerSettings::HardwareWatchdog;
    edit.sntpServer = 0x0A000005; // 10.0.0.5
    edit.sntpInterval = 900;
    edit.logLevel = 4;
    std::optional<int> result;
    QObject receiver;
    editor.applySettingsWithResult(&receiver, [&result](int answer) { result = answer; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, AnswerTimeoutMs));
    ASSERT_EQ(*result, 0);
    ASSERT_TRUE(waitUntil(
        [&] {
            return saw("settings kept: dhcp off, address 127.0.0.1/255.0.0.0 gateway 0.0.0.0 (it stays on its own "
                       "address), sntp on server 10.0.0.5 every 900 s, watchdog on, log level 4");
        },
        AnswerTimeoutMs))
        << output.toStdString();
    // Another reader of the node table, which only the controller's status
    // fills, sees them too.
    NodeEditor reader(nodes);
    reader.setNodeKey(key);
    ASSERT_TRUE(waitUntil([&] { return nodes.nodeInfo(key).sntpServer == 0x0A000005u; }, AnswerTimeoutMs));
    const ControllerSettings read = reader.networkSettings();
    EXPECT_TRUE(read.flags & ControllerSettings::TimeServer);
    EXPECT_TRUE(read.flags & ControllerSettings::HardwareWatchdog);
    EXPECT_EQ(read.sntpServer, 0x0A000005u);
    EXPECT_EQ(read.sntpInterval, 900u);
    EXPECT_EQ(read.logLevel, 4);
}

TEST_F(PlayedControllerProcess, LiveOutputAndItsEndAreReported)
{
    QTcpSocket session;
    session.connectToHost(QHostAddress::LocalHost, sessionPort);
    ASSERT_TRUE(waitUntil([&] { return session.state() == QAbstractSocket::ConnectedState; }, AnswerTimeoutMs));
    const QUuid project = QUuid::createUuid();
    // A record of DMX port 0 holding every channel (a record of no kind of
    // output is refused).
    std::uint8_t record[LiveOutputRecordSize] = {};
    record[1] = std::uint8_t(OutputProtocol::Dmx);
    std::fill(record + 2, record + 66, std::uint8_t(0xFF));
    NetMessage live;
    buildLiveOutput(live, project, record);
    session.write(live.toByteArray());
    ASSERT_TRUE(waitUntil([&] { return saw("live output on"); }, AnswerTimeoutMs)) << output.toStdString();
    NetMessage end;
    buildLiveOutputEnd(end, project);
    session.write(end.toByteArray());
    // The program's end, told apart from the controller's own time-out.
    ASSERT_TRUE(waitUntil([&] { return saw("live output off: ended by the program"); }, AnswerTimeoutMs))
        << output.toStdString();
}

// Started with --wire-port: its live output reaches a socket of this test as
// the packets of the outputs' protocols.
class PlayedControllerOnTheWire : public PlayedControllerProcess
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wire.bind(QHostAddress::LocalHost, 0));
        PlayedControllerProcess::SetUp();
    }
    QStringList extraArguments() const override
    {
        return {playedArgument(PlayedOption::WirePort), QString::number(wire.localPort())};
    }
    // A live-output record of a kind (big-endian at 0), its header bytes from
    // 66 and its first channel's value at the kind's values offset.
    static std::array<std::uint8_t, LiveOutputRecordSize>
    record(std::uint16_t kind, const std::vector<std::uint8_t>& header, int valuesOffset, std::uint8_t first)
    {
        std::array<std::uint8_t, LiveOutputRecordSize> bytes{};
        bytes[0] = std::uint8_t(kind >> 8);
        bytes[1] = std::uint8_t(kind);
        std::fill(bytes.begin() + 2, bytes.begin() + 66, 0xFF); // every channel live
        std::copy(header.begin(), header.end(), bytes.begin() + 66);
        bytes[std::size_t(valuesOffset)] = first;
        return bytes;
    }
    QUdpSocket wire;
};

// The universe numbers mean on the wire what the program shows: the record
// carries an sACN universe less one (field 6 for "sACN 7"), which travels as
// universe 7 in the E1.31 packet; an Art-Net port address travels as it is
// (1 for "Universe 1"); a KiNET port goes to the supply's address the
// record names, here 127.0.0.1. Each channel value goes with it.
TEST_F(PlayedControllerOnTheWire, PutsEachUniverseOnTheWireUnderTheNumberTheProgramShows)
{
    QTcpSocket session;
    session.connectToHost(QHostAddress::LocalHost, sessionPort);
    ASSERT_TRUE(waitUntil([&] { return session.state() == QAbstractSocket::ConnectedState; }, AnswerTimeoutMs));
    const QUuid project = QUuid::createUuid();
    const auto sacn = record(16, {0, 6}, 68, 200);
    const auto artNet = record(4, {0, 1}, 68, 50);
    // Version 1, not chromasic, port 0 of supply 3 at 127.0.0.1.
    const auto kinet = record(8, {1, 0, 0, 0, 3, 127, 0, 0, 1}, 75, 255);
    for (const auto* bytes : {&sacn, &artNet, &kinet}) {
        std::uint8_t plain[LiveOutputRecordSize];
        std::copy(bytes->begin(), bytes->end(), plain);
        NetMessage live;
        buildLiveOutput(live, project, plain);
        session.write(live.toByteArray());
    }
    std::map<QByteArray, QByteArray> packets; // by their first four bytes
    ASSERT_TRUE(waitUntil(
        [&] {
            while (wire.hasPendingDatagrams()) {
                QByteArray datagram(int(wire.pendingDatagramSize()), '\0');
                wire.readDatagram(datagram.data(), datagram.size());
                packets[datagram.left(4)] = datagram;
            }
            return packets.size() == 3;
        },
        AnswerTimeoutMs))
        << output.toStdString();
    const auto at = [](const QByteArray& packet, int offset) { return std::uint8_t(packet.at(offset)); };
    const QByteArray e131 = packets[QByteArray("\x00\x10\x00\x00", 4)];
    ASSERT_EQ(e131.size(), 638);
    EXPECT_EQ(e131.mid(4, 9), QByteArray("ASC-E1.17"));
    EXPECT_EQ((at(e131, 113) << 8) | at(e131, 114), 7); // the framing layer's universe
    EXPECT_EQ(at(e131, 125), 0); // the DMX start code
    EXPECT_EQ(at(e131, 126), 200);
    const QByteArray artDmx = packets[QByteArray("Art-")];
    ASSERT_EQ(artDmx.size(), 18 + 512);
    EXPECT_EQ(at(artDmx, 8) | (at(artDmx, 9) << 8), 0x5000);
    EXPECT_EQ(at(artDmx, 14) | (at(artDmx, 15) << 8), 1); // SubUni and Net: port address 1
    EXPECT_EQ(at(artDmx, 18), 50);
    const QByteArray dmxOut = packets[QByteArray("\x04\x01\xDC\x4A", 4)];
    ASSERT_EQ(dmxOut.size(), 21 + 512);
    EXPECT_EQ(at(dmxOut, 12), 1); // port 1, counted from 1 on the wire
    EXPECT_EQ(at(dmxOut, 21), 255);
    for (const char* line : {"on the wire: sACN universe 7", "on the wire: Art-Net port address 1",
                             "on the wire: KiNET port 1 of 127.0.0.1"})
        EXPECT_TRUE(waitUntil([&] { return saw(line); }, AnswerTimeoutMs)) << line << "\n" << output.toStdString();
}

// Started with --tell-levels: each change of a universe's levels is told,
// a record that repeats them is not, so that a walk reads what reached it.
class PlayedControllerTellingLevels : public PlayedControllerProcess
{
protected:
    QStringList extraArguments() const override { return {playedArgument(PlayedOption::TellLevels)}; }
};

TEST_F(PlayedControllerTellingLevels, TellsEachChangeOfAUniversesLevels)
{
    QTcpSocket session;
    session.connectToHost(QHostAddress::LocalHost, sessionPort);
    ASSERT_TRUE(waitUntil([&] { return session.state() == QAbstractSocket::ConnectedState; }, AnswerTimeoutMs));
    const QUuid project = QUuid::createUuid();
    const auto send = [&](std::uint16_t kind, std::uint8_t universe, const std::vector<std::uint8_t>& levels) {
        std::uint8_t bytes[LiveOutputRecordSize] = {};
        bytes[0] = std::uint8_t(kind >> 8);
        bytes[1] = std::uint8_t(kind);
        std::fill(bytes + 2, bytes + 66, 0xFF);
        bytes[67] = universe;
        std::copy(levels.begin(), levels.end(), bytes + 68);
        NetMessage live;
        buildLiveOutput(live, project, bytes);
        session.write(live.toByteArray());
    };
    send(1, 0, {200, 0, 50});
    send(1, 0, {200, 0, 50});
    send(16, 6, {9});
    send(1, 0, {200, 0, 60});
    ASSERT_TRUE(waitUntil([&] { return saw("levels of kind 1 universe 0: 200 0 60"); }, AnswerTimeoutMs))
        << output.toStdString();
    EXPECT_EQ(output.count(QByteArray("levels of kind 1 universe 0: 200 0 50\n")), 1) << output.toStdString();
    EXPECT_TRUE(saw("levels of kind 16 universe 6: 9")) << output.toStdString();
}

// Started with --tell-record-gaps and a project of its own, whose records its
// overrides hold: a universe is told as a record first holds it and as one
// releases it, named by its kind and the header in front of its values
// whatever levels the records carry.
class PlayedControllerTellingRecordGaps : public PlayedControllerRunningAFile
{
protected:
    QStringList extraArguments() const override
    {
        return PlayedControllerRunningAFile::extraArguments()
               << playedArgument(PlayedOption::TellRecordGaps) << QStringLiteral("600000");
    }
};

TEST_F(PlayedControllerTellingRecordGaps, TellsEachUniverseByItsHeaderWhateverItsLevels)
{
    ASSERT_TRUE(waitUntil([&] { return saw("runs project " + running.toString(QUuid::WithoutBraces).toUtf8()); },
                          AnswerTimeoutMs))
        << output.toStdString();
    QTcpSocket session;
    session.connectToHost(QHostAddress::LocalHost, sessionPort);
    ASSERT_TRUE(waitUntil([&] { return session.state() == QAbstractSocket::ConnectedState; }, AnswerTimeoutMs));
    const auto send = [&](std::uint16_t kind, const std::vector<std::uint8_t>& header, std::uint8_t level, bool held) {
        std::uint8_t bytes[LiveOutputRecordSize] = {};
        bytes[0] = std::uint8_t(kind >> 8);
        bytes[1] = std::uint8_t(kind);
        std::fill(bytes + 2, bytes + 66, held ? 0xFF : 0);
        std::copy(header.begin(), header.end(), bytes + 66);
        std::fill(bytes + liveOutputValuesOffset(kind), bytes + LiveOutputRecordSize, level);
        NetMessage live;
        buildLiveOutput(live, running, bytes);
        session.write(live.toByteArray());
    };
    const auto told = [&](const char* line) { return output.count(QByteArray(line) + '\n'); };
    constexpr const char* NoneHeld = "live output holds no universe of the desktop";
    // A DMX port whose levels change, then its release with levels of its own.
    send(1, {0, 0}, 200, true);
    send(1, {0, 0}, 100, true);
    send(1, {0, 0}, 0, false);
    ASSERT_TRUE(
        waitUntil([&] { return told("live output record releases kind 1 universe 0") == 1 && told(NoneHeld) == 1; },
                  AnswerTimeoutMs))
        << output.toStdString();
    EXPECT_EQ(told("live output record holds kind 1 universe 0"), 1) << output.toStdString();
    // Two universes of one JDZ device, apart by the universe number after its
    // id: the first one's release leaves the second held.
    send(128, {0, 9, 0, 0, 1}, 50, true);
    send(128, {0, 9, 0, 1, 1}, 60, true);
    send(128, {0, 9, 0, 0, 1}, 0, false);
    send(128, {0, 9, 0, 1, 1}, 0, false);
    ASSERT_TRUE(
        waitUntil([&] { return told("live output record releases kind 128 universe 9") == 2 && told(NoneHeld) == 2; },
                  AnswerTimeoutMs))
        << output.toStdString();
    EXPECT_EQ(told("live output record holds kind 128 universe 9"), 2) << output.toStdString();
    EXPECT_LT(output.lastIndexOf("live output record releases kind 128 universe 9"), output.lastIndexOf(NoneHeld))
        << output.toStdString();
}

TEST_F(PlayedControllerProcess, ItsBallastsAnswerAndItsRdmDevicesAreReported)
{
    NodeController nodes(context);
    findAndLogIn(nodes);
    ASSERT_FALSE(HasFatalFailure());
    // QUERY RANDOM ADDRESS (H) to the ballast at short address 1 (its
    // address byte 1 * 2 + 1): commissioned, it holds a random address of
    // its own; nothing answers at short address 9.
    std::optional<std::pair<std::uint8_t, bool>> answer;
    nodes.setDaliReceiveHandler([&answer](const NodeKey&, const Dali::Frame&, std::uint8_t value, bool answered, bool) {
        answer = std::make_pair(value, answered);
    });
    Dali::Frame query;
    query.bits = 0x03C2;
    query.answerExpected = true;
    ASSERT_TRUE(nodes.sendDaliFrame(key, DaliDeviceId{100, 0}, 0, query, 0));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, AnswerTimeoutMs));
    EXPECT_EQ(*answer, std::make_pair(std::uint8_t(0x11), true));
    answer.reset();
    query.bits = 0x13C2;
    ASSERT_TRUE(nodes.sendDaliFrame(key, DaliDeviceId{100, 0}, 0, query, 0));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, AnswerTimeoutMs));
    EXPECT_FALSE(answer->second);
    // A level from the output queue is printed as it reaches the bus.
    nodes.setDaliLevel(key, DaliDeviceId{100, 0}, 0, 0, 1, 2, 200, 0);
    ASSERT_TRUE(waitUntil([&] { return saw("DALI output to address 3: level 200"); }, AnswerTimeoutMs))
        << output.toStdString();

    std::vector<Rdm::DeviceInfo> reported;
    QObject::connect(
        &nodes, &NodeController::rdmDeviceFound, &nodes,
        [&](const NodeKey&, const Rdm::UniverseKey&, const Rdm::DeviceInfo& device) { reported.push_back(device); });
    ASSERT_TRUE(nodes.sendRdmDiscovery(key, Rdm::UniverseKey(Rdm::UniverseKey::DmxKind, 1), true));
    ASSERT_TRUE(waitUntil([&] { return !reported.empty() && isRdmDiscoveryEnd(reported.back()); }, AnswerTimeoutMs));
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_NE(reported[0].device, reported[1].device);
    EXPECT_GE(reported[1].startAddress, reported[0].startAddress + reported[0].footprint); // no overlap
}

// A level that waits for the bus (the one before it still within the bus's
// pacing) as live output ends, a discarded edit's level put back: it
// reaches the bus before the end, not dropped with it. DALI gear holds the
// last level it was sent.
TEST_F(PlayedControllerProcess, ADaliLevelWaitingForTheBusReachesItBeforeLiveOutputEnds)
{
    NodeController nodes(context);
    findAndLogIn(nodes);
    ASSERT_FALSE(HasFatalFailure());
    const qsizetype from = output.size();
    nodes.setDaliLevel(key, DaliDeviceId{100, 0}, 0, 0, 1, 2, 200, 0);
    // Sent at once: the next one waits for the bus's pacing after it.
    ASSERT_GT(nodes.daliLevelsBusyMs(key, DaliDeviceId{100, 0}, 0), 0);
    nodes.setDaliLevel(key, DaliDeviceId{100, 0}, 0, 0, 1, 2, 40, 0);
    nodes.endLiveOutput(QUuid::createUuid());
    ASSERT_TRUE(
        waitUntil([&] { return output.indexOf("DALI output to address 3: level 40", from) >= 0; }, AnswerTimeoutMs))
        << output.mid(from).toStdString();
    EXPECT_LT(output.indexOf("DALI output to address 3: level 200", from),
              output.indexOf("DALI output to address 3: level 40", from))
        << output.mid(from).toStdString();
}

// Started with --tell-dali-receipt-times: each DALI level it is sent ends
// with the time it received it on the monotonic clock, which this process
// reads alike, so that a benchmark can put it against a time of its own.
class PlayedControllerTellingDaliReceiptTimes : public PlayedControllerProcess
{
protected:
    QStringList extraArguments() const override { return {playedArgument(PlayedOption::TellDaliReceiptTimes)}; }
};

TEST_F(PlayedControllerTellingDaliReceiptTimes, EachDaliLevelEndsWithTheTimeItWasReceived)
{
    NodeController nodes(context);
    findAndLogIn(nodes);
    ASSERT_FALSE(HasFatalFailure());
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    const qint64 sent = now();
    nodes.setDaliLevel(key, DaliDeviceId{100, 0}, 0, 0, 1, 2, 200, 0);
    const QByteArray prefix = "DALI output to address 3: level 200 received at ";
    ASSERT_TRUE(waitUntil([&] { return output.contains(prefix) && output.indexOf('\n', output.indexOf(prefix)) > 0; },
                          AnswerTimeoutMs))
        << output.toStdString();
    const qint64 seen = now();
    const qsizetype at = output.indexOf(prefix) + prefix.size();
    const QByteArray rest = output.mid(at, output.indexOf('\n', at) - at);
    ASSERT_TRUE(rest.endsWith(" ns")) << rest.toStdString();
    bool ok = false;
    const qint64 received = rest.chopped(3).toLongLong(&ok);
    ASSERT_TRUE(ok) << rest.toStdString();
    EXPECT_GE(received, sent);
    EXPECT_LE(received, seen);
}

TEST_F(PlayedControllerProcess, NoiseAndAnOversizedTransferLeaveItAnswering)
{
    QUdpSocket datagrams;
    ASSERT_TRUE(datagrams.bind(QHostAddress::LocalHost, 0));
    for (const QByteArray& noise : {QByteArray(), QByteArray("\x01\x01\xff\xff", 4), QByteArray(1400, '\x01')})
        datagrams.writeDatagram(noise, QHostAddress::LocalHost, discoveryPort);

    QTcpSocket session;
    session.connectToHost(QHostAddress::LocalHost, sessionPort);
    ASSERT_TRUE(waitUntil([&] { return session.state() == QAbstractSocket::ConnectedState; }, AnswerTimeoutMs));
    // Bytes that are no frame, a frame announcing more than a frame may hold,
    // then a transfer announcing more than the controller holds.
    session.write(QByteArray(300, '\x93'));
    session.write(QByteArray::fromHex("93817f5d0000ffff00070000"));
    NetMessage first;
    buildTransferFirstChunk(first, std::uint8_t(TransferKind::Project), 1ull << 40, "x", 1);
    session.write(first.toByteArray());
    FrameState frames;
    TransferAck ack;
    bool refused = false;
    ASSERT_TRUE(waitUntil(
        [&] {
            while (const QByteArray* frame = readFrame(session, frames)) {
                if (readTransferAck(NetMessageView(*frame), ack))
                    refused = ack.outcome == TransferAck::Outcome::GeneralFailure;
            }
            return refused;
        },
        AnswerTimeoutMs));
    session.abort();

    // The desktop still finds it and gets its status.
    NodeController nodes(context);
    findAndLogIn(nodes);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] { return nodes.nodeInfo(key).status.projectText == ProjectName; }, AnswerTimeoutMs));
    EXPECT_EQ(process.state(), QProcess::Running);
}

} // namespace PlayedControllerProcessTestFile
