#pragma once

// Which scenes are active in the running engine, from the space-state events
// of the playback thread.

#include <QObject>

class VeskoAppEngine;

class SceneStateMonitor : public QObject
{
    Q_OBJECT

public:
    explicit SceneStateMonitor(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~SceneStateMonitor() override;


signals:
    void sceneStateChanged(int sceneId, bool active);

private:
    VeskoAppEngine& m_engine;
};
