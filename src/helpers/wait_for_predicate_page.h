#pragma once

// A progress step that shows a fixed text with a busy bar until a condition
// holds: a controller rebooting, applying network settings, setting its
// clock. The condition is tested every 10 ms on a timer (the interface stays
// live without a nested loop). Every wait ends: complete when the condition
// held, timedOut when the time-out passed first, nothing when the page was
// left (Cancel, Back). Without a condition the page completes at once.

#include "helpers/helper_progress_page.h"

#include <QString>
#include <QTimer>

#include <memory>

namespace Predicate {
class AbstractPredicate;
}

class WaitForPredicatePage : public HelperProgressPage
{
    Q_OBJECT

public:
    static constexpr int RoundMs = 10;
    static constexpr int DefaultTimeoutMs = 180000;

    explicit WaitForPredicatePage(HelperWidget& helper);
    ~WaitForPredicatePage() override;

    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    QString text;
    QString detailText;
    // Replaces (and deletes) the previous condition.
    void setPredicate(std::unique_ptr<Predicate::AbstractPredicate> predicate);
    const Predicate::AbstractPredicate* predicate() const { return m_predicate.get(); }
    // Counted in 10 ms rounds, so the wait is the same however busy the
    // interface is.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeout() const { return m_timeoutMs; }

    bool isWaiting() const { return m_timer.isActive(); }
    // Rounds of the last (or running) wait.
    int rounds() const { return m_rounds; }

signals:
    void timedOut();

private:
    void round();
    void stop();

    std::unique_ptr<Predicate::AbstractPredicate> m_predicate;
    QTimer m_timer;
    int m_timeoutMs = DefaultTimeoutMs;
    int m_rounds = 0;
};
