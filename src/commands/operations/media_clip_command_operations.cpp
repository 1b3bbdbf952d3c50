/*
 * Sorts candidate media files, turns accepted ones into clips and removes clips again, keeping the
 * preset numbering in step. Choosing changes nothing in the project; its importable list has the
 * form the import takes. Import and deletion each fetch the resource manager and one writable
 * preset state, then work clip by clip. Both go on without numbering when the project has no
 * preset state, but do nothing at all without a resource manager.
 */
#include "commands/operations/media_clip_command_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "media/media_decoder.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/media_clip.h"
#include "model/programming/preset_template_state.h"
#include "operations/media_clip_operations.h"
#include "operations/media_clip_undo_data.h"
#include "pellin_core/resource_manager.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <vector>

namespace VeskoOperations {

namespace {

constexpr Archive::ObjectId MediaPresetStateId = 18;
constexpr qint64 MediaCompareBlock = 64 * 1024;

Archive::ObjectPtr<PresetTemplateState> editMediaPresetState()
{
    // Looks through a read-only pointer first, so that a writable copy is requested only for a
    // state that exists.
    if (!Archive::ConstObjectPtr<PresetTemplateState>(Archive::getFromContext(0, MediaPresetStateId)))
        return Archive::ObjectPtr<PresetTemplateState>();
    return Archive::ObjectPtr<PresetTemplateState>(Archive::getMod(0, MediaPresetStateId));
}

bool isReadableMedia(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable() || info.size() == 0)
        return false;
    // The permission flags tested above can call a file readable that still fails to open, so it
    // is opened once for real. The decoder, the costliest test, comes last and decides whether the
    // content is media.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    MediaDecoder decoder;
    return decoder.open(path);
}

bool sameMediaBytes(const QString& a, const QString& b)
{
    // Different sizes settle the question before any read. Reading by blocks keeps large videos
    // out of memory: a file of 150,000 bytes is compared in three steps of 65,536, 65,536 and
    // 18,928 bytes.
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        if (first.read(MediaCompareBlock) != second.read(MediaCompareBlock))
            return false;
    }
    return true;
}

// A file already chosen in this list with the same content.
bool repeatsChosenFile(const QString& path, const QByteArray& hash, const std::vector<QByteArray>& hashes,
                       const QStringList& chosen)
{
    // hashes[i] must belong to chosen[i]. The hash is a quick filter; a match is confirmed byte by
    // byte, so two different files with equal hashes both stay importable.
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        if (hashes[i] == hash && sameMediaBytes(path, chosen[static_cast<qsizetype>(i)]))
            return true;
    }
    return false;
}

} // namespace

MediaFileChoice chooseMediaFiles(const QStringList& paths)
{
    MediaFileChoice choice;
    const TarnelProjectResourceManager* project = TarnelProjectResourceManager::find();
    std::vector<QByteArray> hashes;
    for (const QString& path : paths) {
        if (!isReadableMedia(path)) {
            choice.rejected.push_back(path);
            continue;
        }
        const QByteArray hash = ResourceManager::computeFileHash(path);
        // Without a hash the file cannot be compared with the others, so it is rejected rather
        // than imported unchecked.
        if (hash.isEmpty()) {
            choice.rejected.push_back(path);
            continue;
        }
        // With no resource manager, only repeats within the list itself can be found.
        if (project) {
            const QUuid key = project->resources().findResourceKey(path);
            // A registered resource is not enough to make a duplicate: it must also be in use by a
            // media clip. A file whose clips are all gone can therefore be imported again.
            if (!key.isNull() && project->resources().isUsed(key, TarnelOperations::MediaClipResourceType)) {
                choice.duplicates.push_back(path);
                continue;
            }
        }
        if (repeatsChosenFile(path, hash, hashes, choice.importable)) {
            choice.duplicates.push_back(path);
            continue;
        }
        // Both lists grow together and nowhere else, which keeps their indexes paired for
        // repeatsChosenFile.
        hashes.push_back(hash);
        choice.importable.push_back(path);
    }
    return choice;
}

Pellin::Bitvector importMediaFiles(const QStringList& paths)
{
    Pellin::Bitvector imported(Archive::getArrayCapacity(MediaClip::_getArrayId()));
    TarnelProjectResourceManager* project = TarnelProjectResourceManager::ensure();
    if (!project)
        return imported;
    const auto state = editMediaPresetState();
    for (const QString& path : paths) {
        TarnelOperations::MediaClipUndoData record;
        record.folderId = MediaFolderId;
        record.position = -1;
        // A failure costs this path alone: clips made earlier stay and later paths are still
        // tried.
        if (!TarnelOperations::createMediaClip(path, QString(), project->resources(), record) || record.clipId < 0)
            continue;
        const auto id = static_cast<std::uint32_t>(record.clipId);
        // The bit must exist before it is set. Id 500 in a set of 500 bits, whose last id is 499,
        // makes it grow to 501.
        if (id >= imported.size())
            imported.resize(id + 1);
        imported.set(id);
        const auto clip = Archive::findCommittedObject<MediaClip>(id);
        if (!state || !clip || clip->getResource().isNull())
            continue;
        // The numbers run on after the highest, never onto one in use; a
        // resource already numbered keeps its number. With every number held
        // the clip's template has none and offers no preset.
        if (!state->numberTemplate(clip->getResource()))
            qWarning("No preset template number is free for media clip %u", id);
    }
    return imported;
}

Pellin::Bitvector mediaClipsInUse(const Pellin::Bitvector& clips)
{
    // Sized like the input, so every id found in the input has its bit here.
    Pellin::Bitvector used(clips.size());
    for (std::size_t id = clips.find_first(); id != Pellin::Bitvector::npos; id = clips.find_next(id)) {
        if (UsageTracker::isUsedByTimeline(MediaClip::_getArrayId(), static_cast<std::uint32_t>(id)))
            used.set(id);
    }
    return used;
}

void deleteMediaClips(const Pellin::Bitvector& clips)
{
    TarnelProjectResourceManager* project = TarnelProjectResourceManager::ensure();
    if (!project)
        return;
    const auto state = editMediaPresetState();
    for (std::size_t id = clips.find_first(); id != Pellin::Bitvector::npos; id = clips.find_next(id)) {
        const auto clipId = static_cast<std::uint32_t>(id);
        // Stale ids are passed over before an undo record is built from them.
        if (!Archive::findCommittedObject<MediaClip>(clipId))
            continue;
        // The record looks up the folder that holds the clip, which need not be the media folder.
        TarnelOperations::MediaClipUndoData record(clipId);
        // Has to come before the usage test below. While the clip still held its reference, its
        // resource would count as used and the preset number would never be dropped.
        TarnelOperations::deleteMediaClip(record, project->resources());
        // The clip has left the array by now; the record still holds it, and its resource is read
        // from there.
        const Archive::ConstObjectPtr<MediaClip> clip(record.clip);
        if (!state || !clip || clip->getResource().isNull())
            continue;
        // Another clip of the same file still shows it in the preset library.
        if (!project->resources().isUsed(clip->getResource(), TarnelOperations::MediaClipResourceType))
            state->removeTemplate(clip->getResource());
    }
}

} // namespace VeskoOperations
