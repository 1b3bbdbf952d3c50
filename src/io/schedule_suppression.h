#pragma once

// What the Suppress Schedule sink needs of the schedule engine: whether the
// schedule is suppressed, and turning it off and on. The engine implements
// it, so the sink it owns can call back into it without the engine's class.

#include <cstdint>

class ScheduleSuppression
{
public:
    // Suppresses or resumes the schedule at the engine's time stamp.
    virtual void setSuppressed(bool suppressed, std::int64_t stamp) = 0;
    virtual bool isSuppressed() const = 0;

protected:
    ~ScheduleSuppression() = default;
};
