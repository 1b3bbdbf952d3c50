/*
 * Moves through the steps by index, keeping one current step alive. Starting, advancing and going
 * back all end in showStep, which swaps the old step for a new one and announces it. The sequence
 * ends by emitting completed or cancelled, and does nothing after either, as the listener may let
 * go of it.
 */
#include "appengine/walkthrough/walkthrough_sequence.h"

#include "appengine/walkthrough/walkthrough_step.h"
#include "pellin_core/diagnostics.h"

WalkthroughSequence::WalkthroughSequence(std::size_t stepCount, bool navigable, QObject* parent)
    : QObject(parent)
    , m_navigable(navigable)
    , m_count(stepCount)
{
}

WalkthroughSequence::~WalkthroughSequence()
{
    dropStep();
}

void WalkthroughSequence::dropStep()
{
    if (!m_step)
        return;
    // Silences the old step, which exists until the event loop deletes it and could otherwise
    // advance the sequence again.
    disconnect(m_step, nullptr, this, nullptr);
    // The step may be the sender of the signal that brought us here.
    m_step->deleteLater();
    m_step = nullptr;
}

void WalkthroughSequence::start()
{
    prepare();
    m_index = 0;
    showStep();
}

bool WalkthroughSequence::holds(bool condition, const char* text)
{
    if (condition)
        return true;
#ifndef NDEBUG
    assertionFailed(text, __LINE__, "appengine/walkthrough/walkthrough");
#else
    // A broken sequence class must not take the program with it: the
    // walkthrough ends instead.
    reportError(text, __LINE__, "appengine/walkthrough/walkthrough");
#endif
    emit cancelled();
    return false;
}

void WalkthroughSequence::showStep()
{
    if (!holds(m_index < m_count, "Assert: 'stepIndex < stepCount' is FALSE"))
        return;
    dropStep();
    // The sequence now owns the step through a raw pointer, and dropStep is where it is given up.
    m_step = createStep(m_index).release();
    if (!holds(m_step != nullptr, "Assert: 'currentStep' is FALSE"))
        return;
    connect(m_step, &WalkthroughStep::completed, this, &WalkthroughSequence::advance);
    connect(m_step, &WalkthroughStep::cancelled, this, &WalkthroughSequence::cancelled);
    emit stepChanged();
}

void WalkthroughSequence::advance()
{
    // With three steps, index 2 is the last: 2 + 1 reaches 3, so the sequence completes and the
    // index stays at 2.
    if (m_index + 1 >= m_count) {
        emit completed();
        return;
    }
    ++m_index;
    showStep();
}

void WalkthroughSequence::back()
{
    if (!m_navigable || m_index == 0)
        return;
    --m_index;
    showStep();
}

void WalkthroughSequence::next()
{
    if (m_navigable)
        advance();
}
