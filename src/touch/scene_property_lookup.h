#pragma once

// The scene side of the object lookups the schedule page uses: a scene's space and name.

#include "touch/touch_ids.h"

#include <QColor>
#include <QString>

namespace Touch {

class ScenePropertyLookup
{
public:
    virtual ~ScenePropertyLookup() = default;

    // NoId for an unknown scene.
    virtual SpaceId getSceneSpaceId(SceneId sceneId) const = 0;
    // Empty for an unknown scene.
    virtual QString getSceneName(SceneId sceneId) const = 0;
};

} // namespace Touch
