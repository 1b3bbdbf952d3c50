#pragma once

// The preset templates of the scene editor: the built-in effects plus one for
// every media clip and static scene of the open project. The project numbers
// them in its preset template state, so that its timeline elements keep
// naming the same template each time it is opened; the library applies
// those numbers, numbers the built-ins a project has not met yet, and
// follows the project's clips and scenes while it is open. Its default
// template, the one new elements and new dynamic scenes start with, is the
// Colour Sequence.

#include "programming/presets/preset_library.h"

#include <cstdint>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class MediaClip;
class Scene;
class MediaMetaDataProvider;
namespace PresetTemplates {
class DrawnIcons;
} // namespace PresetTemplates

class VeskoPresetLibrary : public PresetTemplates::Library
{
    Q_OBJECT

public:
    // The catalogue's icons come from `icons`, which outlives the library.
    VeskoPresetLibrary(MediaMetaDataProvider& media, PresetTemplates::DrawnIcons& icons, QObject* parent = nullptr);
    ~VeskoPresetLibrary() override;

    QUuid defaultTemplateUuid() const override;
    // The number of built-in templates, which come first.
    int getBuiltInCount() const { return m_builtInCount; }

    // Each adds the template of the committed object; an id naming none adds
    // nothing.
    void addMediaPresetTemplate(std::uint32_t clipId);
    void addScenePresetTemplate(std::uint32_t sceneId);

    // Inside the caller's open edit transaction: repairs numbers the
    // project's state holds twice (or holds as none) and numbers the
    // templates it does not know yet, in library order.
    void assignPresetTemplateIds();
    // Adds the project's media and static-scene templates, then applies the
    // project's numbers.
    void activateProject();
    // Back to the built-ins, none numbered.
    void deactivateProject();
    // Applies the committed numbers of the project.
    void refreshIds();

    // Follow the open project's edits.
    void onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>& changes);
    void onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes);

    // The scene behind a static-scene template, and its space; -1 when no
    // template has the id, it is not a scene's, or the scene is gone (space).
    std::int32_t getSceneId(std::uint16_t templateId) const;
    std::int32_t getSpaceId(std::uint16_t templateId) const;

private:
    MediaMetaDataProvider& m_media;
    int m_builtInCount = 0;
};
