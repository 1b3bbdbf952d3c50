#pragma once

// What the timeline builder is doing to each frame array's frames, for the
// views that show it on the element: rendering them now, or a render that
// failed (until the next render of that array). Written by the build
// workers, read by the GUI thread; one mutex guards the map.

#include <cstdint>
#include <map>
#include <mutex>

class FrameArrayRenderStates
{
public:
    enum class State : std::uint8_t { Rendered, Rendering, Failed };

    void setRendering(std::uint32_t frameArrayId);
    void setFinished(std::uint32_t frameArrayId, bool failed);
    State state(std::uint32_t frameArrayId) const;
    // A project that opens starts with none.
    void clear();

private:
    mutable std::mutex m_mutex;
    // Only the arrays that are not simply rendered.
    std::map<std::uint32_t, State> m_states;
};
