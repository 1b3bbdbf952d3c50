#include "appengine/walkthrough/walkthrough_executor.h"

#include "appengine/walkthrough/walkthrough.h"

#include <QKeyEvent>

WalkthroughExecutor::WalkthroughExecutor() = default;

WalkthroughExecutor::~WalkthroughExecutor()
{
    if (m_running)
        end(false);
}

void WalkthroughExecutor::run(std::unique_ptr<Walkthrough> walkthrough)
{
    if (m_running)
        end(false);
    if (!walkthrough || walkthrough->stepCount() < 1)
        return;
    m_running = std::move(walkthrough);
    m_step = 0;
    m_running->enterStep(m_step);
}

void WalkthroughExecutor::end(bool completed)
{
    // Taken out first: the walkthrough's finish may post or start another one.
    std::unique_ptr<Walkthrough> finished = std::move(m_running);
    finished->finish(completed);
}

bool WalkthroughExecutor::filterEvent(QObject* receiver, QEvent* event)
{
    if (!m_running)
        return false;
    if (m_running->filterStepEvent(m_step, receiver, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Tab:
        if (m_step + 1 < m_running->stepCount())
            m_running->enterStep(++m_step);
        else
            end(true);
        return true;
    case Qt::Key_Backtab:
        if (m_step > 0)
            m_running->enterStep(--m_step);
        return true;
    case Qt::Key_Escape:
        end(false);
        return false;
    default:
        return false;
    }
}
