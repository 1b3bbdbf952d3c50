#pragma once

// A checkable action tied to a state of a state machine: toggling it posts
// an event into the machine, and entering or leaving the state checks or
// unchecks it without posting anything back.

#include <QAction>
#include <QEvent>

class QAbstractState;

class StateAction : public QAction
{
    Q_OBJECT

public:
    StateAction(QAbstractState* state, QObject* parent = nullptr);

    // Checkable exactly when off is not 0; unchecking with off 0 posts nothing.
    void setEventTypes(QEvent::Type on, QEvent::Type off);

signals:
    void aboutToPostEvent(QEvent::Type type);

private:
    void post(bool checked);
    void follow(bool checked);

    QAbstractState* m_state;
    QEvent::Type m_onType = QEvent::None;
    QEvent::Type m_offType = QEvent::None;
    bool m_posting = true;
};
