#pragma once

// Asks the application engine to start a walkthrough; posted to the engine.

#include <QEvent>
#include <QUuid>

class StartWalkthroughEvent : public QEvent
{
public:
    explicit StartWalkthroughEvent(const QUuid& uuid);
    ~StartWalkthroughEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    const QUuid& uuid() const { return m_uuid; }

private:
    QUuid m_uuid;
};
