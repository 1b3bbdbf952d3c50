#pragma once

// The resource store of a media database, object 0 of array 10. Only looked
// up here: the media-playback product makes and saves it.

#include "archive/database.h"
#include "archive/object_base.h"
#include "model/media_playback/wyx_project.h"
#include "pellin_core/resource_manager.h"

namespace Wyx {

class ResourceManager : public Archive::ObjectBase, public ::ResourceManager
{
public:
    static constexpr Archive::ArrayId _getArrayId() { return MediaArrays::ResourceStore; }
};

} // namespace Wyx
