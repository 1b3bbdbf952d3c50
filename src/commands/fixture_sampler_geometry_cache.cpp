#include "commands/fixture_sampler_geometry_cache.h"

#include "archive/typed_access.h"
#include "model/programming/fixture_sampler.h"

#include <algorithm>

FixtureSamplerGeometryCache::FixtureSamplerGeometryCache() : m_slots(SlotCount), m_defaults(SlotCount) {}

void FixtureSamplerGeometryCache::rebuild(Archive::DatabaseId databaseId)
{
    clear();
    forgetAllDefaults();
    auto samplers = Archive::ObjectIterator<FixtureSampler>::begin(databaseId);
    while (samplers.next()) {
        const Archive::ObjectId id = samplers.getObjectId();
        if (id < SlotCount)
            m_slots[id] = samplers->getGeometry();
    }
}

void FixtureSamplerGeometryCache::clear()
{
    std::fill(m_slots.begin(), m_slots.end(), std::nullopt);
}

const std::optional<FixtureSamplerGeometry>& FixtureSamplerGeometryCache::geometry(Archive::ObjectId samplerId) const
{
    static const std::optional<FixtureSamplerGeometry> none;
    return samplerId < SlotCount ? m_slots[samplerId] : none;
}

std::size_t FixtureSamplerGeometryCache::filledCount() const
{
    return std::size_t(std::count_if(m_slots.begin(), m_slots.end(), [](const auto& slot) { return slot.has_value(); }));
}

const SamplerDefaultGeometry* FixtureSamplerGeometryCache::findDefault(Archive::ObjectId samplerId) const
{
    if (samplerId >= SlotCount || !m_defaults[samplerId])
        return nullptr;
    return &*m_defaults[samplerId];
}

void FixtureSamplerGeometryCache::storeDefault(Archive::ObjectId samplerId, const SamplerDefaultGeometry& geometry)
{
    if (samplerId < SlotCount)
        m_defaults[samplerId] = geometry;
}

void FixtureSamplerGeometryCache::forgetDefault(Archive::ObjectId samplerId)
{
    if (samplerId < SlotCount)
        m_defaults[samplerId].reset();
}

void FixtureSamplerGeometryCache::forgetAllDefaults()
{
    std::fill(m_defaults.begin(), m_defaults.end(), std::nullopt);
}

std::size_t FixtureSamplerGeometryCache::defaultCount() const
{
    return std::size_t(
        std::count_if(m_defaults.begin(), m_defaults.end(), [](const auto& slot) { return slot.has_value(); }));
}
