#pragma once

// The DALI controller's time: one single-shot time-out that the running
// operation waits on, for an answer or for the settling time the addressing
// procedure needs between commands. The program's form is `SystemDaliTiming`; tests hand
// their own to run procedures without waiting.

#include <QObject>

#include <functional>

class DaliTiming : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Restarts the time-out; `expired` runs once it passes.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    std::function<void()> expired;
};
