/*
 * Links the open scopes of each thread through m_outer, so scopes must end in reverse order on the
 * thread that made them.
 */
#include "playback/wait_limit.h"

namespace PlaybackAPI {

namespace {

thread_local WaitLimit* innermost = nullptr;

} // namespace

WaitLimit::WaitLimit(std::chrono::milliseconds limit)
    : m_limit(limit), m_outer(innermost)
{
    innermost = this;
}

WaitLimit::~WaitLimit()
{
    innermost = m_outer;
}

WaitLimit* WaitLimit::current()
{
    return innermost;
}

} // namespace PlaybackAPI
