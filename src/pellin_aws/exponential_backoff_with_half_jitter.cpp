/*
 * Computes the wait before a retry: a fixed half of the doubled base delay plus a random share of
 * the other half.
 */
#include "pellin_aws/exponential_backoff_with_half_jitter.h"

#include <algorithm>

ExponentialBackoffWithHalfJitter::ExponentialBackoffWithHalfJitter(quint64 baseDelay, qint32 maxRetries)
    : BackoffStrategy(maxRetries), m_baseDelay(baseDelay), m_generator(std::random_device{}())
{
}

ExponentialBackoffWithHalfJitter::ExponentialBackoffWithHalfJitter(quint64 baseDelay, qint32 maxRetries,
                                                                   std::function<double()> jitter)
    : BackoffStrategy(maxRetries), m_baseDelay(baseDelay), m_jitter(std::move(jitter))
{
}

qint64 ExponentialBackoffWithHalfJitter::delay(qint32 attempt)
{
    // 2^attempt is a 32-bit power of two: attempts beyond 30 wait as long as 30.
    const int shift = std::clamp(attempt, 0, 30);
    // With a base of 100 and attempt 3, half is 100 * 8 / 2 = 400; u = 0.5 gives 600, and the
    // result stays below 800.
    const quint64 half = (m_baseDelay * (quint64(1) << shift)) / 2;
    double u = m_jitter ? m_jitter() : m_distribution(m_generator);
    u = std::clamp(u, 0.0, 0.9999999999);
    return static_cast<qint64>(double(half) + u * double(half));
}
