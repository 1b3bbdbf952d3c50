/*
 * Maps event ids to a kind and an object id, and turns that pair into names, colours and filter
 * keys on request. add() and addGoneScene() fill the map; the readers go through find() and then
 * switch on the kind. A scene takes its colour and container from its space, a tag from its tag
 * set.
 */
#include "touch/event_display_data_cache.h"

#include "pellin_core/diagnostics.h"
#include "touch/object_property_lookup.h"

#include <QCoreApplication>

namespace Touch {

namespace {

// Ids travel as ints on the schedule side and as unsigned 32-bit values in
// the object models; -1 and 0xFFFFFFFF are the same none.
std::uint32_t objectIdOf(int id)
{
    return static_cast<std::uint32_t>(id);
}

int intIdOf(std::uint32_t id)
{
    return static_cast<int>(id);
}

} // namespace

EventDisplayDataCache::EventDisplayDataCache(std::shared_ptr<const ObjectPropertyLookup> propertyLookup)
    : m_propertyLookup(std::move(propertyLookup))
{
    // The methods that use the lookup test the pointer again and return their empty result when it
    // is null.
    if (!m_propertyLookup)
        ::assertionFailed("Assert: 'propertyLookup' is FALSE", __LINE__, "models/event_display_data_cache");
}

EventDisplayDataCache::~EventDisplayDataCache() = default;

bool EventDisplayDataCache::isValidEntry(int eventId, const Entry& entry)
{
    return eventId != -1 && entry.kind != NoKind && entry.objectId != -1;
}

void EventDisplayDataCache::add(int eventId, int kind, int objectId, bool showRecurrence)
{
    const Entry entry{kind, objectId, showRecurrence};
    if (!isValidEntry(eventId, entry))
        return;
    m_entries.emplace(eventId, entry);
}

void EventDisplayDataCache::addGoneScene(int eventId, bool showRecurrence)
{
    // Stored without isValidEntry(), which refuses object id -1. emplace keeps an existing entry:
    // after add(7, SceneEvent, 3, true), a call for event 7 changes nothing.
    if (eventId != -1)
        m_entries.emplace(eventId, Entry{GoneSceneEvent, -1, showRecurrence});
}

QString EventDisplayDataCache::goneSceneText()
{
    // The class is no QObject, so the translation context is named here; changing either string
    // loses its existing translations.
    return QCoreApplication::translate("Touch::EventDisplayDataCache", "Its scene has been deleted: nothing happens");
}

const EventDisplayDataCache::Entry* EventDisplayDataCache::find(int eventId) const
{
    const auto found = m_entries.find(eventId);
    // The pointer leads into the map: adding entries leaves it valid, clear() does not.
    return found == m_entries.end() ? nullptr : &found->second;
}

bool EventDisplayDataCache::showRecurrence(int eventId) const
{
    const Entry* entry = find(eventId);
    return entry && entry->showRecurrence;
}

EventDisplayDataCache::DisplayData EventDisplayDataCache::displayData(int eventId) const
{
    const Entry* entry = find(eventId);
    if (!entry || !m_propertyLookup)
        return {};
    const ObjectPropertyLookup& lookup = *m_propertyLookup;
    const std::uint32_t object = objectIdOf(entry->objectId);
    switch (entry->kind) {
    case SceneEvent:
        return {lookup.getSceneName(object), lookup.getSpaceColour(lookup.getSceneSpaceId(object)), entry->showRecurrence};
    case TagEvent:
        return {lookup.getTagName(object), lookup.getTagSetColour(lookup.getParentTagSetId(object)), entry->showRecurrence};
    case GoneSceneEvent:
        return {goneSceneText(), QColor(Qt::gray), entry->showRecurrence};
    // An unknown kind gives no name, an invalid colour and no recurrence mark, even where
    // showRecurrence() returns true for the event.
    default:
        return {};
    }
}

std::pair<int, int> EventDisplayDataCache::filterKey(int eventId) const
{
    const Entry* entry = find(eventId);
    if (!entry || !m_propertyLookup)
        return {-1, -1};
    const std::uint32_t object = objectIdOf(entry->objectId);
    switch (entry->kind) {
    case SceneEvent:
        // Scene 12 in space 4 gives (1, 4). A space id of 0xFFFFFFFF becomes -1, the value used
        // for kinds without a container.
        return {entry->kind, intIdOf(m_propertyLookup->getSceneSpaceId(object))};
    case TagEvent:
        return {entry->kind, intIdOf(m_propertyLookup->getParentTagSetId(object))};
    default:
        return {entry->kind, -1};
    }
}

EventDisplayDataCache::Description EventDisplayDataCache::description(int eventId) const
{
    const Entry* entry = find(eventId);
    if (!entry || !m_propertyLookup)
        return {};
    const ObjectPropertyLookup& lookup = *m_propertyLookup;
    const std::uint32_t object = objectIdOf(entry->objectId);
    switch (entry->kind) {
    case SceneEvent:
        return {lookup.getSceneName(object), lookup.getSpaceName(lookup.getSceneSpaceId(object))};
    case TagEvent:
        return {lookup.getTagName(object), lookup.getTagSetName(lookup.getParentTagSetId(object))};
    case GoneSceneEvent:
        return {goneSceneText(), QString()};
    default:
        return {};
    }
}

void EventDisplayDataCache::clear()
{
    m_entries.clear();
}

} // namespace Touch
