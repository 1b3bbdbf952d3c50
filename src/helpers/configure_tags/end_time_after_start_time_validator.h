#pragma once

// Checks that a start time comes before an end time in the order in which
// the schedule builder ranks starts. It stays silent until it is first asked
// to validate (a Commit), so that loading a pair never reports a problem;
// from then on every change re-checks at once. Equal times are invalid.

#include "operations/schedule_builder.h"

#include <QObject>

class EndTimeAfterStartTimeValidator : public QObject
{
    Q_OBJECT

public:
    explicit EndTimeAfterStartTimeValidator(QObject* parent = nullptr);

    void setStartTime(const VeskoOperations::TimeId& time);
    void setEndTime(const VeskoOperations::TimeId& time);
    // Arms the check, recomputes and reports.
    void validate();
    bool isValid() const { return m_valid; }
    bool isArmed() const { return m_armed; }

signals:
    void validityChanged();

private:
    void recompute();

    VeskoOperations::TimeId m_start{-1, 0};
    VeskoOperations::TimeId m_end{-1, 0};
    bool m_armed = false;
    bool m_valid = true;
};
