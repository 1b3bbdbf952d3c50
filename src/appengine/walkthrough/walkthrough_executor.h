#pragma once

// Runs one walkthrough at a time over the main window: while one runs its
// current step may consume any input event, Tab and Backtab move between steps
// and Escape ends it.

class QEvent;
class QObject;

class WalkthroughExecutor
{
public:
    explicit WalkthroughExecutor();
    ~WalkthroughExecutor();

    bool isRunning() const { return false; }
    // True when a running walkthrough consumes the event; nothing runs yet.
    bool filterEvent(QObject* receiver, QEvent* event);
};
