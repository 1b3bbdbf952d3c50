#include "appengine/simulation/scene_state_monitor.h"

SceneStateMonitor::SceneStateMonitor(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

SceneStateMonitor::~SceneStateMonitor() = default;
