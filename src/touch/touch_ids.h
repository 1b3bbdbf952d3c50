#pragma once

// The ids a touch panel works with: project object ids (all bits set for
// none) and the 8-bit skin ids of a theme (255 for none).

#include <cstdint>

namespace Touch {

using TagId = std::uint32_t;
using TagSetId = std::uint32_t;
using SceneId = std::uint32_t;
using SpaceId = std::uint32_t;
using GroupId = std::uint32_t;
using SkinId = std::uint8_t;

constexpr std::uint32_t NoId = 0xFFFFFFFFu;
// No parent space: the lists start at the top of the space tree.
constexpr SpaceId NoSpace = NoId;
constexpr SkinId NoSkin = 255;

} // namespace Touch
