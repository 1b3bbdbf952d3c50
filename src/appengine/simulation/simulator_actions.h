#pragma once

// The five transport actions every simulation toolbar shares (the workspace,
// the plan view and the scene editor place them). Play and Pause share one
// shortcut, so at most one of the two is visible at a time.

#include <QObject>

#include <array>
#include <memory>

class QAction;
class QToolBar;
class QWidget;

class SimulatorActions
{
public:
    enum Kind : int { Play = 0, Pause = 1, Backward = 2, Forward = 3, Stop = 4 };
    static constexpr int KindCount = 5;

    // All disabled; Pause hidden.
    SimulatorActions();
    ~SimulatorActions();

    // Null for a kind outside 0 to 4.
    QAction* action(int kind) const;
    // Showing Play hides Pause and the other way round.
    void setVisible(int kind, bool visible);
    void setEnabled(int kind, bool enabled);
    void disableAll();
    void disconnectAll(QObject* receiver);
    void addActionTo(int kind, QWidget* widget) const;
    QWidget* widgetForAction(int kind, QToolBar* toolBar) const;

    void retranslate();
    void updateIcons();

private:
    std::array<std::unique_ptr<QAction>, KindCount> m_actions;
};
