#pragma once

// How long a reply waits before its next attempt, and how many retries it may
// make after the first attempt.

#include <QtGlobal>

class BackoffStrategy
{
public:
    explicit BackoffStrategy(qint32 maxRetries) : m_maxRetries(maxRetries) {}
    virtual ~BackoffStrategy() = default;

    // Milliseconds to wait before retry number `attempt` (counted from 0).
    virtual qint64 delay(qint32 attempt) = 0;
    qint32 maxRetries() const { return m_maxRetries; }

private:
    qint32 m_maxRetries;
};
