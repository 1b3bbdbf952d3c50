#pragma once

// A transition of the mode machine fired by one of the application's own event
// types (posted to the machine); nothing else of the event is looked at.

#include <QAbstractTransition>

class QEvent;

class StateMachineEventTransition : public QAbstractTransition
{
    Q_OBJECT

public:
    // Given its target and added to its source state (QState::addTransition,
    // which takes ownership) afterwards.
    explicit StateMachineEventTransition(int eventType);

    int getEventType() const { return m_eventType; }

protected:
    bool eventTest(QEvent* event) override;
    void onTransition(QEvent* event) override;

private:
    int m_eventType = 0;
};
