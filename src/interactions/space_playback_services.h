#pragma once

// What a space's interaction endpoints ask of the running playback: the
// scene active in the space, starting a scene, and the space's intensity
// master. The space engine fills it from the playback engine it belongs to,
// so the endpoints never include the engine that owns them. Every hook acts
// at the engine's current time.

#include <cstdint>
#include <functional>

struct SpacePlaybackServices
{
    // The scene active in the space (0xFFFFFFFF for none).
    std::function<std::uint32_t(std::uint32_t spaceId)> activeScene;
    // Starts the scene in its space with the scene's own fade.
    std::function<void(std::uint32_t sceneId)> startScene;
    // The master's level in percent.
    std::function<std::int32_t(std::uint32_t masterKey)> masterLevel;
    // Sets the master to a level (65536 is full) at once.
    std::function<void(std::uint32_t masterKey, std::int32_t level)> setMasterLevel;
};
