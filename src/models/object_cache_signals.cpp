/*
 * Defines the constructor, which hands the parent to QObject, and the destructor.
 */
#include "models/object_cache_signals.h"

namespace Archive {

ObjectCacheSignals::ObjectCacheSignals(QObject* parent)
    : QObject(parent)
{
}

ObjectCacheSignals::~ObjectCacheSignals() = default;

} // namespace Archive
