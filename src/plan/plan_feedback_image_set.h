#pragma once

// The pictures the plan's live feedback draws with: four shared images and
// three caches of images made per colour or size, all empty until the
// feedback first draws.

#include <QImage>

#include <array>
#include <cstdint>
#include <map>

struct PlanFeedbackImageSet
{
    std::array<QImage, 4> images;
    std::array<std::map<std::uint32_t, QImage>, 3> caches;
};
