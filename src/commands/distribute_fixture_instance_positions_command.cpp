#include "commands/distribute_fixture_instance_positions_command.h"

#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "model/programming/fixture_instance.h"
#include "operations/space_operations.h"

#include <algorithm>
#include <utility>
#include <vector>

DistributeFixtureInstancePositionsCommand::DistributeFixtureInstancePositionsCommand(
    const CommandServices& services, const Pellin::Bitvector& instances, int orientation, QUndoCommand* parent)
    : ValueSwapCommand(QString(), services, parent)
{
    const bool horizontal = orientation == Horizontal;
    std::vector<std::pair<std::uint32_t, double>> coordinates;
    for (auto bit = instances.find_first(); bit != Pellin::Bitvector::npos; bit = instances.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        if (const auto instance = Archive::findCommittedObject<FixtureInstance>(id)) {
            const QPointF& at = instance->getLocation().position;
            coordinates.emplace_back(id, horizontal ? at.x() : at.y());
        }
    }
    std::vector<double> distinct;
    distinct.reserve(coordinates.size());
    for (const auto& entry : coordinates)
        distinct.push_back(entry.second);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() < 3)
        return;
    const double first = distinct.front();
    const double span = distinct.back() - first;
    const auto steps = double(distinct.size() - 1);
    for (const auto& [id, value] : coordinates) {
        // A coordinate that matches none (not a number) is left alone.
        const auto found = std::find(distinct.begin(), distinct.end(), value);
        if (found == distinct.end())
            continue;
        const double target = first + double(found - distinct.begin()) / steps * span;
        m_changes.record(id, target, horizontal, target, !horizontal);
    }
}

void DistributeFixtureInstancePositionsCommand::swap()
{
    TarnelOperations::swapFixtureInstancePositions(m_changes.positions());
    FixtureSamplers::refreshForSpaces(m_changes.spaces(), collected());
}
