#include "appengine/app/application_event_hub.h"
#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/saved_project_members.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/add_direct_connect_address_command.h"
#include "interactions/interaction_property_library.h"
#include "io_modules/io_modules_api.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/project_properties.h"
#include "model/core/project_provenance.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/output/controller.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "model/stations/touch_station.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_core/logging.h"
#include "pellin_core/progress_handler.h"
#include "pellin_widgets/app/file_opened_event.h"
#include "pellin_widgets/app/set_project_modified_event.h"
#include "pellin_widgets/state_action.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"
#include "project_file/project_file_header.h"
#include "project_file/project_session.h"
#include "project_file/test_project.h"
#include "script/lua_controller.h"
#include "style/vesko_progress_overlay_widget.h"
#include "support/hostile_tar.h"
#include "widgets/painter_widget.h"
#include "widgets/state_tool_bar.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QFileInfo>
#include <QDirIterator>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>

namespace ProjectLifeCycleTestFile {

std::size_t provenanceEntries()
{
    const auto provenance = Archive::findObject<ProjectProvenance>(ProjectProvenance::SingletonId, 0);
    return provenance ? provenance->getRecords().size() : 0;
}

bool runtimesRunning()
{
    return PlaybackEngine::get().isRunning() && IoM::getRuntimeManager() != nullptr;
}

// The controller script runner holds a project's state (it has none, and
// uses no memory, once deactivated).
bool scriptsLoaded()
{
    return LuaController::get().memoryInUseKB() > 0;
}

// The framework's shell answering with the application's own hooks over a
// real engine.
class ProjectLifeCycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs = &shell.script();
        AppTest::hookShellToEngine(shell, *engine);
        VeskoAppEngine* e = engine;
        shell.product.prepareSave = [&shell, e](int kind, const QString& path, TarnelEditorProject& target,
                                                MessageHandler& handler) {
            return VeskoLifeCycle::prepareSave(shell, e, kind, path, target, handler);
        };
        shell.product.aboutToSaveAsNew = [e] {
            ProgressHandler progress(nullptr, nullptr, nullptr);
            VeskoLifeCycle::aboutToSaveAsNew(e, progress);
        };
        shell.product.savedAsNew = [&shell, e](bool saved) { VeskoLifeCycle::savedAsNew(shell, e, saved); };
    }
    void TearDown() override
    {
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs->answers = {QMessageBox::Discard};
        shell.closeProject();
        shell.script();
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    TestSupport::TempDir files;
};

TEST_F(ProjectLifeCycle, NewSaveSaveAsNewRevertAndCloseTakeTheRuntimesAlong)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;

    ASSERT_TRUE(shell.newProject());
    ASSERT_NE(dynamic_cast<VeskoProject*>(shell.project()), nullptr);
    EXPECT_TRUE(runtimesRunning());
    EXPECT_TRUE(shell.project()->isModified());
    EXPECT_EQ(engine->gui().currentPage(), VeskoGui::WorkspacePageIndex);
    EXPECT_TRUE(Archive::ConstObjectPtr<InteractionPropertyLibrary>(Archive::get(37, 33, 0)));
    const QString firstFolder = shell.workingFolderPath();
    EXPECT_EQ(TimelineBuilder::frameArrayFolder(), firstFolder + QStringLiteral("/framearrays/"));

    // Save: one entry in the project's history.
    const QString path = files.file(QStringLiteral("Atrium.kvproj"));
    dialogs.paths = {path};
    ASSERT_TRUE(shell.saveProject());
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_FALSE(shell.project()->isModified());
    EXPECT_EQ(provenanceEntries(), 1u);
    // Unchanged: saved again without a new entry.
    ASSERT_TRUE(shell.saveProject());
    EXPECT_EQ(provenanceEntries(), 1u);

    // Save As New: the services follow the new working folder.
    const QString copy = files.file(QStringLiteral("Atrium copy.kvproj"));
    dialogs.paths = {copy};
    ASSERT_TRUE(shell.saveProjectAsNew());
    EXPECT_TRUE(QFileInfo(copy).isFile());
    const QString secondFolder = shell.workingFolderPath();
    EXPECT_NE(secondFolder, firstFolder);
    EXPECT_EQ(TimelineBuilder::frameArrayFolder(), secondFolder + QStringLiteral("/framearrays/"));
    EXPECT_EQ(PlaybackEngine::get().getFrameArrayFolder(), secondFolder + QStringLiteral("/framearrays/"));
    EXPECT_TRUE(runtimesRunning());

    // Revert: the open file is closed and opened again.
    dialogs.answers = {QMessageBox::Ok};
    ASSERT_TRUE(shell.openFile(copy));
    EXPECT_EQ(shell.projectFilePath(), copy);
    EXPECT_FALSE(shell.project()->isModified());
    EXPECT_TRUE(runtimesRunning());
    EXPECT_TRUE(engine->isProjectActive());

    // Open the first file over it, then close.
    ASSERT_TRUE(shell.openFile(path));
    EXPECT_EQ(shell.projectFilePath(), path);
    EXPECT_TRUE(runtimesRunning());
    ASSERT_TRUE(shell.closeProject());
    EXPECT_FALSE(PlaybackEngine::get().isRunning());
    EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
    EXPECT_FALSE(engine->isProjectActive());
    EXPECT_EQ(engine->gui().currentPage(), VeskoGui::LandingPageIndex);
}

// The modified mark (the title's "*", Save) follows the undo stack: undone
// back to the saved step the project is its file again, redone it is not;
// a change made outside the stack keeps it modified until the next save.
TEST_F(ProjectLifeCycle, UndoingBackToTheSavedStepLeavesTheProjectUnmodified)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ASSERT_TRUE(shell.newProject());
    dialogs->paths = {files.file(QStringLiteral("Atrium.kvproj"))};
    ASSERT_TRUE(shell.saveProject());
    ASSERT_FALSE(shell.project()->isModified());
    std::vector<bool> announced;
    const QMetaObject::Connection watch = QObject::connect(
        &shell, &PellinApp::projectModifiedChanged, [&announced](bool modified) { announced.push_back(modified); });
    QAction* undo = engine->services().undoFramework().undoAction();
    QAction* redo = engine->services().undoFramework().redoAction();

    ASSERT_TRUE(engine->services().undoFramework().push(new AddDirectConnectAddressCommand(QStringLiteral("10.0.0.5"))));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell.project()->isModified());
    EXPECT_TRUE(PellinApp::saveProjectAction->isEnabled());
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shell.project()->isModified()) << "back at the saved step";
    EXPECT_FALSE(PellinApp::saveProjectAction->isEnabled());
    ASSERT_FALSE(announced.empty());
    EXPECT_FALSE(announced.back());
    redo->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell.project()->isModified());
    EXPECT_TRUE(announced.back());
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shell.project()->isModified());

    // Saved with the step undone, then redone: the saved step is now the
    // one without it, and redoing it changes the project.
    ASSERT_TRUE(shell.saveProject());
    redo->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell.project()->isModified());
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shell.project()->isModified());

    // An editor's change outside the stack: no undo brings the file back.
    SetProjectModifiedEvent changed;
    ASSERT_TRUE(dispatchApplicationEvent(&changed, shell, engine));
    ASSERT_TRUE(shell.project()->isModified());
    redo->trigger();
    QCoreApplication::processEvents();
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell.project()->isModified()) << "changed outside the stack";
    ASSERT_TRUE(shell.saveProject());
    EXPECT_FALSE(shell.project()->isModified());
    QObject::disconnect(watch);
}

TEST_F(ProjectLifeCycle, AFileOfAnotherProductLeavesTheOpenProjectUntouched)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    ASSERT_TRUE(shell.newProject());
    const QString folder = shell.workingFolderPath();

    const QString foreign = files.file(QStringLiteral("Foreign.kvproj"));
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Tarn garbage that is no project file");
    }
    dialogs.answers = {QMessageBox::Discard};
    EXPECT_FALSE(shell.openFile(foreign));
    EXPECT_EQ(shell.workingFolderPath(), folder);
    EXPECT_TRUE(runtimesRunning());
    EXPECT_TRUE(engine->isProjectActive());
    ASSERT_FALSE(dialogs.informed.empty());
    EXPECT_EQ(dialogs.informed.back().text, QStringLiteral("Failed to open the project"));
}

// A file whose timeline holds two elements overlapping on one row (as an
// older program could store it) opens repaired: modified, the repairs told
// once.
TEST_F(ProjectLifeCycle, AProjectRepairedOnOpenIsModifiedAndTheRepairsAreToldOnce)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    ASSERT_TRUE(shell.newProject());
    {
        Archive::EditContext edit(0);
        auto timeline = std::make_shared<Timeline>();
        timeline->setLength(10000);
        TimelineOperations ops;
        std::uint32_t placed = 0;
        for (const auto& [start, end] : {std::pair{0, 2000}, std::pair{1000, 3000}}) {
            TimelineEl element;
            element.setType(TimelineElColour);
            element.linkedRows.insert(FixOrGroupKey::makeFixture(900 + placed));
            const std::uint32_t id = timeline->addElement(element, start, start + 10, 0, 0, Timeline::NoId, -1, ops);
            TimelineFragment& fragment = timeline->getFragment(id);
            fragment.getTimelineEl().linkedRows.clear();
            fragment.addRow(FixOrGroupKey::makeFixture(1));
            fragment.setStart(start);
            fragment.setEnd(end);
            ++placed;
        }
        Archive::ObjectId id = 0;
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline), 0);
        edit.commit();
    }
    const QString path = files.file(QStringLiteral("Overlaps.kvproj"));
    dialogs.paths = {path};
    ASSERT_TRUE(shell.saveProject());
    ASSERT_TRUE(shell.closeProject());
    dialogs.informed.clear();

    ASSERT_TRUE(shell.openFile(path));
    EXPECT_TRUE(shell.project()->isModified());
    ASSERT_EQ(dialogs.informed.size(), 1u);
    EXPECT_EQ(dialogs.informed[0].text, QStringLiteral("The project was repaired while it was opened."));
    EXPECT_FALSE(dialogs.informed[0].informative.isEmpty());

    // Activated again (a revert) without a new repair: nothing more is told.
    auto* project = dynamic_cast<VeskoProject*>(shell.project());
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->takeRepairLines().isEmpty());
}

// Files the program must refuse: the refusal's text reaches the user and the
// open project stays as it was, with its runtimes.
TEST_F(ProjectLifeCycle, RefusedFilesLeaveTheOpenProjectAndItsRuntimes)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    const QString saved = files.file(QStringLiteral("Saved.kvproj"));
    ASSERT_TRUE(shell.newProject());
    dialogs.paths = {saved};
    ASSERT_TRUE(shell.saveProject());
    QFile savedFile(saved);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    const QByteArray whole = savedFile.readAll();
    const QByteArray body = whole.mid(ProjectFileHeader::CurrentLength);

    auto withHeader = [&](std::uint8_t productKind, std::uint8_t edition) {
        ProjectFileHeader header;
        header.projectUuid = QUuid::createUuid();
        header.productKind = productKind;
        header.flavour = edition;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        header.write(&buffer);
        return buffer.data() + body;
    };
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString informative;
        // Empty: "Failed to open the project".
        QString title = {};
    };
    const std::uint8_t edition = engine->services().flavour().edition();
    const std::uint8_t other = edition == 1 ? 3 : 1;
    const QByteArray header = withHeader(2, edition).left(ProjectFileHeader::CurrentLength);

    // The saved body unpacked, so that members can be changed or added.
    TestSupport::TempDir unpacked;
    {
        QBuffer device;
        device.setData(body);
        device.open(QIODevice::ReadOnly);
        ASSERT_TRUE(FileArchive::extractArchive(unpacked.path(), device));
    }
    auto repacked = [&](const std::function<void(TestSupport::HostileTar&)>& extra) {
        TestSupport::HostileTar tar;
        QDirIterator it(unpacked.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile member(file);
            EXPECT_TRUE(member.open(QIODevice::ReadOnly));
            tar.file(QDir(unpacked.path()).relativeFilePath(file).toUtf8(), member.readAll());
        }
        if (extra)
            extra(tar);
        return header + tar.bytes();
    };
    // Written by a newer program: the archive's members carry a newer format.
    ProjectFileTest::setMemberVersions(unpacked.file(QStringLiteral("archive.tarn")), 792);
    const QByteArray newer = repacked({});
    ProjectFileTest::setMemberVersions(unpacked.file(QStringLiteral("archive.tarn")), 791);
    const QString escapes = files.file(QStringLiteral("escapes"));

    const Case cases[] = {
        {"sibling", withHeader(1, edition), QStringLiteral("Lumeri Kivorra cannot open Lumeri Plotwright projects")},
        {"edition", withHeader(2, other), QString()},
        {"truncated", whole.left(whole.size() / 2), QString()},
        {"header only", whole.left(ProjectFileHeader::CurrentLength), QString()},
        {"not a tar", header + QByteArray(4096, 'x'), QString()},
        {"newer format", newer, QString(), QStringLiteral("Cannot open the project")},
        {"absolute name", repacked([&](auto& t) { t.file((escapes + QStringLiteral("/absolute")).toUtf8(), "x"); }),
         QString()},
        {"climbing name", repacked([](auto& t) { t.file("archive.tarn/../../../escaped-climb", "x"); }), QString()},
        {"symbolic link", repacked([](auto& t) { t.symlink("resources/out", "/etc"); }), QString()},
        {"hard link", repacked([](auto& t) { t.hardlink("resources/passwd", "/etc/passwd"); }), QString()},
    };
    const QString folder = shell.workingFolderPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = files.file(QString::fromLatin1(c.name) + QStringLiteral(".kvproj"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        dialogs.informed.clear();
        EXPECT_FALSE(shell.openFile(path));
        EXPECT_EQ(shell.workingFolderPath(), folder);
        EXPECT_EQ(shell.projectFilePath(), saved);
        EXPECT_TRUE(runtimesRunning());
        EXPECT_TRUE(engine->isProjectActive());
        ASSERT_EQ(dialogs.informed.size(), 1u);
        if (c.title.isEmpty()) {
            EXPECT_EQ(dialogs.informed[0].text, QStringLiteral("Failed to open the project"));
        } else {
            EXPECT_EQ(dialogs.informed[0].title, c.title);
            EXPECT_TRUE(dialogs.informed[0].text.contains(QStringLiteral("newer version")))
                << dialogs.informed[0].text.toStdString();
            EXPECT_TRUE(dialogs.informed[0].informative.startsWith(QStringLiteral("You must use version ")));
        }
        if (!c.informative.isEmpty())
            EXPECT_EQ(dialogs.informed[0].informative, c.informative);
        else
            EXPECT_FALSE(dialogs.informed[0].informative.isEmpty());
        // Nothing of a hostile body lands outside its folder.
        EXPECT_FALSE(QFileInfo::exists(escapes));
        QDirIterator landed(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
                            {QStringLiteral("escaped-climb")}, QDir::Files, QDirIterator::Subdirectories);
        EXPECT_FALSE(landed.hasNext());
        EXPECT_FALSE(QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                               QStringLiteral("/escaped-climb")).exists());
    }
    // The file the program saved itself, repacked the same way, still opens:
    // the cases above fail for what they add, not for the packing.
    const QString plain = files.file(QStringLiteral("repacked.kvproj"));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(repacked({}));
    }
    dialogs.answers = {QMessageBox::Discard};
    EXPECT_TRUE(shell.openFile(plain));
}

// Save As New holds waiting timeline builds back while it copies the
// project; when the save fails they are resumed all the same.
TEST_F(ProjectLifeCycle, AFailedSaveAsNewResumesTheHeldBackBuilds)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    ASSERT_TRUE(shell.newProject());
    constexpr int Timelines = 40;
    {
        Archive::EditContext edit(0);
        for (int t = 0; t < Timelines; ++t) {
            auto timeline = std::make_shared<Timeline>();
            timeline->setLength(60000);
            TimelineOperations ops;
            for (int e = 0; e < 20; ++e) {
                TimelineEl element;
                element.setType(TimelineElColour);
                element.linkedRows.insert(FixOrGroupKey::makeFixture(static_cast<std::uint32_t>(e + 1)));
                timeline->addElement(element, e * 1000, e * 1000 + 900, 0, 0, Timeline::NoId, -1, ops);
            }
            Archive::ObjectId id = static_cast<Archive::ObjectId>(t);
            Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline), 0);
        }
        edit.commit();
    }
    TimelineBuilder::Operations operations;
    for (std::uint32_t t = 0; t < Timelines; ++t)
        for (std::int32_t time = 0; time < 20000; time += 1000)
            addTimeKey(operations[t], time);
    TimelineBuilder::queueOperations(operations);

    // A folder that does not exist: the project file cannot be written.
    shell.saveAsNewSteps.clear();
    int heldAtRebind = -1;
    const auto rebind = shell.product.savedAsNew;
    shell.product.savedAsNew = [&](bool saved) {
        heldAtRebind = TimelineBuilder::pendingCount();
        rebind(saved);
    };
    dialogs.paths = {files.file(QStringLiteral("missing/Atrium.kvproj"))};
    EXPECT_FALSE(shell.saveProjectAsNew());
    EXPECT_TRUE(shell.saveAsNewSteps.contains(QStringLiteral("not saved")));
    EXPECT_TRUE(runtimesRunning());
    // The rebinding ran after the failed save (usually with builds still
    // held back; how many depends on the workers' pace).
    EXPECT_GE(heldAtRebind, 0);

    QElapsedTimer waited;
    waited.start();
    while (TimelineBuilder::pendingCount() > 0 && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(TimelineBuilder::pendingCount(), 0);
}

// The controller copy exported from the open project: offered under the
// project's name, written whole, and a failed export keeps the old file.
TEST_F(ProjectLifeCycle, TheControllerCopyIsExportedBesideTheProject)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    ASSERT_TRUE(shell.newProject());
    // A new project starts with its controller 0.
    ASSERT_TRUE(Archive::findObject<Controller>(0, 0));
    // Never saved: no name is offered.
    dialogs.paths = {};
    dialogs.proposals.clear();
    EXPECT_FALSE(VeskoLifeCycle::exportControllerProject(shell, engine));
    ASSERT_EQ(dialogs.proposals.size(), 1);
    EXPECT_EQ(dialogs.proposals[0], QString());

    dialogs.paths = {files.file(QStringLiteral("Atrium.kvproj"))};
    ASSERT_TRUE(shell.saveProject());
    shell.setProjectModified(true);
    const QString upload = files.file(QStringLiteral("Atrium.upload.kvproj"));
    dialogs.paths = {upload};
    dialogs.proposals.clear();
    ASSERT_TRUE(VeskoLifeCycle::exportControllerProject(shell, engine));
    // Beside the project, wherever the last copy went.
    EXPECT_EQ(dialogs.proposals.value(0), upload);
    EXPECT_EQ(dialogs.rememberedUnder.value(0), QStringLiteral("File/LastControllerProject"));
    // The document is still modified: only a save of its file changes that.
    EXPECT_TRUE(shell.project()->isModified());
    QFile written(upload);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ProjectFileHeader header;
    QString error;
    EXPECT_EQ(header.read(&written, error), ProjectFileHeader::CurrentLength);
    EXPECT_EQ(header.contentCode, 4);
    EXPECT_EQ(header.productKind, 2);
    written.close();

    // A file that cannot be written: nothing is, and the export says so.
    dialogs.paths = {files.file(QStringLiteral("missing/Atrium.upload.kvproj"))};
    EXPECT_FALSE(VeskoLifeCycle::exportControllerProject(shell, engine));
    EXPECT_FALSE(QFileInfo::exists(files.file(QStringLiteral("missing"))));
}

// The main menu's "Save Project for Kivorra Control..." writes the controller
// copy of the open project to the file the user picks: headed, whole, and
// with the project left as it was.
TEST_F(ProjectLifeCycle, TheMainMenuSavesTheControllerCopyToTheChosenFile)
{
    ShellTest::TestApp& shell = ShellTest::app();
    VeskoGui& gui = engine->gui();
    ASSERT_TRUE(shell.newProject());
    dialogs->paths = {files.file(QStringLiteral("Atrium.kvproj"))};
    ASSERT_TRUE(shell.saveProject());
    QAction* entry = nullptr;
    for (QAction* action : gui.mainMenu()->actions()) {
        if (action->text() == QStringLiteral("Save Project for Kivorra Control..."))
            entry = action;
    }
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    const QString upload = files.file(QStringLiteral("Atrium.upload.kvproj"));
    dialogs->paths = {upload};
    dialogs->proposals.clear();
    entry->trigger();
    EXPECT_EQ(dialogs->proposals.value(0), QFileInfo(upload).absoluteFilePath());
    QFile written(upload);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ProjectFileHeader header;
    QString error;
    ASSERT_EQ(header.read(&written, error), ProjectFileHeader::CurrentLength) << error.toStdString();
    EXPECT_EQ(header.contentCode, 4);
    EXPECT_EQ(header.projectUuid, Archive::getDatabaseUniqueId(Archive::getCurrentDatabase()));
    EXPECT_GT(written.size(), qint64(ProjectFileHeader::CurrentLength));
    EXPECT_FALSE(shell.project()->isModified());

    // Chosen nothing: nothing is written.
    written.close();
    QFile::remove(upload);
    dialogs->paths = {};
    entry->trigger();
    EXPECT_FALSE(QFileInfo::exists(upload));
}

// Counts the showings of a widget that covered the whole of another.
struct CoverWatcher : QObject
{
    explicit CoverWatcher(QWidget* watchedWindow) : window(watchedWindow) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget->isVisible() && widget->geometry() == window->rect())
            ++covered;
        return false;
    }
    QWidget* window;
    int covered = 0;
};

// As in the program, saving the project (one that outlasts its grace period)
// and writing its controller copy report over the main window; the overlay is
// gone when each is done.
TEST_F(ProjectLifeCycle, SavingAndTheControllerCopyShowTheProgressOverMainWindow)
{
    ShellTest::TestApp& shell = ShellTest::app();
    VeskoGui& gui = engine->gui();
    gui.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    shell.product.progress = [&gui] {
        std::unique_ptr<ProgressHandler> progress = gui.createProgressHandler();
        // Past the grace period from the stage's opening on.
        const ProgressHandler::Clock::time_point start = ProgressHandler::Clock::now();
        auto readings = std::make_shared<int>(0);
        progress->setClock([start, readings] {
            return (*readings)++ > 0 ? start + std::chrono::milliseconds(2 * PellinApp::ProgressGraceMs) : start;
        });
        return progress;
    };
    ASSERT_TRUE(shell.newProject());
    QWidget* overlay = gui.progressOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    CoverWatcher watcher(&gui);
    overlay->installEventFilter(&watcher);

    const QString path = files.file(QStringLiteral("Atrium.kvproj"));
    dialogs->paths = {path};
    ASSERT_TRUE(shell.saveProject());
    EXPECT_GE(watcher.covered, 1);
    EXPECT_FALSE(overlay->isVisible());

    const int afterSave = watcher.covered;
    dialogs->paths = {files.file(QStringLiteral("Atrium.upload.kvproj"))};
    ASSERT_TRUE(VeskoLifeCycle::exportControllerProject(shell, engine));
    EXPECT_GT(watcher.covered, afterSave);
    EXPECT_FALSE(overlay->isVisible());

    // Opened again: whatever it showed is gone at the end.
    ASSERT_TRUE(shell.closeProject());
    ASSERT_TRUE(shell.openFile(path));
    EXPECT_FALSE(overlay->isVisible());
    overlay->removeEventFilter(&watcher);
    shell.product.progress = {};
    gui.hide();
}

// A file opened again finds the frame arrays rendered at its last opening:
// its working folder stays when it closes; the database is unpacked afresh.
TEST_F(ProjectLifeCycle, ReopeningAFileReusesItsRenderedFrameArrays)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    ASSERT_TRUE(shell.newProject());
    QUuid frames;
    {
        Archive::EditContext edit(0);
        auto frameArray = std::make_shared<FrameArray>();
        frameArray->renewFrameUuid(0);
        frames = frameArray->getFrameUuid(0);
        Archive::ObjectId id = 0;
        Archive::addObject(FrameArray::_getArrayId(), id, Archive::PointerBase(frameArray), 0);
        edit.commit();
    }
    const QString path = files.file(QStringLiteral("Reused.kvproj"));
    dialogs.paths = {path};
    ASSERT_TRUE(shell.saveProject());
    ASSERT_TRUE(shell.closeProject());

    ASSERT_TRUE(shell.openFile(path));
    const QString folder = shell.workingFolderPath();
    const QString rendered = folder + QStringLiteral("/framearrays/%1.ffa").arg(frames.toString());
    {
        QFile file(rendered);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("frames");
    }
    ASSERT_TRUE(shell.closeProject());
    EXPECT_TRUE(QFileInfo::exists(rendered));

    ASSERT_TRUE(shell.openFile(path));
    EXPECT_EQ(shell.workingFolderPath(), folder);
    EXPECT_TRUE(QFileInfo::exists(rendered));
    EXPECT_TRUE(runtimesRunning());
}

// Only the loss of the database (no project open) tells the window of an
// empty project path; a newly current database says nothing.
TEST_F(ProjectLifeCycle, OnlyAClosedDatabaseAnnouncesAnEmptyPath)
{
    ShellTest::TestApp& shell = ShellTest::app();
    QSignalSpy paths(&shell, &PellinApp::projectPathChanged);
    for (const Archive::DatabaseId id : {Archive::DatabaseId(1), Archive::DatabaseId(7), Archive::DatabaseId(0)})
        VeskoLifeCycle::databaseChanged(shell, engine, id);
    EXPECT_EQ(paths.count(), 0);
    VeskoLifeCycle::databaseChanged(shell, engine, Archive::NO_ID);
    ASSERT_EQ(paths.count(), 1);
    EXPECT_EQ(paths.at(0).at(0).toString(), QString());
}

// Activation edits the database of the project it opens (here a station
// whose theme is not installed gets an installed one, or the null theme):
// that never makes the opened project modified.
TEST_F(ProjectLifeCycle, OpeningNeverMarksTheProjectModifiedThroughActivation)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    ASSERT_TRUE(shell.newProject());
    const QUuid uninstalled = QUuid::createUuid();
    {
        Archive::EditContext edit(0);
        auto station = std::make_shared<TouchStation>();
        station->setTheme({uninstalled, 3});
        Archive::ObjectId id = 0;
        Archive::addObject(50, id, Archive::PointerBase(station), 0);
        edit.commit();
    }
    const QString path = files.file(QStringLiteral("Stations.kvproj"));
    dialogs.paths = {path};
    ASSERT_TRUE(shell.saveProject());
    ASSERT_TRUE(shell.closeProject());

    ASSERT_TRUE(shell.openFile(path));
    const Archive::ConstObjectPtr<TouchStation> station(Archive::get(50, 0, 0));
    ASSERT_TRUE(station);
    EXPECT_NE(station->getTheme().first, uninstalled);
    EXPECT_FALSE(shell.project()->isModified());
}

using AppTest::differingMembers;

// Opened and saved again with nothing changed, a project writes the file it
// was opened from, member by member: opening (the engine taking the project
// up) edits nothing the user did not, and the title shows no change.
TEST_F(ProjectLifeCycle, SavingAReopenedProjectUnchangedWritesTheSameFile)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    ASSERT_TRUE(shell.newProject());
    const QString path = files.file(QStringLiteral("Atrium.kvproj"));
    dialogs.paths = {path};
    ASSERT_TRUE(shell.saveProject());
    TestSupport::TempDir unpacked;
    std::map<QString, QByteArray> previous =
        AppTest::membersOfSavedProject(path, unpacked.file(QStringLiteral("saved")));
    ASSERT_FALSE(previous.empty());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(shell.closeProject());
        ASSERT_TRUE(shell.openFile(path));
        QCoreApplication::processEvents();
        EXPECT_FALSE(shell.project()->isModified());
        EXPECT_FALSE(engine->gui().isWindowModified()) << "no asterisk in the title";
        EXPECT_FALSE(PellinApp::saveProjectAction->isEnabled());
        ASSERT_TRUE(shell.saveProject());
        const auto saved = AppTest::membersOfSavedProject(path, unpacked.file(QStringLiteral("round %1").arg(round)));
        const QStringList changed = differingMembers(previous, saved);
        EXPECT_TRUE(changed.isEmpty()) << changed.join(QStringLiteral(", ")).toStdString();
        previous = saved;
    }
}

// A file saved before the integrations existed opens with their four
// settings objects at their default ports.
TEST_F(ProjectLifeCycle, AnOldProjectOpensWithTheIntegrationSettingsAtTheirPorts)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    ASSERT_TRUE(shell.newProject());
    {
        Archive::EditContext edit(0);
        for (const Archive::ObjectId id : {19u, 23u, 24u, 25u}) {
            const Archive::PointerBase held = Archive::get(0, id, 0);
            ASSERT_TRUE(held.holdsObject()) << id;
            Archive::removeObject(0, held, 0);
        }
        edit.commit();
    }
    const QString path = files.file(QStringLiteral("Before integrations.kvproj"));
    dialogs.paths = {path};
    ASSERT_TRUE(shell.saveProject());
    ASSERT_TRUE(shell.closeProject());
    {
        // The file holds none of the four.
        ProjectFileTest::TestProject reader;
        QString error;
        ASSERT_TRUE(::openProject(reader, path, {}, error, nullptr)) << error.toStdString();
        for (const Archive::ObjectId id : {19u, 23u, 24u, 25u})
            EXPECT_FALSE(Archive::get(0, id, reader.getDatabaseId()).holdsObject()) << id;
    }

    ASSERT_TRUE(shell.openFile(path));
    const auto api = Archive::findObject<SimpleEthernetApiSettings>(19, 0);
    ASSERT_TRUE(api);
    EXPECT_EQ(api->listenPort, 1025);
    EXPECT_EQ(api->feedbackPort, 1025);
    EXPECT_TRUE(Archive::ConstObjectPtr<DaliIntegrationSettings>(Archive::get(0, 23, 0)));
    const Archive::ConstObjectPtr<MqttIntegrationSettings> mqtt(Archive::get(0, 24, 0));
    ASSERT_TRUE(mqtt);
    EXPECT_EQ(mqtt->getBrokerPort(), 1883);
    const Archive::ConstObjectPtr<EthernetOutputIntegrationSettings> output(Archive::get(0, 25, 0));
    ASSERT_TRUE(output);
    EXPECT_EQ(output->getDevicePort(), 1024);
}

// What the shell found at the moment it closed a project's database, and
// the deactivation steps that had run by then.
struct AtDatabaseClose
{
    int closings = 0;
    Archive::DatabaseId db = Archive::NO_ID;
    bool databaseOpen = false;
    bool projectActive = true;
    bool playbackRunning = true;
    bool ioModulesRunning = true;
    bool scriptsLoaded = true;
    QStringList steps;
};

// Records, on the first database the shell closes, the engine and its
// runtimes as they are then; the deactivation steps from now on.
class CloseWatch
{
public:
    CloseWatch(ShellTest::TestApp& shell, VeskoAppEngine& engine) : m_shell(shell), m_engine(engine)
    {
        engine.setProjectStepObserver([this](const QString& step) { m_steps << step; });
        shell.product.databaseClosing = [this](Archive::DatabaseId db) { record(db); };
    }
    ~CloseWatch()
    {
        m_engine.setProjectStepObserver({});
        m_shell.product.databaseClosing = nullptr;
    }
    CloseWatch(const CloseWatch&) = delete;
    CloseWatch& operator=(const CloseWatch&) = delete;

    AtDatabaseClose seen;

private:
    void record(Archive::DatabaseId db)
    {
        if (seen.closings++ > 0)
            return;
        seen.db = db;
        seen.databaseOpen = Archive::isDatabaseOpen(db);
        seen.projectActive = m_engine.isProjectActive();
        seen.playbackRunning = PlaybackEngine::get().isRunning();
        seen.ioModulesRunning = IoM::getRuntimeManager() != nullptr;
        seen.scriptsLoaded = scriptsLoaded();
        seen.steps = m_steps;
    }

    ShellTest::TestApp& m_shell;
    VeskoAppEngine& m_engine;
    QStringList m_steps;
};

// The engine was deactivated, wholly and once, and its runtimes stopped,
// before the shell closed the database of the project (still open then).
void expectDeactivatedBeforeClose(const AtDatabaseClose& seen, Archive::DatabaseId db)
{
    EXPECT_EQ(seen.closings, 1);
    EXPECT_EQ(seen.db, db);
    EXPECT_TRUE(seen.databaseOpen);
    EXPECT_FALSE(seen.projectActive);
    EXPECT_FALSE(seen.playbackRunning);
    EXPECT_FALSE(seen.ioModulesRunning);
    EXPECT_FALSE(seen.scriptsLoaded);
    EXPECT_EQ(seen.steps.value(0), QStringLiteral("Selection"));
    EXPECT_EQ(seen.steps.value(seen.steps.size() - 1), QStringLiteral("UndoFramework"));
    EXPECT_EQ(seen.steps.count(QStringLiteral("Runtimes")), 1);
    EXPECT_FALSE(Archive::isDatabaseOpen(db));
}

// Every way out of a project opened through the real open path: closing it,
// opening another, the Exit command in the running event loop, the main
// window's close button, and the application's teardown.
// The user's modes in the shown window: a project opened from its file starts
// in "Select"; choosing the space painter shows its title in the state tool
// bar; Escape returns to "Select" and clears the title.
TEST_F(ProjectLifeCycle, TheShownWindowFollowsTheModesTheUserChooses)
{
    ShellTest::TestApp& shell = ShellTest::app();
    const QString path = files.file(QStringLiteral("Modes.kvproj"));
    ASSERT_TRUE(shell.newProject());
    dialogs->paths = {path};
    ASSERT_TRUE(shell.saveProject());
    ASSERT_TRUE(shell.closeProject());
    VeskoStateMachine& modes = engine->services().stateMachine();
    EXPECT_EQ(modes.currentStateName(), "ProjectClosed");
    VeskoGui& gui = engine->gui();
    gui.show();
    ASSERT_TRUE(shell.openFile(path));
    QCoreApplication::processEvents();
    EXPECT_EQ(modes.currentStateName(), "Select");

    auto* bar = gui.findChild<StateToolBar*>(QStringLiteral("stateToolBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->titleLabel()->isVisible());
    gui.painterPanel()->spacePainterAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(modes.spacePainterState()->active());
    EXPECT_TRUE(gui.painterPanel()->spacePainterAction()->isChecked());
    EXPECT_EQ(bar->titleLabel()->text(), "Painting spaces...");
    EXPECT_TRUE(bar->titleLabel()->isVisible());
    EXPECT_TRUE(bar->tipLabel()->text().startsWith("Click to start a freeform space."));
    EXPECT_NE(bar->findChild<QWidget*>(QStringLiteral("finishAction")), nullptr);

    QTest::keyClick(&gui, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(modes.currentStateName(), "Select");
    EXPECT_FALSE(gui.painterPanel()->spacePainterAction()->isChecked());
    EXPECT_TRUE(bar->titleLabel()->text().isEmpty());
    EXPECT_FALSE(bar->titleLabel()->isVisible());
    ASSERT_TRUE(shell.closeProject());
    EXPECT_EQ(modes.currentStateName(), "ProjectClosed");
    gui.hide();
}

TEST_F(ProjectLifeCycle, EveryWayOutDeactivatesTheProjectBeforeItsDatabaseCloses)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    const QString first = files.file(QStringLiteral("First.kvproj"));
    const QString second = files.file(QStringLiteral("Second.kvproj"));
    for (const QString& path : {first, second}) {
        dialogs.answers = {QMessageBox::Discard};
        ASSERT_TRUE(shell.newProject());
        dialogs.paths = {path};
        ASSERT_TRUE(shell.saveProject());
    }
    ASSERT_TRUE(shell.closeProject());
    engine->gui().show();

    const struct
    {
        const char* name;
        std::function<void()> leave;
        // The project that is open afterwards.
        QString openAfter;
    } ways[] = {
        {"close", [&] { EXPECT_TRUE(shell.closeProject()); }, QString()},
        {"open another", [&] { EXPECT_TRUE(shell.openFile(second)); }, second},
        {"exit command",
         [&] {
             // As in the running program: the command ends the event loop.
             QTimer::singleShot(0, PellinApp::quitAction, &QAction::trigger);
             QTimer stuck;
             stuck.setSingleShot(true);
             QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(7); });
             stuck.start(60000);
             EXPECT_EQ(QCoreApplication::exec(), 0);
         },
         QString()},
        {"window close button",
         [&] {
             EXPECT_TRUE(engine->gui().close());
             EXPECT_FALSE(engine->gui().isVisible());
         },
         QString()},
        {"application teardown", [&] { shell.closeProjectAtExit(); }, QString()},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(shell.openFile(first));
        ASSERT_TRUE(engine->isProjectActive());
        ASSERT_TRUE(runtimesRunning());
        ASSERT_TRUE(scriptsLoaded());
        const Archive::DatabaseId db = shell.project()->getDatabaseId();
        {
            CloseWatch watch(shell, *engine);
            way.leave();
            expectDeactivatedBeforeClose(watch.seen, db);
        }
        EXPECT_EQ(shell.projectFilePath(), way.openAfter);
        EXPECT_EQ(engine->isProjectActive(), !way.openAfter.isEmpty());
        EXPECT_EQ(runtimesRunning(), !way.openAfter.isEmpty());
        EXPECT_EQ(PellinApp::closeProjectAction->isEnabled(), !way.openAfter.isEmpty());
        ASSERT_TRUE(shell.closeProject());
    }
}

// Deactivation waits for the runtimes' threads and handles posted events
// meanwhile: a request to close, quit or open that arrives then is refused,
// and the project closes once, wholly deactivated, with its database last.
TEST_F(ProjectLifeCycle, ARequestArrivingWhileTheProjectClosesDoesNotCloseItAgain)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    const QString first = files.file(QStringLiteral("First.kvproj"));
    const QString second = files.file(QStringLiteral("Second.kvproj"));
    for (const QString& path : {first, second}) {
        dialogs.answers = {QMessageBox::Discard};
        ASSERT_TRUE(shell.newProject());
        dialogs.paths = {path};
        ASSERT_TRUE(shell.saveProject());
    }
    ASSERT_TRUE(shell.openFile(first));
    const Archive::DatabaseId db = shell.project()->getDatabaseId();
    engine->gui().show();

    const struct
    {
        const char* name;
        std::function<bool()> request;
    } requests[] = {
        {"close", [&] { return shell.closeProject(); }},
        {"window close button", [&] { return engine->gui().close(); }},
        {"open another", [&] { return shell.openFile(second); }},
        {"open the same file", [&] { return shell.openFile(first); }},
        {"command line",
         [&] {
             FileOpenedEvent request(second);
             QCoreApplication::sendEvent(&shell, &request);
             return shell.projectFilePath() != first;
         }},
        {"new project", [&] { return shell.newProject(); }},
    };
    std::vector<std::pair<std::string, bool>> answered;
    bool asked = false;
    CloseWatch watch(shell, *engine);
    engine->setProjectStepObserver([&](const QString& step) {
        if (step != QLatin1String("Runtimes") || asked)
            return;
        asked = true;
        for (const auto& r : requests) {
            dialogs.answers = {QMessageBox::Ok, QMessageBox::Discard};
            answered.emplace_back(r.name, r.request());
        }
    });
    ASSERT_TRUE(shell.closeProject());
    engine->setProjectStepObserver({});

    ASSERT_EQ(answered.size(), std::size(requests));
    for (const auto& [name, granted] : answered)
        EXPECT_FALSE(granted) << name;
    EXPECT_EQ(watch.seen.closings, 1);
    EXPECT_EQ(watch.seen.db, db);
    EXPECT_TRUE(watch.seen.databaseOpen);
    EXPECT_FALSE(watch.seen.projectActive);
    EXPECT_FALSE(watch.seen.playbackRunning);
    EXPECT_FALSE(watch.seen.ioModulesRunning);
    EXPECT_FALSE(watch.seen.scriptsLoaded);
    EXPECT_FALSE(Archive::isDatabaseOpen(db));
    EXPECT_EQ(shell.project(), nullptr);
    EXPECT_FALSE(engine->isProjectActive());
    // The window stays: its close was refused, not lost in a half-closed state.
    EXPECT_TRUE(engine->gui().isVisible());
}

// Everything the process says while it lives: Qt's messages and the log bus.
class SaidAloud
{
public:
    SaidAloud()
    {
        current = this;
        m_previous = qInstallMessageHandler(&SaidAloud::message);
        Logging::installLogCallback(&SaidAloud::logged, this);
    }
    ~SaidAloud()
    {
        Logging::removeLogCallback(&SaidAloud::logged, this);
        qInstallMessageHandler(m_previous);
        current = nullptr;
    }
    QStringList lines;

private:
    static void message(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (current)
            current->lines << text;
        if (current && current->m_previous)
            current->m_previous(type, context, text);
    }
    static void logged(std::uint32_t, std::int64_t, const char* text, void* self)
    {
        static_cast<SaidAloud*>(self)->lines << QString::fromUtf8(text);
    }
    static inline SaidAloud* current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// The project's secrets never reach a log line or a message of the save and
// export paths, whether they succeed or fail.
TEST_F(ProjectLifeCycle, NoSecretReachesALogOrAMessageOfSavesAndExports)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = *this->dialogs;
    ASSERT_TRUE(shell.newProject());
    const QString mqttSecret = QStringLiteral("mqtt-Pw-5e61c0");
    const QString sacnSecret = QStringLiteral("sacn-Pw-a97b3d");
    {
        Archive::EditContext edit(0);
        Archive::ObjectPtr<MqttIntegrationSettings> mqtt(Archive::getMod(0, 24, 0));
        ASSERT_TRUE(mqtt);
        mqtt->setPassword(mqttSecret);
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, 0);
        ASSERT_TRUE(properties);
        properties->setSecureSacnPassword(sacnSecret);
        edit.commit();
    }
    SaidAloud said;
    dialogs.paths = {files.file(QStringLiteral("Secrets.kvproj"))};
    ASSERT_TRUE(shell.saveProject());
    shell.setProjectModified(true);
    dialogs.paths = {files.file(QStringLiteral("missing/Secrets.kvproj"))};
    EXPECT_FALSE(shell.saveProjectAsNew());
    dialogs.paths = {files.file(QStringLiteral("Secrets.upload.kvproj"))};
    EXPECT_TRUE(VeskoLifeCycle::exportControllerProject(shell, engine));
    dialogs.paths = {files.file(QStringLiteral("missing/Secrets.upload.kvproj"))};
    EXPECT_FALSE(VeskoLifeCycle::exportControllerProject(shell, engine));

    QStringList shown = said.lines;
    for (const auto& list : {dialogs.asked, dialogs.informed})
        for (const auto& box : list)
            shown << box.title << box.text << box.informative;
    ASSERT_FALSE(shown.isEmpty());
    for (const QString& line : shown) {
        EXPECT_FALSE(line.contains(mqttSecret)) << line.toStdString();
        EXPECT_FALSE(line.contains(sacnSecret)) << line.toStdString();
    }
}

} // namespace ProjectLifeCycleTestFile
