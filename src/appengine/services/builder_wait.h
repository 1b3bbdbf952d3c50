#pragma once

// The one wait of the application for the timeline builder: an edit that
// must not go on before the builder has rendered what it queued (a new
// scene opened in the scene editor) hands the rest of its work here. The
// rest runs from the event loop once the builder's queue is empty; no nested
// event loop runs meanwhile. While anything waits, the wait cursor shows,
// user input to the main window (pointer, keys, wheel, touch, drags and
// every shortcut) is swallowed and the undo framework refuses pushes, so
// nothing re-enters the undo stack under the waiting edit. The queue is
// checked on a short timer; the builder's state is read on the GUI thread.

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QEvent;
class QWidget;
class UndoFramework;

class BuilderWait : public QObject
{
    Q_OBJECT

public:
    // How many build tasks are queued or running; the timeline builder's
    // count unless a test hands its own.
    using PendingCount = std::function<int()>;

    explicit BuilderWait(UndoFramework& undo, QObject* parent = nullptr);
    ~BuilderWait() override;

    // The window whose input is blocked while waiting; null: none.
    void setWindow(QWidget* window) { m_window = window; }
    void setPendingCount(PendingCount count);

    // Runs `then` once the queue is empty (at the earliest on the next turn
    // of the event loop); waits queued together run in the order queued.
    void whenIdle(std::function<void()> then);
    bool isWaiting() const { return !m_pending.empty(); }
    // Returns once the queue is empty (at once when it is already), for an
    // edit that must wait before it changes anything (clips about to be
    // deleted). The same wait as whenIdle, cursor, blocked input and held
    // pushes included; meanwhile only events other than user input are
    // processed. Also returns when the wait is cancelled.
    void waitNow();
    // Drops what waits and lifts the block (the project is closing).
    void cancel();

    // The application's input filter: true swallows the event.
    bool filterInput(QObject* receiver, QEvent* event) const;

signals:
    void waitingChanged(bool waiting);

private:
    void check();
    void begin();
    void end();

    UndoFramework& m_undo;
    QWidget* m_window = nullptr;
    PendingCount m_count;
    QTimer m_timer;
    std::vector<std::function<void()>> m_pending;
};
