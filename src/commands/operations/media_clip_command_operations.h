#pragma once

// The media-clip operations of the import and delete commands: which files
// can become clips (readable media, not yet in the project, each content
// once), importing them as clips of the media folder with their places in
// the preset numbering, which clips timelines use, and deleting clips with
// their folder entries, resource references and preset numbers. The queries
// read the committed project; importing and deleting run inside the caller's
// edit transaction on the current project.

#include "pellin_core/id_set.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace VeskoOperations {

// The media folder new clips go to.
inline constexpr std::int32_t MediaFolderId = 0;

struct MediaFileChoice
{
    // In the order given.
    QStringList importable;
    // Missing, empty, unreadable or not media: told to the user.
    QStringList rejected;
    // Already a clip's file in the project, or the same content as an
    // earlier file of the list: left out silently.
    QStringList duplicates;
};

// Sorts the paths; reads the files and the committed resource registry.
MediaFileChoice chooseMediaFiles(const QStringList& paths);

// One clip per path, in order, each in the media folder with the next clip
// number and a preset number after the highest one held. A file that has
// become unreadable since it was chosen is left out. The new clips' ids.
Pellin::Bitvector importMediaFiles(const QStringList& paths);

// The clips of the set that a timeline uses.
Pellin::Bitvector mediaClipsInUse(const Pellin::Bitvector& clips);

// Each clip of the set in increasing id: out of the folder that holds it,
// out of the array, one resource reference less and, when nothing else uses
// the resource, its preset number dropped. Ids naming no clip are skipped.
void deleteMediaClips(const Pellin::Bitvector& clips);

} // namespace VeskoOperations
