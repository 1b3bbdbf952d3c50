/*
 * Builds an engine-backed project for scene tests and gives them short ways to drive the scene
 * editor and read back its results. Setup registers each fixture model before placing fixtures of
 * it, and creates the scene last, when the hall is already populated. A test can then open the
 * scene, narrow the selection, and compare what the live editor reports with what the archive
 * stores. Opening and selecting both end by draining queued events, so the state read afterwards
 * is the settled one.
 */
#pragma once

// A project for the static-scene cards, activated by the real engine: in a
// hall, two colour washes (intensity, cyan, magenta, yellow), two dimmers
// (intensity only), one cyan fixture (intensity and cyan, no magenta) and
// two movers (intensity, pan, a gobo wheel whose middle range has neither a
// name nor "%", and an iris of one fixed value), a white fixture (intensity
// and colour temperature), and a static scene of the hall that the scene
// editor opens, which selects all its fixtures.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "commands/create_scene_command.h"
#include "commands/create_timeline_elements_command.h"
#include "editor/editor.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "plan/timeline_element_painter.h"
#include "plan/timeline_element_painter_parameters.h"

#include <QApplication>

#include <set>
#include <vector>

namespace AppTest {

class StaticSceneProject : public FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        // A fatal assertion returns only from the function that raised it, so the base setup can
        // fail and still come back here; going on would use an engine that may not exist.
        if (HasFatalFailure())
            return;
        // One proportional range over the whole byte, shared by every function that should behave
        // as a plain fader.
        const Parameter full = range8({ParamRange(0, 255, QStringLiteral("Full"), ParamRange::Proportional)});
        addModelWith(FixtureModelKey(41, 2, 1), QStringLiteral("Wash"), 0x0001,
                     {{FunctionIntensity, full}, {FunctionCyan, full}, {FunctionMagenta, full}, {FunctionYellow, full}});
        addModelWith(FixtureModelKey(41, 3, 1), QStringLiteral("Dimmer"), 0, {{FunctionIntensity, full}});
        addModelWith(FixtureModelKey(41, 4, 1), QStringLiteral("Cyan"), 0x0001,
                     {{FunctionIntensity, full}, {FunctionCyan, full}});
        // The three ranges join without a gap: 0 to 9, 10 to 19 and 20 to 255. Only the middle one
        // has no name.
        const Parameter gobo = range8({ParamRange(0, 9, QStringLiteral("Open")), ParamRange(10, 19, QString()),
                                       ParamRange(20, 255, QStringLiteral("Spin"))});
        // Lower and upper bound are both 128, so the range holds exactly one value.
        const Parameter iris = range8({ParamRange(128, 128, QStringLiteral("Fixed"), ParamRange::SingleValue)});
        const Parameter pan = range8({ParamRange(0, 255, QStringLiteral("Pan"))});
        addModelWith(FixtureModelKey(41, 5, 1), QStringLiteral("Mover"), 0,
                     {{FunctionIntensity, full}, {FunctionPan, pan}, {FunctionGobo, gobo}, {FunctionIris, iris}});
        washes = addFixtures(FixtureModelKey(41, 2, 1), hall, {QPoint(60, 60), QPoint(120, 60)});
        dimmers = addFixtures(FixtureModelKey(41, 3, 1), hall, {QPoint(60, 140), QPoint(120, 140)});
        cyans = addFixtures(FixtureModelKey(41, 4, 1), hall, {QPoint(200, 140)});
        movers = addFixtures(FixtureModelKey(41, 5, 1), hall, {QPoint(60, 220), QPoint(120, 220)});
        addModelWith(FixtureModelKey(41, 6, 1), QStringLiteral("White"), 0,
                     {{FunctionIntensity, full}, {FunctionColourTemperature, full}});
        whites = addFixtures(FixtureModelKey(41, 6, 1), hall, {QPoint(200, 220)});
        staticScene = createScene();
    }
    void TearDown() override
    {
        // Teardown also runs after a failed setup, when there may be no engine. The scene is
        // closed first, while the engine and the project it refers to are still up.
        if (engine)
            scenes().clearCurrentScene();
        FixtureCommandsProject::TearDown();
    }

    static Parameter range8(std::vector<ParamRange> ranges)
    {
        Parameter p;
        p.type = Parameter::Ltp8Bit;
        p.ranges = std::move(ranges);
        return p;
    }
    // Works in two steps: addModel registers the model with as many parameters as are listed, then
    // the edit replaces those parameters with the wanted ones. Every element of the model gets the
    // same flags and the same parameters.
    void addModelWith(const FixtureModelKey& key, const QString& name, std::uint32_t flags,
                      const std::vector<std::pair<std::uint32_t, Parameter>>& parameters)
    {
        const std::uint32_t model = addModel(key, 1, std::uint16_t(parameters.size()), name);
        edit([&] {
            auto edited = Archive::editObject<FixtureModel>(model);
            for (FixtureModelElement& element : edited->getElements()) {
                element.flags = flags;
                // Drops the parameters that addModel filled in; otherwise they would remain beside
                // the listed functions.
                element.parameters.clear();
                for (const auto& [function, parameter] : parameters)
                    element.parameters[function] = parameter;
            }
        });
    }
    // Finds the new scene by comparing the archive's ids before and after the command. With ids 3
    // and 7 before and 3, 7 and 8 after, it returns 8; if the command added no scene, it returns
    // NoId.
    std::uint32_t createScene()
    {
        std::set<std::uint32_t> before;
        auto it = Archive::ObjectIterator<Scene>::begin();
        while (it.next())
            before.insert(std::uint32_t(it.getObjectId()));
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(push(std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{hall, QPointF(50, 50)}, 0,
                                                              services())));
        auto after = Archive::ObjectIterator<Scene>::begin();
        while (after.next())
            if (!before.count(std::uint32_t(after.getObjectId())))
                return std::uint32_t(after.getObjectId());
        return NoId;
    }

    // The static scene as the timeline element painter paints it across the
    // hall's row: its preset, with the painter's parameters, from start to
    // end (milliseconds of the timeline).
    CreateTimelineElementsCommand::Element paintedSceneElement(std::int32_t start, std::int32_t end)
    {
        TimelineElementPainter& painter = engine->timelineElementPainter();
        // This changes the engine's own painter, so the scene's preset stays set there after the
        // call.
        painter.parameters().setPresetTemplateId(
            engine->presetLibrary().findTypeByUuid(Scene::presetUuid(staticScene)));
        CreateTimelineElementsCommand::Element element;
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)));
        element.element.assignParameters(painter.parameters().values());
        element.start = start;
        element.end = end;
        return element;
    }

    SceneEditor& scenes() const { return *engine->sceneEditor(); }
    Editor& liveEditor() const { return *Editor::instance(); }
    // The state machine's queue is emptied before the application's events are processed, so
    // events posted by its transitions are handled here too.
    void settle()
    {
        flushStateMachineEvents(&engine->services().stateMachine());
        QApplication::processEvents();
    }
    void openScene()
    {
        // If activation fails, only this helper returns; the calling test goes on unless it checks
        // for a fatal failure itself.
        ASSERT_TRUE(scenes().activate(staticScene));
        settle();
    }
    void selectOnly(const std::vector<std::uint32_t>& fixtures)
    {
        // The bit vector has a fixed size, so fixture ids must stay below 2000. An empty list
        // selects nothing and clears the earlier selection.
        Pellin::Bitvector ids(2000);
        for (const std::uint32_t id : fixtures)
            ids.set(id);
        engine->services().selectionManager().selectFixtures(ids, SelectionManager::ClearAndSelect);
        settle();
    }
    // The distinct fractions of the function on the selected elements.
    std::vector<std::int32_t> fractionsOf(std::uint32_t function) const
    {
        std::vector<ValueSpec> values;
        liveEditor().getValues(function, values);
        std::vector<std::int32_t> fractions;
        for (const ValueSpec& value : values)
            fractions.push_back(value.fraction);
        return fractions;
    }
    // The look elements of the static scene's stored look that set the function.
    std::size_t storedElementsOf(std::uint32_t function) const
    {
        const auto scene = Archive::findObject<Scene>(staticScene);
        // The look is reached in two lookups, from the scene to its content id and from there to
        // the static scene. If either fails the count is 0, the same answer as for a look that
        // never sets the function.
        const auto look = scene ? Archive::findObject<StaticScene>(scene->getContentId())
                                : Archive::ConstObjectPtr<StaticScene>();
        std::size_t count = 0;
        if (look)
            for (const Lkel& element : look->getLook().elements)
                count += element.getParameterId() == function ? 1 : 0;
        return count;
    }

    std::vector<std::uint32_t> washes;
    std::vector<std::uint32_t> dimmers;
    std::vector<std::uint32_t> cyans;
    std::vector<std::uint32_t> movers;
    std::vector<std::uint32_t> whites;
    // Stays NoId until setup has run to its end; openScene and storedElementsOf depend on it.
    std::uint32_t staticScene = NoId;
};

} // namespace AppTest
