// A universe renumbered with the whole of its 512 channels patched: a "Set
// Universe Number" command for an sACN universe carrying 128 fixtures of
// four channels, its first redo (the usage records' remove and add around
// the new address, the patch's timeline rows marked for rendering, the undo
// data captured) and then its undo, as a user's number typed on the
// universe's card and Undo make them. The target is under 50 ms for both.

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "bench_main.h"
#include "commands/command_services.h"
#include "commands/set_universe_number_command.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/register_project_model_types.h"
#include "operations/fixture_creation.h"
#include "operations/operation_messages.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "project_file/default_objects.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint32_t FixtureCount = 128;
constexpr std::uint16_t ChannelsPerFixture = 4;

class SilentMessages : public TarnelOperations::OperationMessages
{
public:
    void show(const Message&) override { ++shown; }
    int shown = 0;
};

// Controller 0 with sACN universe 1, its 512 channels patched to 128
// fixtures of one four-channel element; the usage records in force and a
// patch cache of its own.
class Project
{
public:
    Project()
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        if (!Archive::findObject<Controller>(0)) {
            Archive::ObjectId controllerId = 0;
            Archive::addObject(Controller::_getArrayId(), controllerId,
                               Archive::PointerBase(std::make_shared<Controller>()));
        }
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(
            Universe::_getArrayId(), id,
            Archive::PointerBase(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Sacn, 0))));
        universe = std::uint32_t(id);
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = FixtureModelKey(89, 4, 0);
        model->getSpec().name = QStringLiteral("Wash");
        FixtureModelElement element;
        element.elementIndex = 0;
        PatchPointData block;
        block.patchPoint = 0;
        block.channelCount = ChannelsPerFixture;
        element.patchPoints.push_back(block);
        model->addElement(element);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        UsageTracker::activateProject();
        TarnelOperations::FixtureSettings settings;
        settings.modelKey = model->getSpec().key;
        settings.modelId = std::uint32_t(modelId);
        for (std::uint32_t i = 0; i < FixtureCount; ++i) {
            const std::uint32_t fixture = TarnelOperations::createFixture(settings);
            PatchRecord record;
            record.objectId = Archive::findCommittedObject<Fixture>(fixture)->getElementIds().at(0);
            record.value = 0;
            record.startChannel = std::uint16_t(i * ChannelsPerFixture);
            record.channelCount = ChannelsPerFixture;
            Archive::editObject<Universe>(universe)->addPatchRecord(record);
        }
        UsageTracker::activateProject();
        edit.commit();
        cache.rebuild();
    }
    ~Project()
    {
        cache.clear();
        Archive::cleanupDatabase(m_db);
    }

    PatchCache cache;
    std::uint32_t universe = 0;

private:
    Archive::DatabaseId m_db = 0;
};

void BM_RenumberPatchedUniverseAndUndo(benchmark::State& state)
{
    Project project;
    if (project.cache.entries().size() != FixtureCount) {
        state.SkipWithError("the universe is not patched");
        return;
    }
    SelectionManager selection{{}};
    const CommandServices services = CommandServices(selection).withPatchCache(&project.cache);
    SilentMessages messages;
    for (auto _ : state) {
        SetUniverseNumberCommand command(project.universe, 7, services, messages);
        if (!command.isValid()) {
            state.SkipWithError("the command was refused");
            break;
        }
        command.redo();
        command.undo();
    }
    if (Archive::findObject<Universe>(project.universe)->getDisplayNumber() != 1 || messages.shown != 0)
        state.SkipWithError("the undo did not give the number back");
}
BENCHMARK(BM_RenumberPatchedUniverseAndUndo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
