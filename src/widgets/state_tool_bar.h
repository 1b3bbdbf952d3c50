#pragma once

// The state tool bar over the plan: the title, tip and tool actions (finish,
// commit, cancel) of the innermost mode on the machine's state stack, kept
// current as modes are entered and left and as their texts change. With no
// mode on the stack its labels are hidden.

#include <QList>
#include <QMetaObject>
#include <QToolBar>

class QAction;
class QLabel;
class VeskoStateStack;

class StateToolBar : public QToolBar
{
    Q_OBJECT

public:
    StateToolBar(VeskoStateStack& stack, QWidget* parent = nullptr);
    ~StateToolBar() override;

    QLabel* titleLabel() const { return m_title; }
    QLabel* tipLabel() const { return m_tip; }

private:
    void refresh();
    void setLabelsVisible(bool visible);

    VeskoStateStack& m_stack;
    QLabel* m_title;
    QLabel* m_tip;
    QAction* m_titleAction;
    QAction* m_tipAction;
    // The shown mode's actions; the mode owns them.
    QList<QAction*> m_modeActions;
    QMetaObject::Connection m_titleConnection;
    QMetaObject::Connection m_tipConnection;
};
