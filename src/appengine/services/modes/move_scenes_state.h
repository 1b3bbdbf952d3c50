#pragma once

// Moving scenes on the plan; the painter that started the move ends it. No
// tool actions.

#include "appengine/services/vesko_state.h"
#include "appengine/services/vesko_state_text.h"

class MoveScenesState : public VeskoState
{
    Q_OBJECT

public:
    MoveScenesState(VeskoStateStack& stack, const QString& name, QState* parent);
    ~MoveScenesState() override;

    VeskoStateText& stateText() override { return m_text; }
    void retranslate() override;

private:
    VeskoStateText m_text;
};
