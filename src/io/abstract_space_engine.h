#pragma once

// What the tag engine needs of the space engine: start a scene in its space,
// and switch a space off naming the scene it had started.

#include <cstdint>

class AbstractSpaceEngine
{
public:
    virtual ~AbstractSpaceEngine() = default;

    virtual void startScene(std::uint32_t sceneId, std::int32_t fade, std::int64_t time) = 0;
    virtual void setSpaceOff(std::uint32_t sceneId, std::int32_t fade, std::int64_t time) = 0;
};
