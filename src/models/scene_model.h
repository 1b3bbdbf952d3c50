#pragma once

// The project's scenes for the browser.

#include "pellin_widgets/models/archive_object_model.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Scene;

class SceneModel : public ArchiveObjectModel
{
    Q_OBJECT

public:
    explicit SceneModel(QObject* parent = nullptr);
    ~SceneModel() override;


    // The open project's objects (at activation).
    void reload();
    // Follow the open project's edits.
    void onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes);

private:
};
