#pragma once

// Waiting in a test for what the event loop or another thread brings about,
// with the failure reported to GoogleTest: Qt Test's QTRY_ macros report to
// Qt Test, whose verdict a GoogleTest executable never reads, so a wait that
// timed out there passed silently.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

#include <functional>

namespace TestSupport {

// Runs the event loop until the condition holds (true) or the time is up
// (false), looking at the condition at least every few milliseconds.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return true;
}

} // namespace TestSupport
