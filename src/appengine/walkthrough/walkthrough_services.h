#pragma once

// What the walkthroughs and their steps work with: the main window they look
// their widgets up in and the services whose signals tell them what the user
// did. The application engine fills it as it builds those services; every
// member outlives the walkthroughs.

#include <QWidget>

#include <functional>

class FixturePainter;
class ScenePainter;
class SimulatorActions;
class VeskoContextManager;
class VeskoPreferences;
class VeskoSelectionManager;
class VeskoStateMachine;

struct WalkthroughServices
{
    // Null before the window exists.
    std::function<QWidget*()> window;
    FixturePainter* fixturePainter = nullptr;
    ScenePainter* scenePainter = nullptr;
    VeskoStateMachine* stateMachine = nullptr;
    VeskoContextManager* contextManager = nullptr;
    VeskoSelectionManager* selectionManager = nullptr;
    VeskoPreferences* preferences = nullptr;
    // The simulation's transport, shown in the selection context's tool bar.
    SimulatorActions* simulatorActions = nullptr;

    QWidget* mainWindow() const { return window ? window() : nullptr; }
};
