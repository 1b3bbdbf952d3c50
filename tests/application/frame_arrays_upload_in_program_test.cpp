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
#include "application/frame_effects_project.h"
#include "application/played_controller_program.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/output/controller.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "node_network/node_controller.h"
#include "pellin_core/logging.h"
#include "pellin_widgets/shell_test_app.h"
#include "project_file/tarnel_base_project.h"
#include "property_models/controller_property_model.h"

#include <QFile>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <vector>

namespace FrameArraysUploadInProgramTestFile {

using Project = AppTest::FrameEffectsProject;

const QString Serial = QStringLiteral("K1234");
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

class FrameArraysUploadInProgram : public AppTest::PlayedControllerProgram
{
protected:
    FrameArraysUploadInProgram() : PlayedControllerProgram(Serial)
    {
        // The library the program ships, as an installed program finds it.
        fixture.options.systemLibraryFolder.clear();
    }

    void SetUp() override
    {
        PlayedControllerProgram::SetUp();
        if (HasFatalFailure())
            return;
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
        PlayedControllerProgram::TearDown();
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

    std::unique_ptr<Project> project;
    std::vector<Project::Effect> effects;
    LogLines log;
};

TEST_F(FrameArraysUploadInProgram, EveryFrameArrayOfTheTimelineReachesTheControllerUnderItsOwnName)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    QString heading, text;
    uploadThroughHelper(heading, text);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(heading, QStringLiteral("Upload Succeeded")) << text.toStdString();
    // The controller names the frame arrays after it read the project it
    // received: every name is out once it printed the last line of it.
    ASSERT_TRUE(waitUntil([&] { return played.uploadsRead() == 1; }, AnswerTimeoutMs)) << played.output.toStdString();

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
    uploadThroughHelper(heading, text);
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
