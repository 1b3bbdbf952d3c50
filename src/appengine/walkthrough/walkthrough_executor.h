#pragma once

// Runs one walkthrough at a time over the main window: while one runs its
// current step sees every input event first and may consume it; Tab goes to
// the next step (completing the walkthrough after the last), Backtab to the
// previous one, both consumed; Escape ends the walkthrough and is delivered.

#include <memory>

class QEvent;
class QObject;
class Walkthrough;

class WalkthroughExecutor
{
public:
    WalkthroughExecutor();
    ~WalkthroughExecutor();

    // Takes the walkthrough and enters its first step; one already running
    // is cancelled.
    void run(std::unique_ptr<Walkthrough> walkthrough);
    bool isRunning() const { return m_running != nullptr; }
    // -1 while nothing runs.
    int currentStep() const { return m_running ? m_step : -1; }

    // True when the running walkthrough consumes the event.
    bool filterEvent(QObject* receiver, QEvent* event);

private:
    void end(bool completed);

    std::unique_ptr<Walkthrough> m_running;
    int m_step = 0;
};
