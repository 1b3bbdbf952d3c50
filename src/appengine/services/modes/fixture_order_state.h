#pragma once

// Editing the effect order; the fixture order editor commits or discards on
// its buttons and owns its title and tip.

#include "appengine/services/modes/tool_committable_state.h"

struct ModeStateServices;

class FixtureOrderState : public ToolCommittableState
{
    Q_OBJECT

public:
    FixtureOrderState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~FixtureOrderState() override;

    void retranslate() override;
};
