/*
 * Drives one sequence and mirrors its current step for whoever draws the bubble. Step changes in
 * the sequence lead to refresh, which renews the target and tells the listeners; its completion,
 * its cancellation and the Escape key all lead to stop. Getters read through to the current step
 * and fall back to empty values when there is none. A sequence is let go through drop alone while
 * the executor runs, because the call may come from inside one of its signals.
 */
#include "appengine/walkthrough/walkthrough_executor.h"

#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_step.h"

#include <QKeyEvent>
#include <QWidget>

WalkthroughExecutor::WalkthroughExecutor(QObject* parent) : QObject(parent) {}

WalkthroughExecutor::~WalkthroughExecutor() = default;

void WalkthroughExecutor::start(std::unique_ptr<WalkthroughSequence> sequence)
{
    // The old sequence goes before the new one is looked at, so a null argument simply leaves the
    // executor idle.
    drop(std::move(m_sequence));
    m_target.clear();
    if (!sequence)
        return;
    m_sequence = std::move(sequence);
    connect(m_sequence.get(), &WalkthroughSequence::stepChanged, this, &WalkthroughExecutor::refresh);
    // The sequence emits these last in what it does, so it may go at once;
    // its step, the sender further up, goes later from the event loop.
    connect(m_sequence.get(), &WalkthroughSequence::completed, this, &WalkthroughExecutor::stop);
    connect(m_sequence.get(), &WalkthroughSequence::cancelled, this, &WalkthroughExecutor::stop);
    // Comes after the connections, since the first step is shown, or fails, inside this call.
    m_sequence->start();
    // A sequence whose first step failed has already been stopped.
    if (m_sequence)
        emit stepChanged();
}

void WalkthroughExecutor::drop(std::unique_ptr<WalkthroughSequence> sequence)
{
    if (!sequence)
        return;
    // The sequence lives on until the event loop deletes it; cut off here, it can no longer
    // refresh or stop a successor.
    disconnect(sequence.get(), nullptr, this, nullptr);
    // It may be the sender of the signal that brought us here.
    sequence.release()->deleteLater();
}

void WalkthroughExecutor::refresh()
{
    const WalkthroughStep* step = currentStep();
    // Held in a QPointer, so a widget destroyed during the step turns into null.
    m_target = step ? step->widget() : nullptr;
    emit stepChanged();
}

void WalkthroughExecutor::stop()
{
    // A second stop finds nothing to end and emits no second signal.
    if (!m_sequence)
        return;
    // Taken out first: whoever hears `finished` may start another one.
    std::unique_ptr<WalkthroughSequence> ended = std::move(m_sequence);
    m_target.clear();
    drop(std::move(ended));
    emit finished();
}

void WalkthroughExecutor::back()
{
    if (m_sequence)
        m_sequence->back();
}

void WalkthroughExecutor::next()
{
    if (m_sequence)
        m_sequence->next();
}

WalkthroughStep* WalkthroughExecutor::currentStep() const
{
    return m_sequence ? m_sequence->currentStep() : nullptr;
}

QString WalkthroughExecutor::text() const
{
    const WalkthroughStep* step = currentStep();
    return step ? step->text() : QString();
}

QString WalkthroughExecutor::description() const
{
    const WalkthroughStep* step = currentStep();
    return step ? step->description() : QString();
}

QRect WalkthroughExecutor::highlightRect() const
{
    const WalkthroughStep* step = currentStep();
    if (!step)
        return {};
    const QRect own = step->highlightRect();
    // An empty rectangle is not valid, so a step without its own falls through: a target of 200 by
    // 40 gives (0, 0, 200, 40).
    if (own.isValid())
        return own;
    if (m_target)
        return QRect(0, 0, m_target->width(), m_target->height());
    return own;
}

std::uint16_t WalkthroughExecutor::bubbleAnchor() const
{
    const WalkthroughStep* step = currentStep();
    return step ? step->bubbleAnchor() : 0;
}

std::uint16_t WalkthroughExecutor::targetAnchor() const
{
    const WalkthroughStep* step = currentStep();
    return step ? step->targetAnchor() : 0;
}

bool WalkthroughExecutor::filterEvent(QObject* watched, QEvent* event)
{
    if (!m_sequence)
        return false;
    // The step comes before the keys below, so one that swallows Tab or Escape keeps it from
    // steering the walkthrough.
    if (WalkthroughStep* step = currentStep(); step && step->eventHook(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    // Not swallowed, so Escape also does its usual work in the focused widget.
    case Qt::Key_Escape:
        stop();
        return false;
    case Qt::Key_Backtab:
        m_sequence->back();
        return true;
    case Qt::Key_Tab:
        m_sequence->next();
        return true;
    default:
        return false;
    }
}
