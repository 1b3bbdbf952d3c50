#pragma once

// An in-memory index of media resources by key (unique) and by clip id
// (entries of one clip in the order they were added). Never saved.

#include "model/media_playback/media_resource.h"
#include "model/media_playback/media_resource_key.h"
#include "model/media_playback/wyx_project.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Wyx {

class MediaResourceIndex
{
public:
    // The resource id of the key, 0xFFFFFFFF when absent.
    std::uint32_t find(const MediaResourceKey& key) const;
    bool containsClip(std::uint32_t clipId) const;
    // A key already present keeps its entry.
    void add(const MediaResource& resource);
    void add(const MediaResourceKey& key, std::uint32_t resourceId, std::uint32_t clipId);
    void setClip(const MediaResourceKey& key, std::uint32_t clipId);
    void eraseKey(const MediaResourceKey& key);
    std::vector<std::uint32_t> resourcesOfClip(std::uint32_t clipId) const;
    void eraseClip(std::uint32_t clipId);
    std::size_t size() const { return m_byKey.size(); }

private:
    struct Entry
    {
        std::uint32_t clipId = 0xFFFFFFFFu;
        std::uint32_t resourceId = 0xFFFFFFFFu;
    };
    void eraseFromClips(std::uint32_t clipId, const MediaResourceKey& key);

    std::map<MediaResourceKey, Entry> m_byKey;
    std::multimap<std::uint32_t, MediaResourceKey> m_byClip;
};

} // namespace Wyx
