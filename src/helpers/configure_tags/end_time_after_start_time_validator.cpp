/*
 * Compares the two times last set; once armed, it emits validityChanged on every recompute, even
 * if the result is the same.
 */
#include "helpers/configure_tags/end_time_after_start_time_validator.h"

EndTimeAfterStartTimeValidator::EndTimeAfterStartTimeValidator(QObject* parent) : QObject(parent) {}

void EndTimeAfterStartTimeValidator::setStartTime(const VeskoOperations::TimeId& time)
{
    m_start = time;
    if (m_armed)
        recompute();
}

void EndTimeAfterStartTimeValidator::setEndTime(const VeskoOperations::TimeId& time)
{
    m_end = time;
    if (m_armed)
        recompute();
}

void EndTimeAfterStartTimeValidator::validate()
{
    m_armed = true;
    recompute();
}

void EndTimeAfterStartTimeValidator::recompute()
{
    // Both times start out equal, so validating before either is set gives invalid.
    m_valid = m_start < m_end;
    emit validityChanged();
}
