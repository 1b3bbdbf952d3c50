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

void WalkthroughSequence::showStep()
{
    PELLIN_ASSERT(m_index < m_count);
    dropStep();
    m_step = createStep(m_index).release();
    PELLIN_ASSERT(m_step);
    connect(m_step, &WalkthroughStep::completed, this, &WalkthroughSequence::advance);
    connect(m_step, &WalkthroughStep::cancelled, this, &WalkthroughSequence::cancelled);
    emit stepChanged();
}

void WalkthroughSequence::advance()
{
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
