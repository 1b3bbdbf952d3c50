#include "model/media_playback/wyx_project.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"

namespace Wyx {
namespace {

constexpr std::uint32_t File = Archive::StorageBinary;

constexpr Archive::ArrayInitialiser mediaArrays[] = {
    {MediaArrays::Project, File, "project", 200},
    {MediaArrays::MediaClip, File, "media_clip", 200},
    {MediaArrays::Playlist, File, "playlist", 200},
    {MediaArrays::Schedule, File, "schedule", 1000},
    {MediaArrays::PanoramaContent, File, "panorama_content", 5000},
    {MediaArrays::MediaResource, File, "media_resources", 20000},
    {Archive::NO_ID, 0, "", 0},
};

// A set entry: two uint32. A map entry of the sets: its key and an empty set.
constexpr quint64 MinPairSetsEntry = 4 + 2 + 4;
constexpr quint64 MinPairTextsEntry = 4 + 4 + 4;

// The committed object, or null when the database, array or object is absent.
template <class T>
Archive::ConstObjectPtr<T> lookUp(Archive::ArrayId arrayId, std::uint32_t objectId)
{
    try {
        return Archive::ConstObjectPtr<T>(Archive::get(arrayId, objectId, 0));
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

} // namespace

const Archive::ArrayInitialiser* mediaArrayDefinitions()
{
    return mediaArrays;
}

// ---- project ----

void Project::load(Archive::InStream& in)
{
    in >> textA >> uuidA >> uuidB >> numberA >> name;

    pairSets.clear();
    in.beginTag(Archive::TagMap);
    const quint32 setCount = in.readCount(MinPairSetsEntry);
    for (quint32 i = 0; i < setCount; ++i) {
        quint32 key = 0;
        in >> key;
        std::set<NumberPair> pairs;
        in.beginTag(Archive::TagSet);
        const quint32 pairCount = in.readCount(8);
        for (quint32 j = 0; j < pairCount; ++j) {
            quint32 first = 0;
            quint32 second = 0;
            in >> first >> second;
            pairs.emplace(first, second);
        }
        in.endTag(Archive::TagSet);
        pairSets[key] = std::move(pairs);
    }
    in.endTag(Archive::TagMap);

    pairTexts.clear();
    in.beginTag(Archive::TagMap);
    const quint32 textCount = in.readCount(MinPairTextsEntry);
    for (quint32 i = 0; i < textCount; ++i) {
        quint32 first = 0;
        quint32 second = 0;
        QString text;
        in >> first >> second >> text;
        pairTexts[{first, second}] = text;
    }
    in.endTag(Archive::TagMap);
}

void Project::save(Archive::OutStream& out) const
{
    out << textA << uuidA << uuidB << quint32(numberA) << name;

    out.beginTag(Archive::TagMap, true);
    out << quint32(pairSets.size());
    for (const auto& [key, pairs] : pairSets) {
        out << quint32(key);
        out.beginTag(Archive::TagSet, true);
        out << quint32(pairs.size());
        for (const NumberPair& pair : pairs)
            out << quint32(pair.first) << quint32(pair.second);
        out.endTag(Archive::TagSet);
    }
    out.endTag(Archive::TagMap);

    out.beginTag(Archive::TagMap, true);
    out << quint32(pairTexts.size());
    for (const auto& [pair, text] : pairTexts)
        out << quint32(pair.first) << quint32(pair.second) << text;
    out.endTag(Archive::TagMap);
}

std::unique_ptr<Archive::ObjectBase> Project::clone() const
{
    return std::make_unique<Project>(*this);
}

QString Project::text(std::uint32_t first, std::uint32_t second) const
{
    const auto found = pairTexts.find({first, second});
    return found == pairTexts.end() ? QString() : found->second;
}

void Project::setText(std::uint32_t first, std::uint32_t second, const QString& text)
{
    pairTexts[{first, second}] = text;
}

QString Project::displayName(std::uint32_t id)
{
    if (id == 0xFFFFFFFFu)
        return QString();
    const Archive::ConstObjectPtr<Project> project = lookUp<Project>(_getArrayId(), id);
    return project ? project->name : QString();
}

} // namespace Wyx
