#include "io/tag_engine.h"

#include "model/core/tag_set.h"
#include "pellin_core/log_message.h"
#include "playback/active_tags_change_event.h"
#include "pellin_core/thread_sanitizer.h"
#include "playback/committed_objects.h"

#include <QCoreApplication>

TagEngine::TagEngine(AbstractSpaceEngine& spaces, InteractionBindingRuntime& interactions)
    : m_spaces(spaces)
    , m_interactions(interactions)
{
    m_tagSetOfTag.fill(None);
}

void TagEngine::load()
{
    forEachCommittedObject<TagSet>(0, [&](Archive::ObjectId id, const TagSet& set) {
        if (!set.isEnabled())
            return;
        if (id >= MaxTagSets) {
            logMessage(LogCategory::Project, LogLevel::Normal,
                       "[tags] tag set %u is beyond the engine's table of %u, skipped\n", static_cast<unsigned>(id), static_cast<unsigned>(MaxTagSets));
            return;
        }
        TagSetRecord& record = m_tagSets[id];
        record.loaded = true;
        record.fade = set.getFadeTimeHundredths();
        const std::uint32_t defaultTag = set.getDefaultTagId();
        record.defaultTag = defaultTag < MaxTags ? defaultTag : None;
        for (std::uint32_t tag : set.getTagIds()) {
            if (tag >= MaxTags)
                continue; // only a crafted project lists such a tag
            record.tags.set(tag);
            m_tagSetOfTag[tag] = static_cast<std::uint32_t>(id);
        }
    });
}

void TagEngine::applyDefaultTags()
{
    std::lock_guard<std::mutex> lock(m_tagMutex);
    for (const TagSetRecord& record : m_tagSets) {
        if (!record.loaded || record.defaultTag == None || record.tags.intersects(m_activeTags))
            continue;
        takeSnapshot();
        m_activeTags.set(record.defaultTag);
    }
}

void TagEngine::clearTables()
{
    m_tagSetOfTag.fill(None);
    for (TagSetRecord& record : m_tagSets)
        record = TagSetRecord();
}

void TagEngine::onScenesChanged(const Archive::ArrayChangeSet& changes)
{
    m_changed = m_changed || !changes.empty();
}

void TagEngine::onSpacesChanged(const Archive::ArrayChangeSet& changes)
{
    m_changed = m_changed || !changes.empty();
}

void TagEngine::onTagSetsChanged(const Archive::ArrayChangeSet& changes)
{
    m_changed = m_changed || !changes.empty();
}

void TagEngine::onTagsChanged(const Archive::ArrayChangeSet& changes)
{
    m_changed = m_changed || !changes.empty();
}

void TagEngine::reloadIfChanged(std::int64_t /*time*/)
{
    if (!m_changed)
        return;
    m_changed = false;
    clearTables();
    load();
    applyDefaultTags();
}

void TagEngine::unload()
{
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        m_snapshot.reset();
        m_activeTags.reset();
    }
    clearTables();
    m_changed = false;
}

void TagEngine::start(const std::function<void()>& callback)
{
    m_enabled = true;
    if (callback)
        callback();
}

void TagEngine::stop()
{
    m_enabled = false;
}

void TagEngine::activateTag(std::uint32_t tagId, std::int32_t /*fade*/, std::int64_t /*time*/)
{
    const std::uint32_t setId = getTagSetOfTag(tagId);
    if (setId == None)
        return;
    const TagSetRecord& record = m_tagSets[setId];
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        takeSnapshot();
        m_activeTags -= record.tags;
        m_activeTags.set(tagId);
    }
    // While enabled, the spaces of the set choose their scenes again (with
    // the set's fade for DefaultFade) once the space records know their
    // tagged scenes.
}

std::uint32_t TagEngine::getTagSetOfTag(std::uint32_t tagId) const
{
    return tagId < MaxTags ? m_tagSetOfTag[tagId] : None;
}

std::uint32_t TagEngine::getActiveTagOfTagSet(std::uint32_t tagSetId) const
{
    if (tagSetId >= MaxTagSets)
        return None;
    Pellin::Bitvector active = getActiveTags();
    active &= m_tagSets[tagSetId].tags;
    const auto first = active.find_first();
    return first == Pellin::Bitvector::npos ? None : static_cast<std::uint32_t>(first);
}

Pellin::Bitvector TagEngine::getActiveTags() const
{
    std::lock_guard<std::mutex> lock(m_tagMutex);
    return m_activeTags;
}

void TagEngine::takeSnapshot()
{
    if (!m_snapshot)
        m_snapshot = m_activeTags;
}

void TagEngine::postActiveTagsChange()
{
    std::unique_ptr<PlaybackAPI::ActiveTagsChangeEvent> event;
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        if (!m_snapshot)
            return;
        Pellin::Bitvector activated = m_activeTags - *m_snapshot;
        event = std::make_unique<PlaybackAPI::ActiveTagsChangeEvent>(m_activeTags, std::move(activated));
        m_snapshot.reset();
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        Pellin::threadSanitizerRelease(event.get());
        QCoreApplication::postEvent(application, event.release());
    }
}
