#include "style/drag_runner.h"

#include <QDrag>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPointer>

namespace {

// Only the GUI thread starts drags, so plain statics hold the seam.
DragRunner::Exec& execInPlace()
{
    static DragRunner::Exec exec;
    return exec;
}

DragRunner::Clock& clockInPlace()
{
    static DragRunner::Clock clock;
    return clock;
}

} // namespace

DragRunner::Scope::Scope(Exec exec, Clock clock)
    : m_previousExec(exec ? DragRunner::setExec(std::move(exec)) : execInPlace())
    , m_previousClock(clock ? DragRunner::setClock(std::move(clock)) : clockInPlace())
{
}

DragRunner::Scope::~Scope()
{
    DragRunner::setExec(std::move(m_previousExec));
    DragRunner::setClock(std::move(m_previousClock));
}

DragRunner::Exec DragRunner::setExec(Exec exec)
{
    Exec previous = std::move(execInPlace());
    execInPlace() = std::move(exec);
    return previous;
}

DragRunner::Clock DragRunner::setClock(Clock clock)
{
    Clock previous = std::move(clockInPlace());
    clockInPlace() = std::move(clock);
    return previous;
}

std::int64_t DragRunner::monotonicMicroseconds()
{
    static const QElapsedTimer reference = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return reference.nsecsElapsed() / 1000;
}

std::int64_t DragRunner::now()
{
    const Clock& clock = clockInPlace();
    return clock ? clock() : monotonicMicroseconds();
}

DragRunner::Result DragRunner::run(QMimeData* data, Qt::DropActions actions, QObject* source)
{
    if (!data)
        return {};
    if (!source) {
        delete data;
        return {};
    }
    // The drag is a child of its source: a source deleted during the drag
    // takes the drag and its data along, which the guard notices.
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    const QPointer<QDrag> guard(drag);
    const std::int64_t start = now();
    Result result;
    // A copy: a runner may put another in place while it runs.
    const Exec exec = execInPlace();
    result.action = exec ? exec(*drag, actions) : drag->exec(actions);
    result.microseconds = now() - start;
    if (guard)
        guard->deleteLater();
    return result;
}

bool execDrag(QMimeData* data, Qt::DropActions actions, QObject* source)
{
    return DragRunner::run(data, actions, source).lastedLong();
}
