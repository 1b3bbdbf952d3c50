#include "commands/set_asymmetric_grid_enabled_command.h"

#include "archive/typed_access.h"
#include "model/core/layout.h"

#include <QCoreApplication>

#include <utility>

SetAsymmetricGridEnabledCommand::SetAsymmetricGridEnabledCommand(const Pellin::Bitvector& layouts, bool enable,
                                                                 QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetAsymmetricGridEnabledCommand", "Enable Asymmetric Grid"), parent)
{
    for (auto bit = layouts.find_first(); bit != Pellin::Bitvector::npos; bit = layouts.find_next(bit)) {
        const auto layout = Archive::findCommittedObject<Layout>(static_cast<Archive::ObjectId>(bit));
        if (!layout || layout->getProperties().asymmetricGrid == enable)
            continue;
        const LayoutProperties& properties = layout->getProperties();
        Grid grid{enable, properties.gridSpacing, properties.gridSubdivisions};
        if (!enable) {
            grid.spacing.setY(grid.spacing.x());
            grid.subdivisions.setY(grid.subdivisions.x());
        }
        m_grids[static_cast<std::uint32_t>(bit)] = grid;
    }
}

void SetAsymmetricGridEnabledCommand::swap()
{
    for (auto& [layoutId, grid] : m_grids) {
        const auto layout = Archive::editObject<Layout>(static_cast<Archive::ObjectId>(layoutId));
        if (!layout)
            continue;
        LayoutProperties& properties = layout->getProperties();
        std::swap(properties.asymmetricGrid, grid.asymmetric);
        std::swap(properties.gridSpacing, grid.spacing);
        std::swap(properties.gridSubdivisions, grid.subdivisions);
    }
}
