#pragma once

// The fixture-array sub-mode of the fixture painter; the array tool commits or
// discards on its buttons. Its title and tip are the array tool's. The fixture
// painter's selection filter stays in force.

#include "appengine/services/modes/tool_committable_state.h"

struct ModeStateServices;

class FixtureArrayPainterState : public ToolCommittableState
{
    Q_OBJECT

public:
    FixtureArrayPainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~FixtureArrayPainterState() override;

    void retranslate() override;
};
