#include "appengine/simulation/scene_state_monitor.h"

#include "archive/array_change.h"

SceneStateMonitor::SceneStateMonitor(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

SceneStateMonitor::~SceneStateMonitor() = default;

void SceneStateMonitor::onSceneArrayChanged(const Archive::ArrayChange<Scene>&)
{
}
