#include "commands/fixture_sampler_command.h"

#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "programming/timeline_builder.h"

#include <cmath>
#include <utility>

namespace {

void exchange(FixtureSamplerGeometry& a, FixtureSamplerGeometry& b, unsigned fields)
{
    if (fields & FixtureSamplerCommand::Position)
        std::swap(a.position, b.position);
    if (fields & FixtureSamplerCommand::Size)
        std::swap(a.size, b.size);
    if (fields & FixtureSamplerCommand::Angle)
        std::swap(a.angle, b.angle);
}

void copyFields(FixtureSamplerGeometry& to, const FixtureSamplerGeometry& from, unsigned fields)
{
    if (fields & FixtureSamplerCommand::Position)
        to.position = from.position;
    if (fields & FixtureSamplerCommand::Size)
        to.size = from.size;
    if (fields & FixtureSamplerCommand::Angle)
        to.angle = from.angle;
}

} // namespace

void FixtureSamplerCommand::swapGeometry(std::uint32_t samplerId, FixtureSamplerGeometry& held, unsigned fields,
                                         bool& wasExplicit, bool undo)
{
    const auto sampler = Archive::editObject<FixtureSampler>(samplerId);
    if (!sampler)
        return;
    if (undo && !wasExplicit) {
        // The redo made an automatic rectangle explicit: automatic again.
        if (sampler->getGeometry())
            copyFields(held, *sampler->getGeometry(), fields);
        sampler->clearGeometry();
        wasExplicit = true;
        return;
    }
    if (sampler->getGeometry()) {
        FixtureSamplerGeometry geometry = *sampler->getGeometry();
        exchange(geometry, held, fields);
        sampler->setGeometry(geometry);
        wasExplicit = true;
        return;
    }
    // Read before the edit, so the fitted rectangle is the one the user saw.
    FixtureSamplerGeometry geometry = FixtureSamplers::defaultRect(samplerId);
    copyFields(geometry, held, fields);
    sampler->setGeometry(geometry);
    wasExplicit = false;
}

bool FixtureSamplerCommand::hasGeometry(std::uint32_t samplerId, const FixtureSamplerGeometry& values, unsigned fields)
{
    const auto sampler = Archive::findCommittedObject<FixtureSampler>(samplerId);
    if (!sampler || !sampler->getGeometry())
        return false;
    const FixtureSamplerGeometry& current = *sampler->getGeometry();
    return (!(fields & Position) || current.position == values.position)
           && (!(fields & Size) || current.size == values.size) && (!(fields & Angle) || current.angle == values.angle);
}

bool FixtureSamplerCommand::isFinite(const FixtureSamplerGeometry& values, unsigned fields)
{
    const bool position = std::isfinite(values.position.x()) && std::isfinite(values.position.y());
    const bool size = std::isfinite(values.size.width()) && std::isfinite(values.size.height());
    return (!(fields & Position) || position) && (!(fields & Size) || size)
           && (!(fields & Angle) || std::isfinite(values.angle));
}

void FixtureSamplerCommand::rebuild(std::uint32_t samplerId)
{
    FixtureSamplers::refresh(samplerId, m_operations);
}

void FixtureSamplerCommand::afterEdit()
{
    TimelineBuilder::queueOperations(m_operations);
    m_operations.clear();
}
