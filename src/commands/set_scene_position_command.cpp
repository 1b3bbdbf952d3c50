#include "commands/set_scene_position_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "model/programming/scene.h"
#include "operations/space_geometry.h"

#include <QObject>

namespace {

QString scenePositionUndoText()
{
    return QObject::tr("Set Scene Position");
}

} // namespace

SetScenePositionCommand::SetScenePositionCommand(QUndoCommand* parent)
    : ArchiveCommand(scenePositionUndoText(), parent)
{
}

SetScenePositionCommand::SetScenePositionCommand(const TarnelOperations::PositionMap& positions, QUndoCommand* parent)
    : ArchiveCommand(scenePositionUndoText(), parent)
    , m_positions(positions)
{
}

SetScenePositionCommand::SetScenePositionCommand(const Pellin::Bitvector& scenes, double x, bool setX, double y,
                                                 bool setY, QUndoCommand* parent)
    : ArchiveCommand(scenePositionUndoText(), parent)
{
    for (auto id = scenes.find_first(); id != Pellin::Bitvector::npos; id = scenes.find_next(id)) {
        const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(id));
        if (!scene)
            continue;
        const QPointF current = scene->getLocation().position;
        const QPointF target(setX ? x : current.x(), setY ? y : current.y());
        record(static_cast<std::uint32_t>(id), target - current);
    }
}

void SetScenePositionCommand::record(std::uint32_t sceneId, const QPointF& wanted)
{
    const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(sceneId));
    if (!scene)
        return;
    const SpaceLocation& location = scene->getLocation();
    const QPointF allowed = TarnelOperations::constrainPointMove(location.spaceId, location.position, wanted,
                                                                 [](const QPointF& p) { return p; });
    if (allowed.x() == 0.0 && allowed.y() == 0.0)
        return;
    m_positions[sceneId] = location.position + allowed;
}

int SetScenePositionCommand::id() const
{
    return Commands::mergeableCommandId<SetScenePositionCommand>();
}

bool SetScenePositionCommand::mergeNext(const QUndoCommand* other)
{
    const auto* later = dynamic_cast<const SetScenePositionCommand*>(other);
    if (!later || later->m_positions.size() != m_positions.size())
        return false;
    for (auto a = m_positions.cbegin(), b = later->m_positions.cbegin(); a != m_positions.cend(); ++a, ++b)
        if (a->first != b->first)
            return false;
    return true;
}

void SetScenePositionCommand::doRedo()
{
    TarnelOperations::swapScenePositions(m_positions);
}

void SetScenePositionCommand::doUndo()
{
    TarnelOperations::swapScenePositions(m_positions);
}
