#pragma once

// A transition of the mode machine fired by one event type when its
// confirmation says yes. The confirmation runs inside the machine's step, so
// it must answer at once: anything that asks the user (a message box and its
// event loop) is done before the event is posted, and the confirmation only
// reads the answer.

#include <QAbstractTransition>

#include <functional>

class ConfirmedEventTransition : public QAbstractTransition
{
    Q_OBJECT

public:
    ConfirmedEventTransition(int eventType, std::function<bool()> confirmation);

    int getEventType() const { return m_eventType; }

protected:
    // The confirmation is asked only for events of the transition's type.
    bool eventTest(QEvent* event) override;
    void onTransition(QEvent* event) override;

private:
    int m_eventType = 0;
    std::function<bool()> m_confirmation;
};
