#pragma once

// The inputs the project's controller reports, handed to the project's
// simulation: an input pressed, released or set to a level on the controller
// the project names (controller 0, known by its model and serial number)
// reaches the bindings the simulation runs, so that a binding can be seen
// working. Reports from any other controller are left alone.

#include <QObject>

class NodeController;
class NodeKey;
class PlaybackEngine;

class ControllerInputRelay : public QObject
{
public:
    ControllerInputRelay(NodeController& nodes, PlaybackEngine& engine, QObject* parent = nullptr);

private:
    void onInputChanged(const NodeKey& key, int input, bool digital, int state);

    PlaybackEngine& m_engine;
};
