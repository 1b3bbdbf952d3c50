#pragma once

// A mode with a commit and a cancel button. The editor the mode drives
// listens to committed and cancelled; the state itself does nothing more.

#include "appengine/services/vesko_state.h"

class CommittableState : public VeskoState
{
    Q_OBJECT

public:
    CommittableState(VeskoStateStack& stack, const QString& name, QState* parent);
    ~CommittableState() override;

    QAction* commitAction() const { return m_commitAction; }
    QAction* cancelAction() const { return m_cancelAction; }
    void refreshIcons();

signals:
    void committed();
    void cancelled();

private:
    QAction* m_commitAction;
    QAction* m_cancelAction;
};
