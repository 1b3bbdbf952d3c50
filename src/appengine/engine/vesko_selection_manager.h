#pragma once

// The application's one selection: a selection manager over the eleven
// selectable arrays of the project (controllers, fixtures, fixture elements
// and instances, groups, media clips, remote devices, scenes, spaces,
// stations, universes) with their capacities.

#include "pellin_widgets/selection/selection_manager.h"

class VeskoContextManager;
class VeskoStateMachine;

class VeskoSelectionManager : public SelectionManager
{
    Q_OBJECT

public:
    VeskoSelectionManager(VeskoStateMachine& modes, VeskoContextManager& context, QObject* parent = nullptr);
    ~VeskoSelectionManager() override;

private:
    VeskoStateMachine& m_modes;
    VeskoContextManager& m_context;
};
