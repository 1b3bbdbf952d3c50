/*
 * Keeps one state per frame array under a mutex, with absence standing for rendered: a render that
 * starts sets an entry, a failure overwrites it and a success erases it.
 */
#include "programming/frame_array_render_states.h"

void FrameArrayRenderStates::setRendering(std::uint32_t frameArrayId)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_states[frameArrayId] = State::Rendering;
}

void FrameArrayRenderStates::setFinished(std::uint32_t frameArrayId, bool failed)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (failed)
        m_states[frameArrayId] = State::Failed;
    else
        m_states.erase(frameArrayId);
}

FrameArrayRenderStates::State FrameArrayRenderStates::state(std::uint32_t frameArrayId) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_states.find(frameArrayId);
    // An id that was never set also reads as Rendered.
    return it == m_states.end() ? State::Rendered : it->second;
}

void FrameArrayRenderStates::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_states.clear();
}
