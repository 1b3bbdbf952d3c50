#pragma once

// Exponential back-off whose delay lies between half and all of
// baseDelay x 2^attempt, the position drawn at random so that many clients
// failing together do not retry together.

#include "pellin_aws/backoff_strategy.h"

#include <functional>
#include <random>

class ExponentialBackoffWithHalfJitter : public BackoffStrategy
{
public:
    ExponentialBackoffWithHalfJitter(quint64 baseDelay, qint32 maxRetries);
    // `jitter` answers values in [0, 1): tests make the delays exact.
    ExponentialBackoffWithHalfJitter(quint64 baseDelay, qint32 maxRetries, std::function<double()> jitter);

    qint64 delay(qint32 attempt) override;

private:
    quint64 m_baseDelay;
    std::mt19937 m_generator;
    std::uniform_real_distribution<double> m_distribution{0.0, 1.0};
    std::function<double()> m_jitter;
};
