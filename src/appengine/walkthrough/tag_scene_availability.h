#pragma once

// Available in the selection mode while the open project holds a tag and a
// scene of a known type (static, dynamic or timeline) to link to it.

#include "appengine/walkthrough/select_state_availability.h"

#include <cstdint>
#include <memory>

namespace Archive {
class ArrayTransponder;
} // namespace Archive

class TagSceneAvailability : public SelectStateAvailability
{
    Q_OBJECT

public:
    TagSceneAvailability(QAbstractState* projectOpen, QAbstractState* select);
    ~TagSceneAvailability() override;

    bool isAvailable() const override;

    // Scenes of a known type in the current project.
    static int countKnownScenes();

private:
    void onProjectOpened();
    void onProjectClosed();

    std::int32_t m_databaseId = -1;
    std::unique_ptr<Archive::ArrayTransponder> m_scenes;
    std::unique_ptr<Archive::ArrayTransponder> m_tags;
    int m_sceneCount = 0;
};
