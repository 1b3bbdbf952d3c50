/*
 * Accepts notices of language changes and of edits to controllers, remote devices and universes.
 * The handlers have empty bodies, so a call changes no state and emits no signal.
 */
#include "appengine/universe_name_cache.h"

#include "archive/array_change.h"
#include "archive/change_signals.h"

UniverseNameCache::UniverseNameCache(QObject* parent)
    : QObject(parent)
{
}

UniverseNameCache::~UniverseNameCache() = default;

void UniverseNameCache::retranslate()
{
}

void UniverseNameCache::onControllerChanged(const Archive::ObjectChangeSignal&)
{
}

void UniverseNameCache::onRemoteDeviceArrayChanged(const Archive::ArrayChange<RemoteDevice>&)
{
}

void UniverseNameCache::onUniverseArrayChanged(const Archive::ArrayChangeSignal&)
{
}
