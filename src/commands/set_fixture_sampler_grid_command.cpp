#include "commands/set_fixture_sampler_grid_command.h"

#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"

#include <utility>

SetFixtureSamplerGridCommand::SetFixtureSamplerGridCommand(const QString& text, std::uint32_t samplerId,
                                                           std::uint16_t count)
    : FixtureSamplerCommand(text)
    , m_samplerId(samplerId)
    , m_count(count)
{
}

bool SetFixtureSamplerGridCommand::isValid() const
{
    if (m_count == 0 || m_count > MaxGridCount)
        return false;
    const auto sampler = Archive::findCommittedObject<FixtureSampler>(m_samplerId);
    if (!sampler)
        return false;
    return !sampler->getGrid() || count(*sampler->getGrid()) != m_count;
}

bool SetFixtureSamplerGridCommand::mergeNext(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const SetFixtureSamplerGridCommand*>(other);
    return same && same->id() == id() && same->m_samplerId == m_samplerId;
}

void SetFixtureSamplerGridCommand::doRedo()
{
    const auto sampler = Archive::editObject<FixtureSampler>(m_samplerId);
    if (!sampler)
        return;
    if (sampler->getGrid()) {
        FixtureSampler::Grid grid = *sampler->getGrid();
        const std::uint16_t previous = count(grid);
        setCount(grid, m_count);
        sampler->setGrid(grid);
        m_count = previous;
        m_wasExplicit = true;
    } else {
        FixtureSampler::Grid grid = FixtureSamplers::defaultGridSize(m_samplerId);
        setCount(grid, m_count);
        sampler->setGrid(grid);
        m_wasExplicit = false;
    }
    rebuild(m_samplerId);
}

void SetFixtureSamplerGridCommand::doUndo()
{
    const auto sampler = Archive::editObject<FixtureSampler>(m_samplerId);
    if (!sampler)
        return;
    if (m_wasExplicit && sampler->getGrid()) {
        FixtureSampler::Grid grid = *sampler->getGrid();
        const std::uint16_t previous = count(grid);
        setCount(grid, m_count);
        sampler->setGrid(grid);
        m_count = previous;
    } else {
        // The redo made an automatic grid explicit: automatic again.
        if (sampler->getGrid())
            m_count = count(*sampler->getGrid());
        sampler->setGrid(std::nullopt);
        m_wasExplicit = true;
    }
    rebuild(m_samplerId);
}
