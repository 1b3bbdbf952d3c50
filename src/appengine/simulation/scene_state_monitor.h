#pragma once

// Which scenes are active in the running engine, from the space-state events
// of the playback thread.

#include <QObject>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Scene;
class VeskoAppEngine;

class SceneStateMonitor : public QObject
{
    Q_OBJECT

public:
    explicit SceneStateMonitor(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~SceneStateMonitor() override;

    // Follow the open project's edits.
    void onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes);

signals:
    void sceneStateChanged(int sceneId, bool active);

private:
    VeskoAppEngine& m_engine;
};
