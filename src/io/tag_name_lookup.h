#pragma once

// Tag display names, cached.

#include "io/caching_name_lookup.h"

class TagNameLookup final : public CachingNameLookup
{
protected:
    QString computeName(std::uint32_t id) override;
};
