#pragma once

// How a fixture sampler sees one fixture: where it lies on the plan, turned
// and sized. A fixture drawn once lies where its drawing lies; a fixture of
// one element drawn several times lies at the mean of its drawings.

#include <QPointF>

#include <cstdint>

struct FixturePlacement
{
    std::uint32_t fixtureId = 0xFFFFFFFFu;
    QPointF position;
    // Degrees.
    std::int32_t angle = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
