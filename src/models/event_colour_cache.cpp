/*
 * Resolves an event to the object it schedules and then to a colour. Tag set colours are cached
 * here, as a palette colour once given must stay with its set; scene colours are asked of the
 * space metadata on each call and so follow its changes.
 */
#include "models/event_colour_cache.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "plan/geometry/space_meta_data.h"

EventColourCache::EventColourCache(const SpaceMetaData& spaces) : m_spaces(spaces) {}

// The reference points into a std::map, whose entries stay put when others are added, so it holds
// until clear() or the cache's end.
const QColor& EventColourCache::tagSetColour(std::uint32_t tagSetId)
{
    if (const auto cached = m_tagSetColours.find(tagSetId); cached != m_tagSetColours.end())
        return cached->second;
    const auto tagSet = Archive::findCommittedObject<TagSet>(tagSetId);
    if (!tagSet)
        return m_defaultColour;
    QColor colour;
    // A stored 0 means no colour of its own. The index moves only here and wraps after ten, so the
    // eleventh such set shares the first one's colour.
    if (const std::uint32_t stored = tagSet->getColour(); stored != 0) {
        colour = QColor::fromRgba(stored);
    } else {
        colour = QColor::fromRgba(fallbackPalette[std::size_t(m_nextPaletteIndex)]);
        m_nextPaletteIndex = (m_nextPaletteIndex + 1) % int(fallbackPalette.size());
    }
    if (!colour.isValid())
        return m_defaultColour;
    return m_tagSetColours.emplace(tagSetId, colour).first->second;
}

QColor EventColourCache::eventColour(std::uint32_t eventId)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    if (!event)
        return m_defaultColour;
    const std::uint32_t objectId = event->getDataObjectId();
    if (event->getDataObjectArray() == Scene::_getArrayId()) {
        const auto scene = Archive::findCommittedObject<Scene>(objectId);
        return scene ? m_spaces.colour(scene->getLocation().spaceId) : m_defaultColour;
    }
    if (event->getDataObjectArray() == Tag::_getArrayId()) {
        const std::uint32_t tagSetId = UsageTracker::getTagSetOfTag(objectId);
        return tagSetId == UsageRecords::NoId ? m_defaultColour : tagSetColour(tagSetId);
    }
    return m_defaultColour;
}
