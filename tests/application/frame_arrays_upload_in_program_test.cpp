// "Upload project..." in the running application (offscreen) of a project
// whose timeline holds one preset of every family the library offers and an
// imported video clip, painted on the hall's row of a grid of pars, to the
// played controller of walks started as a process of its own and reached at
// its direct address on 127.0.0.1. The project was begun for a controller
// model that plays no rendered frames, and the played unit is made its
// controller only after the effects were rendered, as a user finds it by its
// address later. The unit tells every frame array it received by name: each
// frame array of the timeline arrives once, under the name of its own file
// for that controller. A package that cannot carry an element's frames says
// which element they belong to, on the finish page and in the log.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/frame_effects_project.h"
#include "application/modal_helper_run.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/add_direct_connect_address_command.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/upload_project/upload_project_finish_page.h"
#include "helpers/upload_project/upload_project_helper.h"
#include "helpers/upload_project/upload_project_start_page.h"
#include "model/output/controller.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "node_network/node_controller.h"
#include "node_network/started_played_controller.h"
#include "pellin_core/logging.h"
#include "pellin_widgets/shell_test_app.h"
#include "project_file/tarnel_base_project.h"
#include "property_models/controller_property_model.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "widgets/password_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <vector>

namespace FrameArraysUploadInProgramTestFile {

using Model = ControllerPropertyModel;
using Project = AppTest::FrameEffectsProject;

const QString Serial = QStringLiteral("K1234");
constexpr int AnswerTimeoutMs = 20000;
const QByteArray ReceivedLine = "frame array received: ";

struct LogLines
{
    std::mutex mutex;
    QStringList lines;
};

void collectLine(std::uint32_t, std::int64_t, const char* text, void* user)
{
    auto* log = static_cast<LogLines*>(user);
    const std::lock_guard<std::mutex> lock(log->mutex);
    log->lines << QString::fromUtf8(text);
}

class FrameArraysUploadInProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                                 {QStringLiteral("--serial"), Serial, QStringLiteral("--name"), QStringLiteral("Lobby"),
                                  QStringLiteral("--discovery-port"), QStringLiteral("0")}))
            << played.error.toStdString();
        // The library the program ships, as an installed program finds it.
        fixture.options.systemLibraryFolder.clear();
        engine = &fixture.make();
        engine->gui().createLayout();
        engine->gui().resize(1600, 900);
        engine->gui().show();
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs = &shell.script();
        AppTest::hookShellToEngine(shell, *engine);
        ASSERT_TRUE(shell.newProject());
        handlers.attach(engine, Archive::getCurrentDatabase());
        Logging::installLogCallback(collectLine, &log);

        // Begun for a controller that plays no rendered frames.
        setController(Controller::ModelHmz, QString());
        project = std::make_unique<Project>(*engine);
        project->placePars();
        if (HasFatalFailure())
            return;
        project->importClip();
        if (HasFatalFailure())
            return;
        effects = project->paint([](const TimelineEl&) { return true; });
        ASSERT_FALSE(effects.empty());
    }

    void TearDown() override
    {
        Logging::removeLogCallback(collectLine, &log);
        ShellTest::TestApp& shell = ShellTest::app();
        handlers.clear();
        dialogs->answers = {QMessageBox::Discard};
        shell.closeProject();
        shell.script();
    }

    void setController(std::uint8_t model, const QString& serial)
    {
        Archive::EditContext transaction(Archive::getCurrentDatabase());
        auto controller = Archive::editObject<Controller>(0);
        ASSERT_TRUE(controller);
        controller->setModelType(model);
        controller->setSerialNumber(0, serial);
        transaction.commit();
        engine->onArchiveEdit();
    }

    // The project's controller becomes the played unit, at the address the
    // find page takes.
    void assignAtItsAddress()
    {
        setController(Controller::ModelKvq, Serial);
        if (HasFatalFailure())
            return;
        AppTest::takeUpBuilderWork(*engine);
        const QString address = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
        ASSERT_TRUE(engine->undoFramework().push(new AddDirectConnectAddressCommand(address)));
        ASSERT_TRUE(waitUntil([&] { return engine->nodeController().isConnected(unit); }, AnswerTimeoutMs))
            << played.output.toStdString();
        // Its first status with its clock, as a user who opens Upload a
        // moment later has it: before it the clock reads 1970 and the helper
        // rightly asks about it first (a busy computer met that).
        ASSERT_TRUE(waitUntil([&] { return engine->nodeController().nodeInfo(unit).clockReceivedAt != 0; },
                              AnswerTimeoutMs))
            << played.output.toStdString();
    }

    // "Upload project..." through its pages as a user goes: Next, the login
    // typed in, Next; the finish page's heading and text when it shows.
    void upload(QString& heading, QString& text)
    {
        QAction* action = engine->controllerPropertyModel().action(Model::UploadProjectAction);
        ASSERT_TRUE(action->isEnabled());
        AppTest::runModalHelper<UploadProjectHelper>(*action, [&](UploadProjectHelper& helper) {
            ASSERT_TRUE(waitUntil(
                [&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.startPage()); },
                AnswerTimeoutMs))
                << "on " << (helper.getCurrentPage() ? helper.getCurrentPage()->metaObject()->className() : "no page");
            ASSERT_TRUE(helper.nextButton()->isEnabled());
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.loginPage()));
            QTest::keyClicks(helper.loginPage()->loginWidget()->usernameField(), QStringLiteral("admin"));
            QTest::keyClicks(helper.loginPage()->loginWidget()->passwordField()->lineEdit(),
                             QStringLiteral("secret"));
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil(
                [&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.finishPage()); },
                AnswerTimeoutMs))
                << played.output.toStdString();
            heading = helper.finishPage()->header()->titleLabel()->text();
            text = helper.finishPage()->header()->subtitleLabel()->text();
            QAbstractButton* close = helper.finishButton()->isVisible() ? helper.finishButton() : helper.cancelButton();
            QTest::mouseClick(close, Qt::LeftButton);
        });
    }

    // The element of the timeline whose frames the frame array holds.
    std::uint32_t elementOf(std::int32_t frameArrayId) const
    {
        const auto timeline = Archive::findCommittedObject<Timeline>(project->timelineId);
        std::uint32_t found = Project::NoId;
        timeline->forEachElement([&](std::uint32_t id) {
            if (timeline->getElementFrameArrayId(id) == static_cast<std::uint32_t>(frameArrayId))
                found = id;
        });
        return found;
    }

    // The names of the frame arrays' files for controller 0, by frame array.
    std::map<std::int32_t, QString> frameFiles() const
    {
        std::map<std::int32_t, QString> files;
        const auto timeline = Archive::findCommittedObject<Timeline>(project->timelineId);
        timeline->forEachElement([&](std::uint32_t id) {
            const std::uint32_t frameArrayId = timeline->getElementFrameArrayId(id);
            if (frameArrayId == Project::NoId)
                return;
            const auto frameArray = Archive::findCommittedObject<FrameArray>(frameArrayId);
            files[std::int32_t(frameArrayId)] =
                frameArray ? frameArray->getFrameUuid(0).toString(QUuid::WithBraces) : QString();
        });
        return files;
    }

    QStringList receivedFrameArrays() const
    {
        QStringList names;
        for (const QByteArray& line : played.output.split('\n'))
            if (line.startsWith(ReceivedLine))
                names << QString::fromUtf8(line.mid(ReceivedLine.size()));
        return names;
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    AppTest::ChangeHandlerHookup handlers;
    StartedPlayedController played;
    std::unique_ptr<Project> project;
    std::vector<Project::Effect> effects;
    LogLines log;
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), Serial};
};

TEST_F(FrameArraysUploadInProgram, EveryFrameArrayOfTheTimelineReachesTheControllerUnderItsOwnName)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    QString heading, text;
    upload(heading, text);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(heading, QStringLiteral("Upload Succeeded")) << text.toStdString();
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("upload received: "); }, AnswerTimeoutMs))
        << played.output.toStdString();

    const std::map<std::int32_t, QString> files = frameFiles();
    std::set<std::int32_t> families;
    for (const Project::Effect& effect : effects)
        families.insert(effect.type);
    for (const std::int32_t family : {TimelineElPerlinNoise, TimelineElRipple, TimelineElGradientMesh,
                                      TimelineElFireflies, TimelineElStarfield, TimelineElMedia})
        EXPECT_EQ(families.count(family), 1u) << "no preset of element type " << family << " was painted";
    // Each of these renders into a frame array of its own.
    EXPECT_EQ(files.size(), 6u);
    QStringList expected;
    for (const auto& [frameArrayId, name] : files) {
        EXPECT_FALSE(QUuid(name).isNull()) << "frame array " << frameArrayId << " has no file for the controller";
        expected << name;
    }
    QStringList received = receivedFrameArrays();
    received.sort();
    expected.sort();
    EXPECT_EQ(received, expected) << played.output.toStdString();
}

TEST_F(FrameArraysUploadInProgram, AnUploadThatCannotCarryAnElementsFramesSaysWhichElementTheyBelongTo)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    // The frames of the noise element are gone from the working folder.
    const std::map<std::int32_t, QString> files = frameFiles();
    std::int32_t noise = -1;
    for (const auto& [frameArrayId, name] : files) {
        const auto timeline = Archive::findCommittedObject<Timeline>(project->timelineId);
        if (timeline->getElement(elementOf(frameArrayId)).getType() == TimelineElPerlinNoise)
            noise = frameArrayId;
    }
    ASSERT_NE(noise, -1);
    const std::uint32_t element = elementOf(noise);
    const QString folder = ShellTest::app().project()->folderPath() + QLatin1Char('/')
                           + QLatin1String(ProjectMembers::FrameArrays) + QLatin1Char('/');
    ASSERT_TRUE(QFile::remove(folder + files.at(noise) + QStringLiteral(".ffa")));

    QString heading, text;
    upload(heading, text);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(heading, QStringLiteral("Upload Failed"));
    const auto timeline = Archive::findCommittedObject<Timeline>(project->timelineId);
    QString name = timeline->getElementName(element);
    if (name.isEmpty())
        name = timelineElTypeName(TimelineElPerlinNoise);
    const TimelineFragment* fragment = timeline->findFragment(element);
    ASSERT_NE(fragment, nullptr);
    const QString when =
        QStringLiteral("(%1.0 s to %2.0 s)").arg(fragment->getStart() / 1000).arg(fragment->getEnd() / 1000);
    EXPECT_TRUE(text.contains(name)) << text.toStdString();
    EXPECT_TRUE(text.contains(when)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("00000000-0000"))) << text.toStdString();
    bool logged = false;
    {
        const std::lock_guard<std::mutex> lock(log.mutex);
        for (const QString& line : log.lines)
            logged = logged || (line.contains(name) && line.contains(when));
    }
    EXPECT_TRUE(logged) << "the log tells which element's frames could not be sent";
    EXPECT_FALSE(played.output.contains("upload received: ")) << played.output.toStdString();
}

} // namespace FrameArraysUploadInProgramTestFile
