// The effects that play from rendered frames (noise, ripple, gradient mesh,
// particles, starfield and a media clip) in the running application
// (offscreen) through the application's own project life cycle: one preset
// of each such family of the library, and an imported clip, painted on the
// hall's row of a grid of pars, and the timeline played on the engine's held
// clock with the plan read at every sample. The project is saved, closed and
// opened again from its file (its working folder left with its frames as the
// program leaves it, and once without them, as on another computer), and
// played again: the plan shows the same fixtures lit at the same times as
// before.

#include "application/frame_effects_in_program.h"
#include "application/held_clock_playback.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/timeline.h"
#include "pellin_widgets/shell_test_app.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "project_file/tarnel_base_project.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace FrameEffectsReopenInProgramTestFile {

using Project = AppTest::FrameEffectsProject;

constexpr std::int32_t SampleStep = 250;

// Per sample time, the fixture elements the plan shows lit.
using LitAt = std::map<std::int32_t, std::set<std::uint32_t>>;

class FrameEffectsReopenInProgram : public AppTest::FrameEffectsInProgram
{
protected:
    void SetUp() override
    {
        FrameEffectsInProgram::SetUp();
        if (HasFatalFailure())
            return;
        project->importClip();
        if (HasFatalFailure())
            return;
        effects = project->paint([](const TimelineEl& element) { return Timeline::rendersIntoFrameArray(element); });
        ASSERT_FALSE(effects.empty());
    }

    std::set<std::uint32_t> litElements()
    {
        std::set<std::uint32_t> lit;
        for (const std::uint32_t fixtureId : project->fixtures) {
            const auto stored = Archive::findCommittedObject<Fixture>(fixtureId);
            if (!stored)
                continue;
            for (const std::uint32_t element : stored->getElementIds())
                if (AppTest::planRecord(*engine, element).displayColour != QColor(Qt::black))
                    lit.insert(element);
        }
        return lit;
    }

    // The timeline played from its start on the held clock, the plan read
    // at each sample of each slot.
    LitAt play()
    {
        LitAt seen;
        PlaybackEngine& playback = PlaybackEngine::get();
        AppTest::takeUpBuilderWork(*engine);
        PlaybackAPI::resumeTicks(playback);
        PlaybackAPI::setClockPaused(playback, true);
        EXPECT_TRUE(PlaybackAPI::startTimelineAndWait(playback, project->timelineId, 0));
        for (std::size_t slot = 0; slot < effects.size(); ++slot) {
            const std::int32_t start = std::int32_t(slot) * Project::EffectSlot;
            for (std::int32_t at = SampleStep / 2; at < Project::EffectLength; at += SampleStep) {
                EXPECT_TRUE(AppTest::playTimelineAt(project->timelineId, start + at));
                seen[start + at] = litElements();
            }
        }
        PlaybackAPI::resetPlayback(playback, true);
        return seen;
    }

    // Saved to its file, closed and opened again from it; without its
    // rendered frames when `dropFrames`, as where the file was copied to.
    void reopen(bool dropFrames)
    {
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs->paths = {path};
        ASSERT_TRUE(shell.saveProject());
        const QString frames =
            shell.project()->folderPath() + QLatin1Char('/') + QLatin1String(ProjectMembers::FrameArrays);
        handlers.clear();
        ASSERT_TRUE(shell.closeProject());
        if (dropFrames) {
            ASSERT_TRUE(QDir(frames).removeRecursively());
            ASSERT_FALSE(QDir(frames).exists());
        }
        ASSERT_TRUE(shell.openFile(path));
        handlers.attach(engine, Archive::getCurrentDatabase());
        // The open queues the rebuild of its timelines from the event loop,
        // once the project is active; it is taken up before anything plays.
        QCoreApplication::processEvents();
        AppTest::takeUpBuilderWork(*engine);
    }

    void expectSameAsBefore(const LitAt& before, const LitAt& after, const char* when)
    {
        for (std::size_t slot = 0; slot < effects.size(); ++slot)
            for (std::int32_t at = SampleStep / 2; at < Project::EffectLength; at += SampleStep) {
                const std::int32_t time = std::int32_t(slot) * Project::EffectSlot + at;
                EXPECT_EQ(after.at(time), before.at(time)) << effects[slot].name << " at " << at << " ms: "
                                                           << "other fixtures lit on the plan " << when;
            }
    }

    TestSupport::TempDir files;
    const QString path = files.file(QStringLiteral("Frames.kivorra"));
    std::vector<Project::Effect> effects;
};

TEST_F(FrameEffectsReopenInProgram, EveryFrameEffectPlaysTheSameAfterTheProjectIsSavedAndOpenedAgain)
{
    std::set<std::int32_t> families;
    for (const Project::Effect& effect : effects)
        families.insert(effect.type);
    for (const std::int32_t family : {TimelineElPerlinNoise, TimelineElRipple, TimelineElGradientMesh,
                                      TimelineElFireflies, TimelineElStarfield, TimelineElMedia})
        EXPECT_EQ(families.count(family), 1u) << "no preset of element type " << family << " was painted";

    const LitAt before = play();
    for (std::size_t slot = 0; slot < effects.size(); ++slot) {
        bool any = false;
        for (std::int32_t at = SampleStep / 2; at < Project::EffectLength; at += SampleStep)
            any = any || !before.at(std::int32_t(slot) * Project::EffectSlot + at).empty();
        if (effects[slot].shows)
            EXPECT_TRUE(any) << effects[slot].name << " shows nothing on the plan in the run it was painted in";
    }

    reopen(false);
    if (HasFatalFailure())
        return;
    expectSameAsBefore(before, play(), "after the project was opened again");

    // Opened where its rendered frames are not (as on another computer, or
    // after the working folder was cleared): they are rendered again.
    reopen(true);
    if (HasFatalFailure())
        return;
    expectSameAsBefore(before, play(), "after the project was opened again without its rendered frames");
}

} // namespace FrameEffectsReopenInProgramTestFile
