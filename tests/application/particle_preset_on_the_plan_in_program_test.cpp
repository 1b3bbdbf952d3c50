// The particle preset ("Outbreak", the fireflies family) painted on a hall's
// row over a 16 x 8 array of the shipped colour-mixing par and played by the
// real engine on a held clock: its particles light fixtures on the plan and
// move from one moment to the next, at 10 % and at 100 % density, and over
// a white first colour; its preset thumbnail and the painted element's
// thumbnail in the timeline editor show light.

#include "application/held_clock_playback.h"
#include "application/shipped_library_project.h"
#include "commands/add_and_remove_fixture_models_command.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/operations/scene_operations.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_row_model.h"
#include "fixture_library/fixture_library.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "plan/timeline_element_painter.h"
#include "plan/timeline_element_painter_parameters.h"
#include "programming/presets/outbreak_preset_template.h"
#include "programming/presets/preset_template_values.h"

#include <QColor>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace ParticlePresetOnThePlanInProgramTestFile {

// Each test starts from the array, scene and timeline that SetUp builds. paint() sets the
// painter's fields and pushes one element over the whole timeline; played() then steps that
// timeline through fixed moments and returns the set of lit fixtures for each, which
// expectParticles() judges. paint() therefore has to come before played(). Thumbnails are checked
// apart from this, by counting the lit pixels of icons.
constexpr int Columns = 16;
constexpr int Rows = 8;
constexpr std::int32_t ElementLength = 10000; // milliseconds

// The shipped library's first single-cell colour-mixing LED model.
std::optional<FixtureModelKey> shippedPar(const FixtureLibrary& library)
{
    for (const FixtureLibrary::Entry& entry : library.getEntries()) {
        const FixtureModel& model = entry.lowest().model;
        if (model.getSpec().modelClass != FixtureModelSpec::ClassLed || model.getElements().size() != 1)
            continue;
        const FixtureModelElement& element = model.getElements().front();
        // A colour-mixing element that also has pan is passed over, so a moving head is not taken
        // for a par.
        if (AppTest::mixesColour(element) && element.parameters.count(FunctionPan) == 0)
            return entry.key;
    }
    return std::nullopt;
}

class ParticlePresetOnThePlanInProgram : public AppTest::ShippedLibraryProject
{
protected:
    void SetUp() override
    {
        ShippedLibraryProject::SetUp();
        // A fatal failure in the base SetUp returns only from that method, so without this check
        // the lines below would use an engine that may not exist.
        if (HasFatalFailure())
            return;
        const std::optional<FixtureModelKey> par = shippedPar(engine->services().fixtureLibrary());
        ASSERT_TRUE(par) << "the shipped library holds a colour-mixing par";
        // The model joins the project before addFixtures() asks for fixtures of it by key.
        ASSERT_TRUE(push(std::make_unique<AddAndRemoveFixtureModelsCommand>(
            std::vector<FixtureModelKey>{*par}, std::vector<FixtureModelKey>{}, engine->services().fixtureLibrary(), services())));
        std::vector<QPoint> grid;
        // Row by row, 22 apart across and 30 apart down: the first par stands at (30, 30), the
        // last at (30 + 15 * 22, 30 + 7 * 30) = (360, 240).
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < Columns; ++column)
                grid.emplace_back(30 + column * 22, 30 + row * 30);
        arrayFixtures = addFixtures(*par, hall, grid);
        // expectParticles() takes this size as the whole array, so all 128 must be there.
        ASSERT_EQ(arrayFixtures.size(), std::size_t(Columns * Rows));
        edit([&] {
            sceneId = VeskoOperations::createTimelineScene(SpaceLocation{hall, QPointF(10, 10)});
            timelineId = Archive::findCommittedObject<Scene>(sceneId)->getContentId();
            // The timeline is as long as the element paint() lays on it, so the element fills it
            // from 0 to its end.
            Archive::editObject<Timeline>(timelineId)->setLength(ElementLength);
        });
        engine->onArchiveEdit();
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that failed, when there may be no engine.
        if (engine)
            engine->sceneEditor()->clearCurrentScene();
        // The playback engine is reached through a global accessor and played() leaves it with a
        // paused clock and a started timeline, so it is reset before the project goes.
        PlaybackAPI::resetPlayback(PlaybackEngine::get(), true);
        ShippedLibraryProject::TearDown();
    }

    const PresetTemplates::Library::Entry& outbreak() const
    {
        for (const PresetTemplates::Library::Entry& entry : engine->presetLibrary().entries())
            if (entry.factory->getName() == OutbreakPresetTemplate::getName())
                return entry;
        // This failure does not end the method, which must still return a reference; the first
        // entry stands in, so the list may not be empty.
        ADD_FAILURE() << "the library offers Outbreak";
        return engine->presetLibrary().entries().front();
    }
    // Outbreak as the painter paints it, with the values the user gave the
    // painter's fields, on the hall's row over the whole timeline.
    void paint(const std::vector<std::pair<PresetTemplates::PropertyKey, QVariant>>& fields)
    {
        // A reference to the engine's own painter parameters: what is set here is what
        // painter.values() hands to the element below.
        TimelineElementPainterParameters& painter = engine->timelineElementPainter().parameters();
        painter.setPresetTemplateId(outbreak().id);
        for (const auto& [key, value] : fields)
            ASSERT_TRUE(painter.setValue(key, value));
        CreateTimelineElementsCommand::Element element;
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)));
        element.element.assignParameters(painter.values());
        element.start = 0;
        element.end = ElementLength;
        ASSERT_TRUE(push(std::make_unique<CreateTimelineElementsCommand>(timelineId, element)));
        // Follows the push, so that the work the new element causes is done before played() starts
        // the timeline.
        AppTest::takeUpBuilderWork(*engine);
    }
    // The array's fixtures whose plan colour is not `ground`, at each of
    // eight moments of the element's first seconds.
    std::vector<std::set<std::uint32_t>> played(const QColor& ground)
    {
        PlaybackEngine& playback = PlaybackEngine::get();
        PlaybackAPI::resumeTicks(playback);
        // The clock is held before the timeline starts, so only the times given to
        // playTimelineAt() decide what is seen, not the speed of the machine.
        PlaybackAPI::setClockPaused(playback, true);
        EXPECT_TRUE(PlaybackAPI::startTimelineAndWait(playback, timelineId, 0));
        std::vector<std::set<std::uint32_t>> moments;
        // 250, 500 and so on up to 2000, well inside the element's 10000.
        for (std::int32_t at = 250; at <= 2000; at += 250) {
            EXPECT_TRUE(AppTest::playTimelineAt(timelineId, at));
            // The reference stays valid only until the next emplace_back, which may move the
            // vector's contents; it is used within this round alone.
            std::set<std::uint32_t>& lit = moments.emplace_back();
            // The comparison is exact, so even a faint difference from the ground counts as light.
            // A set keeps a fixture once, however many of its elements differ.
            for (const std::uint32_t fixtureId : arrayFixtures)
                for (const std::uint32_t element : fixture(fixtureId)->getElementIds())
                    if (AppTest::planRecord(*engine, element).displayColour != ground)
                        lit.insert(fixtureId);
        }
        return moments;
    }
    // Light on some fixtures at every moment, never all of them, and not the
    // same fixtures throughout: particles, moving.
    void expectParticles(const std::vector<std::set<std::uint32_t>>& moments)
    {
        bool moved = false;
        for (std::size_t k = 0; k < moments.size(); ++k) {
            EXPECT_GT(moments[k].size(), 0u) << "moment " << k;
            // With 128 pars a moment passes with 1 to 127 of them lit; an evenly lit array would
            // fail here.
            EXPECT_LT(moments[k].size(), arrayFixtures.size()) << "moment " << k;
            // One differing pair of neighbouring moments is enough: {3, 4}, {3, 4}, {4, 5} sets it
            // at k = 2, and it stays set. The test of k keeps k - 1 in range.
            moved = moved || (k > 0 && moments[k] != moments[k - 1]);
        }
        EXPECT_TRUE(moved) << "the same fixtures lit throughout";
    }

    std::vector<std::uint32_t> arrayFixtures;
    std::uint32_t sceneId = NoId;
    // The content of the scene in sceneId. Painting and playing use this id, the scene editor the
    // scene's.
    std::uint32_t timelineId = NoId;
};

TEST_F(ParticlePresetOnThePlanInProgram, TheThumbnailOfThePresetShowsLight)
{
    // Tried in a wide and a square size, as light in one does not prove light in the other.
    EXPECT_GT(AppTest::litPixels(outbreak().icon.pixmap(QSize(64, 16)).toImage()), 0);
    EXPECT_GT(AppTest::litPixels(outbreak().icon.pixmap(QSize(48, 48)).toImage()), 0);
}

TEST_F(ParticlePresetOnThePlanInProgram, AtTenPercentDensityParticlesLightTheArrayAndTheElementsThumbnailShowsLight)
{
    paint({{{PresetTemplates::PropertyKind::Density}, QVariant(0.1)}});
    expectParticles(played(QColor(Qt::black)));
    // The row model is read through the scene editor, so the scene is made the current one first;
    // TearDown clears it again.
    ASSERT_TRUE(engine->sceneEditor()->activate(sceneId));
    VeskoTimelineRowModel& rows = dynamic_cast<VeskoTimelineRowModel&>(engine->sceneEditor()->timelineRowModel());
    // With exactly one element, the first id found below must be the painted one.
    ASSERT_EQ(rows.elementCount(), 1u);
    const QIcon& icon = rows.elementIcon(std::uint32_t(rows.allElementIds().find_first()));
    const QSize side(VeskoTimelineRowModel::ElementIconSize, VeskoTimelineRowModel::ElementIconSize);
    EXPECT_GT(AppTest::litPixels(icon.pixmap(side).toImage()), 0);
}

TEST_F(ParticlePresetOnThePlanInProgram, AtFullDensityParticlesLightTheArray)
{
    // Even at full density the particles must leave some pars dark, as expectParticles() refuses a
    // fully lit array.
    paint({{{PresetTemplates::PropertyKind::Density}, QVariant(1.0)}});
    expectParticles(played(QColor(Qt::black)));
}

TEST_F(ParticlePresetOnThePlanInProgram, OverAWhiteFirstColourParticlesShowOnTheArray)
{
    const RGBData white{255, 255, 255, 255, 0x80, RGBData::MaskAll};
    paint({{{PresetTemplates::PropertyKind::Colour, 0}, PresetTemplates::colourValue(white)}});
    // Here the ground is the white first colour, so a par counts when a particle changes it.
    // Measured against black, the white pars would count as lit too.
    expectParticles(played(QColor(Qt::white)));
}

} // namespace ParticlePresetOnThePlanInProgramTestFile
