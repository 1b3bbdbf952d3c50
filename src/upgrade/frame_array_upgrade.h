#pragma once

// Conversion of the frame arrays of timeline elements from older projects:
// the pixel matrix each frame array renders, and one frame array of its own
// for every element that renders into one.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

namespace LegacyUpgrade {

// Before 112 and from 120 to 124: each frame array an element names takes the
// element's pixel matrix as its source. Up to 502: an element naming a frame
// array that is missing or already claimed by an earlier element gets an
// unused one (lowest id first) or a new one; unused frame arrays left over are
// deleted.
void fixupFrameArrays(ArchiveVersion version, Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
