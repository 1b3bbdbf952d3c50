#include "commands/set_space_shape_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/space_points.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"
#include "operations/space_geometry.h"

#include <cmath>

namespace {

template <class T, class Position>
void shiftPlaced(const Pellin::Bitvector& ids, const QPointF& corner, TarnelOperations::PositionMap& positions,
                 Position position)
{
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
        if (const auto object = Archive::findCommittedObject<T>(static_cast<Archive::ObjectId>(id)))
            positions[static_cast<std::uint32_t>(id)] = position(*object) - corner;
    }
}

// The entry of the space, starting from its current position when absent.
QPointF& spaceEntry(TarnelOperations::PositionMap& positions, std::uint32_t spaceId, const Space& space)
{
    return positions.try_emplace(spaceId, space.getLocation().position).first->second;
}

QPolygonF withoutRepeatedPoints(const QPolygonF& outline)
{
    QPolygonF result;
    result.reserve(outline.size());
    for (const QPointF& point : outline) {
        if (result.isEmpty() || !SpacePoints::samePoint(result.last(), point))
            result.append(point);
    }
    return result;
}

} // namespace

SetSpaceShapeCommand::SetSpaceShapeCommand(const OutlineMap& outlines, const TarnelOperations::PositionMap& positions,
                                           const QString& text, const CommandServices& services,
                                           QUndoCommand* parent)
    : ValueSwapCommand(text, services, parent)
    , m_outlines(outlines)
    , m_spacePositions(positions)
{
}

bool SetSpaceShapeCommand::keepsOutline(std::uint32_t spaceId, const QPolygonF& outline) const
{
    if (spaceId == 0 || outline.size() <= 2 || !TarnelOperations::isAcceptableSpaceOutline(outline))
        return false;
    const auto space = Archive::findCommittedObject<Space>(static_cast<Archive::ObjectId>(spaceId));
    return space && !SpacePoints::sameOutline(outline, space->getOutline());
}

void SetSpaceShapeCommand::normalise(std::uint32_t spaceId, QPolygonF& outline) const
{
    const QPointF corner = outline.boundingRect().topLeft();
    if (std::abs(corner.x()) <= 1e-12 && std::abs(corner.y()) <= 1e-12)
        return;
    const auto space = Archive::findCommittedObject<Space>(static_cast<Archive::ObjectId>(spaceId));
    outline.translate(-corner);
    spaceEntry(m_spacePositions, spaceId, *space) += corner;
    const Pellin::Bitvector children = UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceMode::Children);
    for (auto id = children.find_first(); id != Pellin::Bitvector::npos; id = children.find_next(id)) {
        if (const auto child = Archive::findCommittedObject<Space>(static_cast<Archive::ObjectId>(id)))
            spaceEntry(m_spacePositions, static_cast<std::uint32_t>(id), *child) -= corner;
    }
    shiftPlaced<FixtureInstance>(UsageTracker::getSpaceFixtureBits(spaceId), corner, m_instancePositions,
                                 [](const FixtureInstance& instance) { return instance.getLocation().position; });
    shiftPlaced<Scene>(UsageTracker::getSpaceSceneBits(spaceId), corner, m_scenePositions,
                       [](const Scene& scene) { return scene.getLocation().position; });
    shiftPlaced<Station>(UsageTracker::getSpaceStationBits(spaceId), corner, m_stationPositions,
                         [](const Station& station) { return station.getSpaceLocation().position; });
}

bool SetSpaceShapeCommand::isValid() const
{
    for (auto entry = m_outlines.begin(); entry != m_outlines.end();)
        entry = keepsOutline(entry->first, entry->second) ? std::next(entry) : m_outlines.erase(entry);
    for (auto& [spaceId, outline] : m_outlines) {
        normalise(spaceId, outline);
        outline = withoutRepeatedPoints(outline);
    }
    for (auto entry = m_spacePositions.begin(); entry != m_spacePositions.end();) {
        const auto space = Archive::findCommittedObject<Space>(static_cast<Archive::ObjectId>(entry->first));
        const bool keep = space && entry->first != 0
            && TarnelOperations::hasUsableOutlinePoints(QPolygonF(QList<QPointF>{entry->second}))
            && !SpacePoints::samePoint(entry->second, space->getLocation().position);
        entry = keep ? std::next(entry) : m_spacePositions.erase(entry);
    }
    return !m_outlines.empty() || !m_spacePositions.empty();
}

void SetSpaceShapeCommand::swap()
{
    TarnelOperations::swapFixtureInstancePositions(m_instancePositions);
    TarnelOperations::swapScenePositions(m_scenePositions);
    TarnelOperations::swapSpacePositions(m_spacePositions);
    TarnelOperations::swapStationPositions(m_stationPositions);
    for (auto& [spaceId, outline] : m_outlines) {
        const auto space = Archive::editObject<Space>(static_cast<Archive::ObjectId>(spaceId));
        if (!space)
            continue;
        const QPolygonF previous = TarnelOperations::spacePolygon(*space);
        TarnelOperations::setSpaceOutline(*space, outline);
        outline = previous;
        FixtureSamplers::refreshSpaceAndItsGroups(spaceId, collected());
    }
}
