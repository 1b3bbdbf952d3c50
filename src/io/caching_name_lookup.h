#pragma once

// A name lookup that keeps every name it has produced. The cache is only
// emptied on request: a name changed after its first lookup keeps its old
// text until the owner clears the cache (or makes a new lookup) when the
// project's names may have changed.

#include "io/name_lookup.h"

#include <map>

class CachingNameLookup : public NameLookup
{
public:
    QString lookup(std::uint32_t id) final;
    // Names are read afresh from the next lookup on.
    void clearCache() { m_cache.clear(); }

protected:
    virtual QString computeName(std::uint32_t id) = 0;

private:
    std::map<std::uint32_t, QString> m_cache;
};
