/*
 * Polls a predicate on a timer until it holds or the time is up, and ends with either complete()
 * or timedOut(); each activation starts the count again, and leaving the page stops it.
 */
#include "helpers/wait_for_predicate_page.h"

#include "helpers/abstract_predicate.h"

WaitForPredicatePage::WaitForPredicatePage(HelperWidget& helper) : HelperProgressPage(helper)
{
    flags |= HelperPageFlag::SkipOnBack;
    m_timer.setInterval(RoundMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &WaitForPredicatePage::round);
}

WaitForPredicatePage::~WaitForPredicatePage() = default;

void WaitForPredicatePage::setPredicate(std::unique_ptr<Predicate::AbstractPredicate> predicate)
{
    m_predicate = std::move(predicate);
}

void WaitForPredicatePage::onActivated()
{
    m_rounds = 0;
    setText(text, detailText);
    if (!m_predicate) {
        // Nothing to wait for: done as soon as the page was shown.
        setProgress(1, 1);
        // Queued, so that activation finishes before complete() goes out; the page may have been
        // left by then, hence the check.
        QMetaObject::invokeMethod(
            this, [this] { if (isCurrentPage()) emit complete(); }, Qt::QueuedConnection);
        return;
    }
    // A busy bar: no end is known.
    setProgress(0, 0);
    m_timer.start();
}

bool WaitForPredicatePage::canLeave(HelperLeaveReason)
{
    stop();
    return true;
}

void WaitForPredicatePage::stop()
{
    m_timer.stop();
}

void WaitForPredicatePage::round()
{
    ++m_rounds;
    if (m_predicate && m_predicate->evaluate()) {
        stop();
        emit complete();
        return;
    }
    // Tested after the predicate, so success in the last round still counts. Time is counted in
    // rounds, not read from a clock.
    if (m_rounds * RoundMs >= m_timeoutMs) {
        stop();
        emit timedOut();
    }
}
