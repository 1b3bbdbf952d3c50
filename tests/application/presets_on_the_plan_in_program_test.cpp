// Every built-in preset of the library painted on a timeline and played over
// each kind of fixture the shipped fixture library holds: a single-cell
// colour-mixing par, a multi-cell bar and a moving head, found in the library
// the program loads. One fixture of each stands in a hall; each preset is
// painted on the hall's row for one second of the timeline, with the values
// the painter gives it. The real engine plays the timeline on its own clock,
// held and moved on by the test in steps (no wall time is waited for), and
// the plan's feedback of every fixture is read at each step: an element the
// engine plays at 1 % or more is not dark on the plan, and a preset whose
// frames (its preview) are not all black shows on the hall's fixtures.

#include "application/held_clock_playback.h"
#include "application/shipped_library_project.h"
#include "commands/add_and_remove_fixture_models_command.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/operations/scene_operations.h"
#include "commands/set_fixture_order_command.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_row_model.h"
#include "fixture_library/fixture_library.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "plan/timeline_element_painter.h"
#include "plan/timeline_element_painter_parameters.h"
#include "playback/engine_state_lock.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"


#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace PresetsOnThePlanInProgramTestFile {

// Each preset plays for a second, then the timeline rests for a second.
constexpr std::int32_t PresetLength = 1000; // milliseconds
constexpr std::int32_t PresetSlot = 2000;
// The plan is read five times in each preset's second.
constexpr std::int32_t SampleStep = 200;

enum class Kind { Par, Bar, MovingHead };

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Par:
        return "single-cell par";
    case Kind::Bar:
        return "multi-cell bar";
    case Kind::MovingHead:
        return "moving head";
    }
    return "";
}

// The kind of fixture a library model is, by what its elements hold.
std::optional<Kind> kindOf(const FixtureModel& model)
{
    int cells = 0;
    bool moves = false;
    for (const FixtureModelElement& element : model.getElements()) {
        cells += AppTest::mixesColour(element) ? 1 : 0;
        moves = moves || element.parameters.count(FunctionPan) != 0;
    }
    if (moves)
        return Kind::MovingHead;
    if (model.getSpec().modelClass != FixtureModelSpec::ClassLed)
        return std::nullopt;
    if (cells == 1 && model.getElements().size() == 1)
        return Kind::Par;
    if (cells > 1)
        return Kind::Bar;
    return std::nullopt;
}

class PresetsOnThePlanInProgram : public AppTest::ShippedLibraryProject
{
protected:
    void SetUp() override
    {
        ShippedLibraryProject::SetUp();
        if (HasFatalFailure())
            return;
        std::map<Kind, FixtureModelKey> keys;
        for (const FixtureLibrary::Entry& entry : engine->services().fixtureLibrary().getEntries())
            if (const std::optional<Kind> kind = kindOf(entry.lowest().model))
                keys.emplace(*kind, entry.key);
        ASSERT_EQ(keys.size(), 3u) << "the shipped library holds a par, a bar and a moving head";
        std::vector<FixtureModelKey> added;
        for (const auto& [kind, key] : keys)
            added.push_back(key);
        ASSERT_TRUE(push(std::make_unique<AddAndRemoveFixtureModelsCommand>(added, std::vector<FixtureModelKey>{},
                                                                            engine->services().fixtureLibrary(), services())));
        int x = 60;
        std::map<std::uint32_t, std::int32_t> orders;
        for (const auto& [kind, key] : keys) {
            fixtures[kind] = addFixture(key, hall, QPoint(x, 120));
            orders[fixtures[kind]] = std::int32_t(orders.size()) + 1;
            x += 120;
        }
        // Effects across the hall's fixtures run in this order (the fixture
        // order editor's commit); without one a 1-D effect on a space row
        // has no fixture to play on.
        ASSERT_TRUE(push(std::make_unique<SetFixtureOrderCommand>(services(), orders)));
        edit([&] {
            sceneId = VeskoOperations::createTimelineScene(SpaceLocation{hall, QPointF(40, 40)});
            timelineId = Archive::findCommittedObject<Scene>(sceneId)->getContentId();
        });
        engine->onArchiveEdit();
    }
    void TearDown() override
    {
        PlaybackAPI::resetPlayback(PlaybackEngine::get(), true);
        ShippedLibraryProject::TearDown();
    }

    // The built-in presets, each painted as the painter paints it, one a slot.
    std::vector<std::string> paintEveryPreset()
    {
        const VeskoPresetLibrary& library = engine->presetLibrary();
        TimelineElementPainterParameters& painter = engine->timelineElementPainter().parameters();
        const int count = library.getBuiltInCount();
        edit([&] { Archive::editObject<Timeline>(timelineId)->setLength(count * PresetSlot); });
        std::vector<CreateTimelineElementsCommand::Element> elements;
        std::vector<std::string> names;
        for (int index = 0; index < count; ++index) {
            const PresetTemplates::Library::Entry& entry = library.entries().at(std::size_t(index));
            painter.setPresetTemplateId(entry.id);
            CreateTimelineElementsCommand::Element element;
            element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)));
            element.element.assignParameters(painter.values());
            element.start = index * PresetSlot;
            element.end = element.start + PresetLength;
            elements.push_back(element);
            names.push_back(entry.factory->getName().toStdString());
            dark.push_back(AppTest::litPixels(entry.icon.pixmap(QSize(64, 16)).toImage()) == 0);
        }
        EXPECT_TRUE(push(std::make_unique<CreateTimelineElementsCommand>(timelineId, elements)));
        AppTest::takeUpBuilderWork(*engine);
        return names;
    }
    // The elements of the fixture the engine plays at 1 % of full or more.
    std::vector<std::uint32_t> played(std::uint32_t fixtureId)
    {
        std::vector<std::uint32_t> elements;
        PlaybackEngine& playback = PlaybackEngine::get();
        EngineStateLock lock(playback);
        for (const std::uint32_t element : fixture(fixtureId)->getElementIds()) {
            const PlayFixElement* fixtureElement = playback.getPlayFixElement(element);
            const PlayParam* intensity = fixtureElement ? fixtureElement->getParam(FunctionIntensity) : nullptr;
            if (intensity && int(intensity->getOutput()) * 100 >= int(intensity->getFull()))
                elements.push_back(element);
        }
        return elements;
    }
    PlanFeedbackRecord shown(std::uint32_t element) { return AppTest::planRecord(*engine, element); }
    // Some element of the fixture shows light on the plan.
    bool lit(std::uint32_t fixtureId)
    {
        for (const std::uint32_t element : fixture(fixtureId)->getElementIds())
            if (shown(element).displayColour != QColor(Qt::black))
                return true;
        return false;
    }

    std::map<Kind, std::uint32_t> fixtures;
    std::vector<bool> dark;
    std::uint32_t sceneId = NoId;
    std::uint32_t timelineId = NoId;
};

TEST_F(PresetsOnThePlanInProgram, EveryPresetShowsOnEveryKindOfShippedFixtureWhileItPlays)
{
    const std::vector<std::string> presets = paintEveryPreset();
    ASSERT_FALSE(presets.empty());
    ASSERT_EQ(Archive::findObject<Timeline>(timelineId)->getElementCount(), presets.size());
    ASSERT_TRUE(engine->planFeedback().isActive());

    PlaybackEngine& playback = PlaybackEngine::get();
    PlaybackAPI::resumeTicks(playback);
    PlaybackAPI::setClockPaused(playback, true);
    ASSERT_NE(playback.getTimelinePlayback(timelineId), nullptr);
    ASSERT_TRUE(PlaybackAPI::startTimelineAndWait(playback, timelineId, 0));
    ASSERT_TRUE(PlaybackAPI::isTimelineActive(playback, timelineId));

    // The table of cases: each preset over each kind, read at each step.
    for (std::size_t preset = 0; preset < presets.size(); ++preset) {
        bool shownAnywhere = false;
        const std::int32_t start = std::int32_t(preset) * PresetSlot;
        for (std::int32_t at = SampleStep / 2; at < PresetLength; at += SampleStep) {
            ASSERT_TRUE(AppTest::playTimelineAt(timelineId, start + at));
            for (const auto& [kind, fixtureId] : fixtures) {
                shownAnywhere = shownAnywhere || lit(fixtureId);
                for (const std::uint32_t element : played(fixtureId))
                    EXPECT_GT(int(shown(element).intensity), 0)
                        << presets[preset] << " on a " << kindName(kind) << " at " << at << " ms: element " << element
                        << " plays in the engine and is dark on the plan";
            }
        }
        // A preset whose frames show light shows on the hall's fixtures.
        if (!dark.at(preset))
            EXPECT_TRUE(shownAnywhere) << presets[preset] << " stayed black on the plan for its whole second";
    }
}

} // namespace PresetsOnThePlanInProgramTestFile
