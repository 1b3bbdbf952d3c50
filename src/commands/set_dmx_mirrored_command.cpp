#include "commands/set_dmx_mirrored_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/operations/creation_operations.h"
#include "commands/universe_patch.h"
#include "commands/universe_selection.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "operations/patch_operations.h"
#include "operations/universe_operations.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QObject>

namespace {

// The controller's second DMX output, counted from 0.
const Universe::Address MirroredOutput(OutputProtocol::Dmx, 1, 0);

} // namespace

std::int32_t SetDmxMirroredCommand::mirroredOutputUniverse()
{
    const std::uint32_t id = UsageTracker::findUniverseByAddress(
        0, UsageRecords::UniverseAddressKey{std::uint16_t(MirroredOutput.getProtocol()), MirroredOutput.getNumber(),
                                            MirroredOutput.getPort()});
    return id == Pellin::NoId ? -1 : std::int32_t(id);
}

SetDmxMirroredCommand::SetDmxMirroredCommand(bool mirrored, const CommandServices& services, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Set DMX Mirrored"), services, parent)
    , m_mirrored(mirrored)
{
}

bool SetDmxMirroredCommand::isValid() const
{
    const auto controller = Archive::findObject<Controller>(0);
    if (!controller || controller->getDmxMirrored() == m_mirrored)
        return false;
    // A model without the setting would keep mirroring off while its output
    // lost its universe.
    if (!controller->offersDmxMirroring())
        return false;
    m_toRemove = mirroredOutputUniverse();
    // The universe exists exactly while mirroring is off; a project where it
    // does not is left as it is.
    if (m_mirrored != (m_toRemove != -1))
        return false;
    return m_mirrored || VeskoOperations::checkUniverseAddressCapacity(services().messages(), {MirroredOutput});
}

void SetDmxMirroredCommand::edit(TimelineBuilder::Operations& operations)
{
    const auto controller = Archive::editObject<Controller>(0);
    if (!controller)
        return;
    controller->setDmxMirrored(m_mirrored);
    if (m_toRemove == -1) {
        m_created = std::int32_t(TarnelOperations::createUniverse(0, MirroredOutput));
        return;
    }
    removeMirroredOutput(m_toRemove, services().patchCache(), operations);
}

void SetDmxMirroredCommand::removeMirroredOutput(std::int32_t universe, const PatchCache& patchCache,
                                                 TimelineBuilder::Operations& operations)
{
    // Its patch comes off first, so that the timelines it fed are rendered again.
    const Pellin::Bitvector removed = Pellin::makeBitvector(Commands::UniverseIdCapacity, std::uint32_t(universe));
    TarnelOperations::removePatch(Commands::patchOfUniverses(patchCache, removed), nullptr, operations);
    TarnelOperations::deleteUniversesWithoutUndo(removed);
}

void SetDmxMirroredCommand::beforeEdit()
{
    if (m_toRemove != -1) {
        Commands::selectUniverses(services().selection(),
                                  Pellin::makeBitvector(Commands::UniverseIdCapacity, std::uint32_t(m_toRemove)),
                                  SelectionManager::Deselect);
    }
}

void SetDmxMirroredCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    // What this run made is what the next one takes away, and back.
    std::swap(m_toRemove, m_created);
}
