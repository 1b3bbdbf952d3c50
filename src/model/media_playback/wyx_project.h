#pragma once

// The media-playback project: its database layout, the project record, the
// media resources made from media clips for panorama content, and an
// in-memory index of those resources.

#include "archive/database.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace Wyx {

// The arrays a media database is made with, ended by an array id of NO_ID:
// 1 "project", 3 "media_clip", 5 "playlist", 6 "schedule",
// 8 "panorama_content", 9 "media_resources".
const Archive::ArrayInitialiser* mediaArrayDefinitions();

namespace MediaArrays {

// Arrays of the media database that the classes address by number.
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

} // namespace Wyx
