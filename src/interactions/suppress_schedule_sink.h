#pragma once

// Suppresses (On) or resumes (Off) the schedule when a binding delivers
// On/Off (the Suppress Schedule kind, keyed project-wide on controller 0).

#include "interactions/interaction_sink.h"

#include <cstdint>
#include <functional>

class ScheduleSuppression;

class SuppressScheduleSink : public InteractionSink
{
public:
    SuppressScheduleSink(ScheduleSuppression& schedule, std::function<std::int64_t()> now);

    // Whether the schedule is suppressed, described.
    InteractionValue currentValue(QStringList& messages) override;
    void deliver(const InteractionValue& value, QStringList& messages) override;

private:
    ScheduleSuppression* m_schedule;
    std::function<std::int64_t()> m_now;
};
