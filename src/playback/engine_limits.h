#pragma once

// The sizes of the engine's tables, indexed by object id. The project's array
// capacities keep ids below them; the engine still skips any id beyond.

#include <cstdint>

namespace Tarnel {

constexpr std::uint32_t MAX_CROSSFADEPATH_OBJECTS = 16;
constexpr std::uint32_t MAX_DIMMERCURVE_OBJECTS = 32;
constexpr std::uint32_t MAX_ENGINE_FXTABLE_OBJECTS = 32;
constexpr std::uint32_t MAX_CUELIST_PLAYBACKS = 500;
constexpr std::uint32_t MAX_STATIC_SCENE_PLAYBACKS = 500;
constexpr std::uint32_t MAX_CONTROLLER_OUTPUTS = 40;
constexpr std::uint32_t MAX_PLAY_FIX_ELEMENTS = 2000;

} // namespace Tarnel
