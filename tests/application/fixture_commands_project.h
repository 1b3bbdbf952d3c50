#pragma once

// A project activated by the real engine for the fixture commands: the
// engine's change handlers follow every commit as in the running program
// (the patch cache and the geometry cache with them), a project space holding a hall
// and a room, fixture models of one and more elements, fixtures made by the
// model operations (numbered, in their model's default group, drawn by one
// instance each), DMX universes patched from the fixtures' footprints, and
// commands pushed through the engine's undo framework onto the project's
// stack. Snapshots compare the project objects byte for byte (the run-time
// usage records of array 37 aside).

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/fixture_creation_operations.h"
#include "model/core/space.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/fixture_creation.h"
#include "operations/space_operations.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/vesko_plan_scene.h"
#include "programming/timeline_builder.h"
#include "project_file/test_project.h"

#include <QApplication>
#include <QPolygonF>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace AppTest {

class FixtureCommandsProject : public ActivatedProject
{
protected:
    static constexpr std::uint32_t NoId = 0xFFFFFFFFu;

    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        edit([&] {
            if (!Archive::findCommittedObject<Space>(0))
                TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 2000, 2000)), NoId);
            hall = TarnelOperations::createSpace(QPointF(100, 50), QPolygonF(QRectF(0, 0, 400, 300)), 0);
            room = TarnelOperations::createSpace(QPointF(600, 50), QPolygonF(QRectF(0, 0, 300, 300)), 0);
        });
    }
    // Elements of `width` channels each at patch point 0; `size` the model's
    // element size and plan shape of its instances.
    std::uint32_t addModel(const FixtureModelKey& key, int elements, std::uint16_t width, const QString& name,
                           std::int32_t modelClass = 0, std::uint16_t size = 30, std::int32_t shape = 2)
    {
        std::uint32_t result = 0;
        edit([&] {
            auto model = std::make_shared<FixtureModel>();
            model->getSpec().key = key;
            model->getSpec().name = name;
            model->getSpec().modelClass = modelClass;
            model->getSpec().shape = shape;
            model->getSpec().elementWidth = size;
            model->getSpec().elementHeight = size;
            for (int i = 0; i < elements; ++i) {
                FixtureModelElement element;
                element.elementIndex = static_cast<std::uint16_t>(i);
                PatchPointData block;
                block.patchPoint = 0;
                block.channelCount = width;
                element.patchPoints.push_back(block);
                model->addElement(element);
            }
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
            UsageTracker::addFixtureModel(*Archive::findCommittedObject<FixtureModel>(id));
            result = static_cast<std::uint32_t>(id);
        });
        return result;
    }

    // Fixtures of the model named after it, each drawn once in the space at the positions.
    std::vector<std::uint32_t> addFixtures(const FixtureModelKey& key, std::uint32_t spaceId,
                                           const std::vector<QPoint>& positions)
    {
        TarnelOperations::FixtureSettings settings;
        EXPECT_TRUE(VeskoOperations::prepareFixtureCreation(key, settings));
        settings.userNumber = UsageTracker::peekUserNumber(Fixture::_getArrayId());
        // Named after the model, as the library's fixtures are.
        if (const auto model = Archive::findObject<FixtureModel>(settings.modelId))
            settings.userName = model->getSpec().displayName();
        TarnelOperations::FixtureInstanceSettings place;
        place.spaceId = spaceId;
        std::vector<std::uint32_t> ids;
        edit([&](TimelineBuilder::Operations& operations) {
            const auto made = TarnelOperations::createFixtures(positions, settings, place, {}, operations);
            for (const auto& entry : made.fixtures)
                ids.push_back(entry.fixtureId);
        });
        refreshSamplers();
        return ids;
    }
    std::uint32_t addFixture(const FixtureModelKey& key, std::uint32_t spaceId, QPoint at)
    {
        return addFixtures(key, spaceId, {at}).at(0);
    }
    // The panels' start: a model of 40 x 40 boxes of three channels, and the
    // workspace shown with its properties panel in the active window.
    void showWorkspaceWithBoxModel(const FixtureModelKey& key)
    {
        addModel(key, 1, 3, QStringLiteral("Box"), 0, 40, 0);
        engine->services().preferences().actionFor(VeskoPreferences::PropertiesVisible)->setChecked(true);
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
    }
    // The workspace shown as showWorkspaceWithBoxModel shows it, exposed,
    // free of the grid's snapping and in the select mode, the plan with the
    // focus, as a user starts at it.
    void startOnThePlan(const FixtureModelKey& key)
    {
        showWorkspaceWithBoxModel(key);
        engine->planScene().setSnapToGridSpacing(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        settleWindow();
        ASSERT_NO_FATAL_FAILURE(enterSelect());
    }
    // The program in "Select", as a project it opened starts.
    void enterSelect()
    {
        VeskoStateMachine& modes = engine->services().stateMachine();
        if (!modes.selectState()->active()) {
            modes.openProject();
            settleWindow();
        }
        ASSERT_TRUE(modes.selectState()->active());
    }
    // What the last input started is done: the modes' changes, the
    // timeline's builds and the window's events.
    void settleWindow()
    {
        for (int i = 0; i < 4; ++i) {
            flushStateMachineEvents(&engine->services().stateMachine());
            TimelineBuilder::waitUntilIdle(nullptr);
            QApplication::processEvents();
        }
    }
    // Takes the fixture's instances away: it is unplaced from then on.
    void unplace(std::uint32_t fixtureId)
    {
        edit([&] {
            for (const std::uint32_t id : UsageTracker::getInstancesOfFixture(fixtureId))
                TarnelOperations::removeFixtureInstanceObject(id);
        });
        refreshSamplers();
    }
    // The spaces' pixel matrices as every edit of the program leaves them.
    void refreshSamplers()
    {
        edit([&](TimelineBuilder::Operations& operations) {
            FixtureSamplers::refreshForSpaces(
                UsageTracker::getSubSpaces(0, UsageTracker::SubSpaceMode::Descendants, true), operations);
        });
    }
    std::uint32_t addInstance(std::uint32_t fixtureId, std::uint32_t spaceId, QPointF at)
    {
        TarnelOperations::FixtureInstanceSettings place;
        place.spaceId = spaceId;
        std::uint32_t id = 0;
        edit([&] { id = TarnelOperations::createFixtureInstance(fixtureId, at, place); });
        refreshSamplers();
        return id;
    }

    // A new DMX universe of the project's controller with the fixture's
    // elements of patch point 0 from the start address on; its id.
    std::uint32_t patch(std::uint32_t fixtureId, std::uint16_t start)
    {
        std::uint32_t result = 0;
        edit([&] {
            PatchRecordContainer wanted;
            PatchHelpers::addFixtureChannels(wanted, static_cast<std::int32_t>(fixtureId), 0, -1, start);
            EXPECT_FALSE(wanted.empty());
            auto universe = std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, nextPort++));
            for (const PatchRecordContainer::Entry& entry : wanted) {
                PatchRecord record;
                record.objectId = static_cast<std::uint32_t>(entry.elementId);
                record.value = 0;
                record.startChannel = entry.address;
                record.channelCount = entry.width;
                universe->addPatchRecord(record);
            }
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
            result = static_cast<std::uint32_t>(id);
        });
        return result;
    }
    // The fixture's patch as (universe, start, width) triples, ascending.
    std::set<std::tuple<std::int32_t, std::uint16_t, std::uint16_t>> patchOf(std::uint32_t fixtureId) const
    {
        std::set<std::tuple<std::int32_t, std::uint16_t, std::uint16_t>> found;
        for (const auto& entry : engine->patchCache().entries().entriesOfFixture(static_cast<std::int32_t>(fixtureId)))
            found.emplace(entry.universeId, entry.address, entry.width);
        return found;
    }
    // Every patch record of every universe names an element that exists.
    static bool everyPatchRecordNamesAnElement()
    {
        auto universes = Archive::ObjectIterator<Universe>::begin(0, true);
        while (universes.next()) {
            for (const PatchRecord& record : universes->getPatchRecords()) {
                if (!Archive::findObject<FixtureElement>(static_cast<Archive::ObjectId>(record.objectId)))
                    return false;
            }
        }
        return true;
    }
    // The fixtures that are neither placed nor patched.
    std::set<std::uint32_t> orphans() const
    {
        std::set<std::uint32_t> found;
        auto fixtures = Archive::ObjectIterator<Fixture>::begin(0, true);
        while (fixtures.next()) {
            const auto id = static_cast<std::uint32_t>(fixtures.getObjectId());
            if (!UsageTracker::hasFixtureInstances(id)
                && !engine->patchCache().isFixturePatched(static_cast<std::int32_t>(id)))
                found.insert(id);
        }
        return found;
    }

    static Pellin::Bitvector bits(std::initializer_list<std::uint32_t> ids, std::size_t size)
    {
        Pellin::Bitvector set(size);
        for (const std::uint32_t id : ids)
            set.set(id);
        return set;
    }
    static Pellin::Bitvector fixtureBits(std::initializer_list<std::uint32_t> ids) { return bits(ids, 2000); }
    static Pellin::Bitvector instanceBits(std::initializer_list<std::uint32_t> ids) { return bits(ids, 4000); }
    static std::uint32_t instanceOf(std::uint32_t fixtureId)
    {
        const auto all = UsageTracker::getInstancesOfFixture(fixtureId);
        return all.empty() ? NoId : *all.begin();
    }
    static Archive::ConstObjectPtr<Fixture> fixture(std::uint32_t id) { return Archive::findObject<Fixture>(id); }
    static Archive::ConstObjectPtr<FixtureInstance> instance(std::uint32_t id)
    {
        return Archive::findObject<FixtureInstance>(id);
    }

    CommandServices services()
    {
        return CommandServices(engine->services().selectionManager()).withPatchCache(&engine->patchCache());
    }
    template <class Command>
    bool push(std::unique_ptr<Command> command)
    {
        const bool pushed = engine->services().undoFramework().push(command);
        TimelineBuilder::waitUntilIdle(nullptr);
        return pushed;
    }
    QUndoStack& stack() { return *engine->services().undoFramework().activeStack(); }
    void undo()
    {
        stack().undo();
        TimelineBuilder::waitUntilIdle(nullptr);
    }
    void redo()
    {
        stack().redo();
        TimelineBuilder::waitUntilIdle(nullptr);
    }

    using Snapshot = std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray>;
    using Keys = std::set<std::pair<Archive::ArrayId, Archive::ObjectId>>;
    Snapshot snapshot() const
    {
        Snapshot all = ProjectFileTest::snapshot(open->db());
        std::erase_if(all, [](const auto& entry) { return entry.first.first == 37; });
        return all;
    }
    // The keys that differ between two snapshots, for a readable failure.
    static Keys differences(const Snapshot& a, const Snapshot& b)
    {
        Keys keys;
        for (const auto& [key, bytes] : a) {
            const auto it = b.find(key);
            if (it == b.end() || it->second != bytes)
                keys.insert(key);
        }
        for (const auto& [key, bytes] : b) {
            if (!a.count(key))
                keys.insert(key);
        }
        return keys;
    }

    std::uint32_t hall = 0;
    std::uint32_t room = 0;
    std::uint16_t nextPort = 0;
};

} // namespace AppTest
