/*
 * Keeps two maps over the same entries in step: m_byKey holds one entry per key, m_byClip the keys
 * grouped by clip id. Whatever adds, moves or erases an entry changes both, since eraseFromClips
 * finds a key by the clip id stored in m_byKey, and resourcesOfClip looks each key up with at(),
 * which throws if m_byKey lacks it.
 */
#include "model/media_playback/media_resource_index.h"

#include "archive/access.h"
#include "model/media_playback/media_resource.h"
#include "model/media_playback/media_resource_key.h"
#include "model/media_playback/panorama_content_instance.h"
#include "model/media_playback/wyx_project.h"

namespace Wyx {

// ---- index ----

std::uint32_t MediaResourceIndex::find(const MediaResourceKey& key) const
{
    const auto found = m_byKey.find(key);
    return found == m_byKey.end() ? 0xFFFFFFFFu : found->second.resourceId;
}

bool MediaResourceIndex::containsClip(std::uint32_t clipId) const
{
    return m_byClip.count(clipId) != 0;
}

void MediaResourceIndex::add(const MediaResource& resource)
{
    add(resource.key, static_cast<std::uint32_t>(resource.getObjectId()), resource.clipId);
}

void MediaResourceIndex::add(const MediaResourceKey& key, std::uint32_t resourceId, std::uint32_t clipId)
{
    // try_emplace leaves an existing entry alone, and the early return keeps m_byClip from getting
    // a second pair for the same key.
    if (!m_byKey.try_emplace(key, Entry{clipId, resourceId}).second)
        return;
    m_byClip.emplace(clipId, key); // after the entries of equal clip ids
}

void MediaResourceIndex::eraseFromClips(std::uint32_t clipId, const MediaResourceKey& key)
{
    auto [first, last] = m_byClip.equal_range(clipId);
    for (auto it = first; it != last; ++it) {
        if (it->second == key) {
            m_byClip.erase(it);
            return;
        }
    }
}

void MediaResourceIndex::setClip(const MediaResourceKey& key, std::uint32_t clipId)
{
    const auto found = m_byKey.find(key);
    if (found == m_byKey.end())
        return;
    // The entry must still hold its old clip id here, as that selects the range to search. The key
    // then joins the end of the new clip's entries, even if the clip id is unchanged.
    eraseFromClips(found->second.clipId, key);
    found->second.clipId = clipId;
    m_byClip.emplace(clipId, key);
}

void MediaResourceIndex::eraseKey(const MediaResourceKey& key)
{
    const auto found = m_byKey.find(key);
    if (found == m_byKey.end())
        return;
    eraseFromClips(found->second.clipId, key);
    m_byKey.erase(found);
}

std::vector<std::uint32_t> MediaResourceIndex::resourcesOfClip(std::uint32_t clipId) const
{
    std::vector<std::uint32_t> ids;
    auto [first, last] = m_byClip.equal_range(clipId);
    for (auto it = first; it != last; ++it)
        ids.push_back(m_byKey.at(it->second).resourceId);
    return ids;
}

void MediaResourceIndex::eraseClip(std::uint32_t clipId)
{
    auto [first, last] = m_byClip.equal_range(clipId);
    // m_byKey goes first, because the keys to erase are read from the m_byClip range that the last
    // step destroys.
    for (auto it = first; it != last; ++it)
        m_byKey.erase(it->second);
    m_byClip.erase(first, last);
}

} // namespace Wyx
