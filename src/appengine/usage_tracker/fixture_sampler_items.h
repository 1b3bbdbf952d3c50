#pragma once

// The fixtures a fixture sampler covers, as the sampler's grid sees them: per
// fixture its plan position, rotation, the plan distance between neighbouring
// elements and the size of its element grid. The fixture-sampler layout and
// its commands start from these. Read as the calling thread sees the project.

#include <QPointF>

#include <cstdint>
#include <vector>

struct FixtureSamplerItem {
    std::uint32_t fixtureId = 0xFFFFFFFFu;
    QPointF position;
    // Degrees.
    std::int32_t rotation = 0;
    // Plan units between neighbouring elements.
    std::uint32_t spacingX = 0;
    std::uint32_t spacingY = 0;
    // The fixture model's element grid, at least 1 by 1.
    std::uint16_t columns = 1;
    std::uint16_t rows = 1;
};

// The group's fixtures (nested groups included), each at its first instance,
// positions on the plan (the instance's position plus those of the spaces it
// sits in). Fixtures without an instance are left out.
std::vector<FixtureSamplerItem> samplerItemsOfGroup(std::uint32_t groupId);
// The fixtures placed directly in the space, positions in the space's own
// coordinates.
std::vector<FixtureSamplerItem> samplerItemsOfSpace(std::uint32_t spaceId);
