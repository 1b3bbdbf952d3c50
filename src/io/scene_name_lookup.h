#pragma once

// Scene names without their number, cached.

#include "io/caching_name_lookup.h"

class SceneNameLookup final : public CachingNameLookup
{
protected:
    QString computeName(std::uint32_t id) override;
};
