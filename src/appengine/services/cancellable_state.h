#pragma once

// A mode with one cancel button that the concrete mode connects.

#include "appengine/services/vesko_state.h"

class CancellableState : public VeskoState
{
    Q_OBJECT

public:
    CancellableState(VeskoStateStack& stack, const QString& name, QState* parent);
    ~CancellableState() override;

    QAction* cancelAction() const { return m_cancelAction; }
    void refreshIcons();

private:
    QAction* m_cancelAction;
};
