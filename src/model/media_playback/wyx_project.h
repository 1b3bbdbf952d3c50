#pragma once

// The media-playback project: its database layout, the project record, the
// media resources made from media clips for panorama content, and an
// in-memory index of those resources.

#include "archive/database.h"
#include "archive/object_base.h"
#include "archive/record_code.h"
#include "pellin_core/resource_manager.h"

#include <QString>
#include <QUuid>

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Wyx {

// The arrays a media database is made with, ended by an array id of NO_ID:
// 1 "project", 3 "media_clip", 5 "playlist", 6 "schedule",
// 8 "panorama_content", 9 "media_resources".
const Archive::ArrayInitialiser* mediaArrayDefinitions();

// Arrays of the media database that the classes address by number.
namespace MediaArrays {
constexpr Archive::ArrayId Project = 1;
constexpr Archive::ArrayId Panorama = 2;
constexpr Archive::ArrayId MediaClip = 3;
constexpr Archive::ArrayId Playlist = 5;
constexpr Archive::ArrayId Schedule = 6;
constexpr Archive::ArrayId PanoramaContent = 8;
constexpr Archive::ArrayId MediaResource = 9;
constexpr Archive::ArrayId ResourceStore = 10;
constexpr Archive::ArrayId User = 11;
} // namespace MediaArrays

// The database id the media database takes beside the lighting project.
constexpr Archive::DatabaseId MediaDatabaseId = 3;

class Project : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(350)
    static constexpr Archive::ArrayId _getArrayId() { return MediaArrays::Project; }

    using NumberPair = std::pair<std::uint32_t, std::uint32_t>;

    // Texts, identifiers, number and name, then the two maps; no version branches.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // The text stored for the pair, empty when absent.
    QString text(std::uint32_t first, std::uint32_t second) const;
    void setText(std::uint32_t first, std::uint32_t second, const QString& text);

    // The name of the project of that id in the current database; empty for
    // the none id, a missing project or an unnamed one.
    static QString displayName(std::uint32_t id);

    QString textA;
    QUuid uuidA;
    QUuid uuidB;
    std::uint32_t numberA = 0;
    QString name;
    std::map<std::uint32_t, std::set<NumberPair>> pairSets;
    std::map<NumberPair, QString> pairTexts;
};

// Identity of a media resource: three numbers, none set by default.
class MediaResourceKey
{
public:
    ARCHIVE_RECORD_CODE(MediaResourceKey, 376)

    MediaResourceKey() = default;
    MediaResourceKey(std::uint32_t a, std::uint32_t b, std::uint32_t c) : values{a, b, c} {}

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    auto operator<=>(const MediaResourceKey&) const = default;

    std::array<std::uint32_t, 3> values{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
};

// A media resource derived from a media clip for one panorama content instance.
class MediaResource : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(377)
    static constexpr Archive::ArrayId _getArrayId() { return MediaArrays::MediaResource; }

    // The content kind whose resources refer to the instance's fourth reference.
    static constexpr std::uint32_t FourthReferenceKind = 252;

    MediaResource() = default;
    // Takes kind and reference from the content instance (as the calling
    // thread sees the database) and the file suffix from the clip's resource
    // path; the value is stored divided by ten. A new random identifier.
    MediaResource(const MediaResourceKey& key, std::uint32_t clipId, std::uint32_t contentInstanceId, qint64 value);

    // No version branches.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Another clip and value; the suffix is taken anew (unless the resource
    // refers to a fourth reference) and the identifier drawn anew.
    void update(std::uint32_t newClipId, qint64 value);

    MediaResourceKey key;
    std::uint32_t clipId = 0xFFFFFFFFu;
    std::uint32_t contentKind = 254;
    std::uint32_t contentRef = 0xFFFFFFFFu;
    QUuid resourceUuid;
    std::uint32_t scaledValue = 0;
    QString fileSuffix;
};

// The resource store of a media database, object 0 of array 10. Only looked
// up here: the media-playback product makes and saves it.
class ResourceManager : public Archive::ObjectBase, public ::ResourceManager
{
public:
    static constexpr Archive::ArrayId _getArrayId() { return MediaArrays::ResourceStore; }
};

// An in-memory index of media resources by key (unique) and by clip id
// (entries of one clip in the order they were added). Never saved.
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
