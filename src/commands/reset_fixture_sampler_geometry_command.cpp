#include "commands/reset_fixture_sampler_geometry_command.h"

#include "archive/typed_access.h"

#include <QCoreApplication>

ResetFixtureSamplerGeometryCommand::ResetFixtureSamplerGeometryCommand(const Pellin::Bitvector& samplers)
    : FixtureSamplerCommand(QCoreApplication::translate("QObject", "Reset Fixture Sampler Geometry"))
{
    for (auto bit = samplers.find_first(); bit != Pellin::Bitvector::npos; bit = samplers.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        const auto sampler = Archive::findCommittedObject<FixtureSampler>(id);
        if (sampler && (sampler->getGeometry() || sampler->getGrid()))
            m_saved.push_back(Saved{id, sampler->getGeometry(), sampler->getGrid()});
    }
}

bool ResetFixtureSamplerGeometryCommand::isValid() const
{
    return !m_saved.empty();
}

void ResetFixtureSamplerGeometryCommand::doRedo()
{
    for (const Saved& saved : m_saved) {
        const auto sampler = Archive::editObject<FixtureSampler>(saved.samplerId);
        if (!sampler)
            continue;
        sampler->clearGeometry();
        sampler->setGrid(std::nullopt);
        rebuild(saved.samplerId);
    }
}

void ResetFixtureSamplerGeometryCommand::doUndo()
{
    for (const Saved& saved : m_saved) {
        const auto sampler = Archive::editObject<FixtureSampler>(saved.samplerId);
        if (!sampler)
            continue;
        if (saved.geometry)
            sampler->setGeometry(saved.geometry);
        if (saved.grid)
            sampler->setGrid(saved.grid);
        rebuild(saved.samplerId);
    }
}
