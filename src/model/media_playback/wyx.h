#pragma once

// The object classes of the media-playback product: projects, panoramas, playlists and play
// actions, media resources, users and overrides.

#include "archive/directory.h"
#include "model/media_playback/wyx_panorama.h"
#include "model/media_playback/wyx_playlist.h"
#include "model/media_playback/wyx_project.h"
#include "model/media_playback/user.h"

namespace Wyx {

// Numbers the playlists.
using PlaylistDirectory = ArchiveDirectory<Playlist, 5u, 404>;

} // namespace Wyx
