/*
 * Holds back work until the count of pending builds reaches zero, then runs it from a timer tick.
 * The first callback queued starts the block through begin(), later ones join it, and check() or
 * cancel() lifts it once through end(). Whether m_pending is empty is the one state that decides
 * if a wait is on, so begin() and end() must stay paired with its changes.
 */
#include "appengine/services/builder_wait.h"

#include "appengine/services/undo_framework.h"
#include "programming/timeline_builder.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

constexpr int CheckIntervalMs = 10;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

BuilderWait::BuilderWait(UndoFramework& undo, QObject* parent)
    : QObject(parent)
    , m_undo(undo)
    , m_count([] { return TimelineBuilder::pendingCount(); })
{
    m_timer.setInterval(CheckIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &BuilderWait::check);
}

BuilderWait::~BuilderWait()
{
    // Lifts a block still in force, which calls into the undo framework, so that must outlive this
    // object.
    cancel();
}

void BuilderWait::setPendingCount(PendingCount count)
{
    // An empty function falls back to the builder's own count, so m_count can be called at any
    // time.
    m_count = count ? std::move(count) : PendingCount([] { return TimelineBuilder::pendingCount(); });
}

void BuilderWait::whenIdle(std::function<void()> then)
{
    if (!then)
        return;
    // Only the change from empty to waiting calls begin(): three callbacks queued together set one
    // override cursor, matching the single restore in end().
    const bool first = m_pending.empty();
    m_pending.push_back(std::move(then));
    if (first)
        begin();
}

void BuilderWait::waitNow()
{
    if (m_count() <= 0)
        return;
    auto done = std::make_shared<bool>(false);
    whenIdle([done] { *done = true; });
    // cancel() drops the callback without running it, so the flag alone would never end this loop.
    // The 10 ms timer wakes WaitForMoreEvents.
    while (!*done && isWaiting())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

void BuilderWait::cancel()
{
    // Without this return, end() would restore an override cursor that this wait never set.
    if (m_pending.empty())
        return;
    m_pending.clear();
    end();
}

bool BuilderWait::filterInput(QObject* receiver, QEvent* event) const
{
    if (m_pending.empty() || !receiver || !event)
        return false;
    // Shortcuts reach their actions, which belong to no window.
    if (event->type() == QEvent::Shortcut)
        return true;
    if (!m_window || !isUserInput(event->type()))
        return false;
    // Covers child widgets too; a separate dialog is its own window, so its input passes.
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window() == m_window;
    if (auto* window = qobject_cast<QWindow*>(receiver))
        return window == m_window->windowHandle();
    return false;
}

void BuilderWait::check()
{
    if (m_pending.empty() || m_count() > 0)
        return;
    // What runs may wait again: that starts a wait of its own.
    std::vector<std::function<void()>> ready;
    // Emptied before end(), so slots of waitingChanged(false) already see isWaiting() as false.
    ready.swap(m_pending);
    end();
    for (const auto& then : ready)
        then();
}

void BuilderWait::begin()
{
    m_undo.setPushesHeld(true);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_timer.start();
    emit waitingChanged(true);
}

void BuilderWait::end()
{
    m_timer.stop();
    m_undo.setPushesHeld(false);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
    emit waitingChanged(false);
}
