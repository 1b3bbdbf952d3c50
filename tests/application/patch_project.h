#pragma once

// A project for the patch and fixture-creation commands, activated by the
// real engine with its change handlers hooked up as the shell does, so that
// the patch cache and the usage records follow every commit: controller 0
// with a patch capacity of 64 channels, controller 1 without limit; DMX and
// sACN universes on controller 0, an Art-Net universe on controller 1 and a
// DVI universe on controller 0 (whose patch counts for nothing); a model
// "Spot" with two patch points ("Main", 10 channels over two elements;
// "Aux", 4 channels on a third) and a four-element model "Bar" of 3 channels
// each at one patch point; a model "Wash" of two patch points (8 and 2
// channels); the project space and a room inside it. Commands
// go through the engine's undo framework onto the project's stack; their
// messages are recorded.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "application/change_handler_hookup.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_and_patch_fixtures_command.h"
#include "commands/object_created_event.h"
#include "model/core/space.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/space_operations.h"

#include <QCoreApplication>
#include <QPolygonF>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace AppTest {

// Counts the ObjectCreatedEvents posted to the application and keeps their ids.
class CreatedEvents : public QObject
{
public:
    CreatedEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~CreatedEvents() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == ObjectCreatedEvent::type()) {
            const auto* created = static_cast<ObjectCreatedEvent*>(event);
            std::vector<std::uint32_t> ids;
            for (auto id = created->objectIds().find_first(); id != Pellin::Bitvector::npos;
                 id = created->objectIds().find_next(id))
                ids.push_back(std::uint32_t(id));
            events.push_back({created->arrayId(), ids});
        }
        return false;
    }
    // Delivers what is posted.
    void deliver() { QCoreApplication::sendPostedEvents(QCoreApplication::instance(), ObjectCreatedEvent::type()); }

    struct Seen
    {
        std::uint32_t arrayId;
        std::vector<std::uint32_t> ids;
    };
    std::vector<Seen> events;
};

class PatchProject : public ActivatedProject
{
protected:
    static constexpr std::uint32_t Capacity0 = 64;
    static constexpr std::uint32_t NoId = 0xFFFFFFFFu;

    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        open->beforeClose = [this] {
            hookup.clear();
            deactivate();
        };
        hookup.attach(engine, open->db());
        services = std::make_unique<CommandServices>(engine->services().selectionManager());
        services->withPatchCache(&engine->patchCache());
    }
    void TearDown() override
    {
        engine->services().undoFramework().baseStack()->clear();
        hookup.clear();
        ActivatedProject::TearDown();
    }

    void addContent() override
    {
        Archive::EditContext edit(open->db());
        auto first = std::make_shared<Controller>();
        first->setModelType(1);
        first->setUserNumber(1);
        first->setPatchCapacity(Capacity0);
        put(Controller::_getArrayId(), first, 0);
        auto second = std::make_shared<Controller>();
        second->setModelType(7);
        second->setUserNumber(2);
        second->setPatchCapacity(0);
        put(Controller::_getArrayId(), second, 1);
        dmx = put(Universe::_getArrayId(), std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 0)));
        sacn = put(Universe::_getArrayId(), std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Sacn, 4)));
        artNet = put(Universe::_getArrayId(),
                     std::make_shared<Universe>(1, Universe::Address(OutputProtocol::ArtNet, 0x0123)));
        dvi = put(Universe::_getArrayId(), std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dvi, 0)));
        spotModel = put(FixtureModel::_getArrayId(), spot());
        barModel = put(FixtureModel::_getArrayId(), bar());
        washModel = put(FixtureModel::_getArrayId(), wash());
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 2000, 2000)), NoId);
        room = TarnelOperations::createSpace(QPointF(100, 100), QPolygonF(QRectF(0, 0, 500, 400)), 0);
        edit.commit();
    }

    static const FixtureModelKey& spotKey()
    {
        static const FixtureModelKey key(12, 34, 1);
        return key;
    }
    static const FixtureModelKey& washKey()
    {
        static const FixtureModelKey key(12, 36, 1);
        return key;
    }
    static const FixtureModelKey& barKey()
    {
        static const FixtureModelKey key(12, 35, 1);
        return key;
    }

    // Elements 0 and 1: 6 and 4 channels at patch point 0; element 2: 4 at patch point 1.
    static std::shared_ptr<FixtureModel> spot()
    {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = spotKey();
        model->getSpec().name = QStringLiteral("Spot");
        model->getSpec().shape = 3;
        const std::vector<std::pair<std::uint64_t, std::uint32_t>> blocks = {{0, 6}, {0, 4}, {1, 4}};
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            FixtureModelElement element;
            element.elementIndex = std::uint16_t(i);
            element.name = QStringLiteral("Cell %1").arg(i + 1);
            PatchPointData block;
            block.patchPoint = blocks[i].first;
            block.channelCount = blocks[i].second;
            element.patchPoints.push_back(block);
            model->addElement(element);
        }
        model->setPatchGroupName(0, QStringLiteral("Main"));
        model->setPatchGroupName(1, QStringLiteral("Aux"));
        return model;
    }
    // Two elements: 8 channels at patch point 0, 2 at patch point 1.
    static std::shared_ptr<FixtureModel> wash()
    {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = washKey();
        model->getSpec().name = QStringLiteral("Wash");
        for (std::uint16_t i = 0; i < 2; ++i) {
            FixtureModelElement element;
            element.elementIndex = i;
            PatchPointData block;
            block.patchPoint = i;
            block.channelCount = i == 0 ? 8 : 2;
            element.patchPoints.push_back(block);
            model->addElement(element);
        }
        return model;
    }
    static std::shared_ptr<FixtureModel> bar()
    {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = barKey();
        model->getSpec().name = QStringLiteral("Bar");
        for (std::uint16_t i = 0; i < 4; ++i) {
            FixtureModelElement element;
            element.elementIndex = i;
            PatchPointData block;
            block.patchPoint = 0;
            block.channelCount = 3;
            element.patchPoints.push_back(block);
            model->addElement(element);
        }
        return model;
    }

    template <class T>
    static std::uint32_t put(Archive::ArrayId array, std::shared_ptr<T> object, Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::addObject(array, id, Archive::PointerBase(std::move(object)));
        return std::uint32_t(id);
    }

    // Asks the command's validity as the framework does; an invalid command is deleted here.
    template <class Command>
    bool push(Command* raw)
    {
        std::unique_ptr<Command> command(raw);
        return engine->services().undoFramework().push(command);
    }
    QUndoStack& stack() const { return *engine->services().undoFramework().baseStack(); }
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

    // Pushes a create-and-patch; the command while the stack holds it, null when refused.
    CreateAndPatchFixturesCommand* createAndPatch(const FixtureModelKey& key, std::uint64_t count,
                                                  std::uint32_t universe, std::uint32_t start,
                                                  const PatchRecordContainer& displaced = {})
    {
        auto* command = new CreateAndPatchFixturesCommand(key, count, universe, start, displaced, *services,
                                                          engine->patchCache(), messages,
                                                          [this](const PatchRecordContainer& entries) {
                                                              ++createdCallbacks;
                                                              createdEntries = entries.size();
                                                          });
        const int before = stack().count();
        if (!push(command))
            return nullptr;
        TimelineBuilder::waitUntilIdle(nullptr);
        EXPECT_EQ(stack().count(), before + 1);
        return command;
    }

    const PatchCache& cache() const { return engine->patchCache(); }
    // The cached entries of a fixture as "universe:address+width" (addresses from 1), in address order.
    std::vector<std::string> patchOf(std::uint32_t fixtureId) const
    {
        std::set<std::tuple<std::int32_t, int, int>> sorted;
        for (const PatchRecordContainer::Entry& entry : cache().entries().entriesOfFixture(std::int32_t(fixtureId)))
            sorted.insert({entry.universeId, entry.address + 1, entry.width});
        std::vector<std::string> texts;
        for (const auto& [universe, address, width] : sorted)
            texts.push_back(std::to_string(universe) + ":" + std::to_string(address) + "+" + std::to_string(width));
        return texts;
    }
    static std::vector<std::uint32_t> fixtureIds()
    {
        std::vector<std::uint32_t> ids;
        auto it = Archive::ObjectIterator<Fixture>::begin();
        while (it.next())
            ids.push_back(std::uint32_t(it->getObjectId()));
        return ids;
    }

    // What no deleting edit may leave: fixtures with neither an instance nor
    // patch (unless listed as allowed), instances of absent fixtures, patch
    // entries naming absent elements.
    std::vector<std::string> orphans(const std::set<std::uint32_t>& allowed = {}) const
    {
        std::vector<std::string> found;
        for (const std::uint32_t id : fixtureIds()) {
            if (!allowed.count(id) && !UsageTracker::hasFixtureInstances(id) && !cache().isFixturePatched(std::int32_t(id)))
                found.push_back("fixture " + std::to_string(id) + " unplaced and unpatched");
        }
        auto instances = Archive::ObjectIterator<FixtureInstance>::begin();
        while (instances.next()) {
            if (!Archive::findObject<Fixture>(instances->getFixtureId()))
                found.push_back("instance " + std::to_string(instances->getObjectId()) + " of a deleted fixture");
        }
        for (const PatchRecordContainer::Entry& entry : cache().entries()) {
            if (entry.containerId == -1 && !Archive::findObject<FixtureElement>(Archive::ObjectId(entry.elementId)))
                found.push_back("patch of deleted element " + std::to_string(entry.elementId));
        }
        return found;
    }

    std::uint32_t dmx = 0;
    std::uint32_t sacn = 0;
    std::uint32_t artNet = 0;
    std::uint32_t dvi = 0;
    std::uint32_t spotModel = 0;
    std::uint32_t barModel = 0;
    std::uint32_t washModel = 0;
    std::uint32_t room = 0;
    ChangeHandlerHookup hookup;
    std::unique_ptr<CommandServices> services;
    int createdCallbacks = 0;
    std::size_t createdEntries = 0;
};

} // namespace AppTest
