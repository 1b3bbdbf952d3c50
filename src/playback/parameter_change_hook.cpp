/*
 * Swaps the function and its context together under the mutex that a Pass holds; report() takes no
 * lock itself and relies on its caller's Pass.
 */
#include "playback/parameter_change_hook.h"

void ParameterChangeHook::install(Function function, void* context)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_function = function;
    m_context = function ? context : nullptr;
}

void ParameterChangeHook::remove()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_function = nullptr;
    m_context = nullptr;
}

void ParameterChangeHook::waitUntilQuiet()
{
    // Getting the lock is the whole wait: a running Pass holds it until it ends.
    std::lock_guard<std::mutex> lock(m_mutex);
}

void ParameterChangeHook::report(std::int32_t elementId, std::uint32_t functionId) const
{
    if (m_function)
        m_function(elementId, functionId, m_context);
}
