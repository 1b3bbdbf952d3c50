#pragma once

// The display name of an object by id, for long lists that ask for the same
// names again and again (scene lists of a scene-advance transform, tag lists,
// object cards).

#include <QString>

#include <cstdint>

class NameLookup
{
public:
    virtual ~NameLookup() = default;
    virtual QString lookup(std::uint32_t id) = 0;
};
