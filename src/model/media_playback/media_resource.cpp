#include "model/media_playback/media_resource.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/media_clip.h"
#include "model/media_playback/panorama_content_instance.h"
#include "model/media_playback/resource_manager.h"

namespace Wyx {
namespace {

// The committed object, or null when the database, array or object is absent.
template <class T>
Archive::ConstObjectPtr<T> committedObject(Archive::ArrayId arrayId, std::uint32_t objectId)
{
    try {
        return Archive::ConstObjectPtr<T>(Archive::get(arrayId, objectId, 0));
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

// The last "."-separated section of the clip's resource path.
QString suffixOfClip(std::uint32_t clipId)
{
    const Archive::ConstObjectPtr<MediaClip> clip = committedObject<MediaClip>(MediaArrays::MediaClip, clipId);
    if (!clip || clip->getResource().isNull())
        return QString();
    const Archive::ConstObjectPtr<ResourceManager> store =
        committedObject<ResourceManager>(MediaArrays::ResourceStore, 0);
    if (!store)
        return QString();
    return store->getPath(clip->getResource()).section(QLatin1Char('.'), -1);
}

std::uint32_t scaled(qint64 value)
{
    return static_cast<std::uint32_t>(value / 10);
}

} // namespace

MediaResource::MediaResource(const MediaResourceKey& key, std::uint32_t clipId, std::uint32_t contentInstanceId,
                             qint64 value)
    : key(key)
    , clipId(clipId)
    , scaledValue(scaled(value))
{
    Archive::ConstObjectPtr<PanoramaContentInstance> instance;
    try {
        instance = Archive::getFromContext(PanoramaContentInstance::_getArrayId(), contentInstanceId, 0);
    } catch (const Archive::archive_exception&) {
        // no database or no such array: a resource without content data
    }
    if (instance) {
        contentKind = instance->contentKind;
        if (contentKind == FourthReferenceKind) {
            contentRef = instance->references[3];
        } else {
            contentRef = instance->references[2];
            fileSuffix = suffixOfClip(clipId);
        }
    }
    resourceUuid = QUuid::createUuid();
}

void MediaResource::load(Archive::InStream& in)
{
    Archive::readRecord(in, key);
    in >> clipId >> contentKind >> contentRef >> resourceUuid >> scaledValue >> fileSuffix;
}

void MediaResource::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, key);
    out << quint32(clipId) << quint32(contentKind) << quint32(contentRef) << resourceUuid << quint32(scaledValue)
        << fileSuffix;
}

std::unique_ptr<Archive::ObjectBase> MediaResource::clone() const
{
    return std::make_unique<MediaResource>(*this);
}

void MediaResource::update(std::uint32_t newClipId, qint64 value)
{
    clipId = newClipId;
    scaledValue = scaled(value);
    if (contentKind != FourthReferenceKind)
        fileSuffix = suffixOfClip(clipId);
    resourceUuid = QUuid::createUuid();
}

} // namespace Wyx
