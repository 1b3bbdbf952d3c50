#include "appengine/universe_name_cache.h"

UniverseNameCache::UniverseNameCache(QObject* parent)
    : QObject(parent)
{
}

UniverseNameCache::~UniverseNameCache() = default;

void UniverseNameCache::retranslate()
{
}
