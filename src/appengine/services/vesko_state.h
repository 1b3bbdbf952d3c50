#pragma once

// A user-interface mode the state tool bar shows: its title and tip, and its
// tool actions, which are enabled only while the mode is entered. Entering
// pushes the mode on the machine's state stack, leaving removes it.

#include "pellin_widgets/pellin_state.h"

#include <QList>

class QAction;
class QToolBar;
class VeskoStateStack;
class VeskoStateText;

class VeskoState : public PellinState
{
    Q_OBJECT

public:
    VeskoState(VeskoStateStack& stack, const QString& name, QState* parent);
    ~VeskoState() override;

    virtual VeskoStateText& stateText() = 0;
    // Sets the translated texts; run on construction and language changes.
    virtual void retranslate() {}

    void addAction(QAction* action);
    void setActionsEnabled(bool enabled);
    // In list order; each action's widget takes the action's object name.
    void addActionsTo(QToolBar* toolBar) const;
    const QList<QAction*>& actions() const { return m_actions; }

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;
    virtual void onEntered() {}
    virtual void onExited() {}
    // Posts a new event of the type to this state's machine, normal priority.
    void post(QEvent::Type type);

private:
    VeskoStateStack& m_stack;
    QList<QAction*> m_actions;
};
