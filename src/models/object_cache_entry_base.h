#pragma once

// The common base of every object cache entry, whatever its object class:
// a model whose indexes carry entries of several caches keeps them as this
// and asks which kind each is.

namespace Archive {

class ObjectCacheEntryBase
{
public:
    virtual ~ObjectCacheEntryBase() = default;
};

} // namespace Archive
