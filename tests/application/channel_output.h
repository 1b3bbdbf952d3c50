#pragma once

// What the playback engine puts out for one function of a fixture element:
// the channel value the output drivers take from the element's parameter.

#include "playback/engine_state_lock.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_engine.h"

#include <cstdint>

namespace AppTest {

// -1 when the element has no parameter of the function.
inline int channelOutput(std::uint32_t element, std::uint32_t function)
{
    PlaybackEngine& playback = PlaybackEngine::get();
    EngineStateLock lock(playback);
    const PlayFixElement* played = playback.getPlayFixElement(element);
    const PlayParam* parameter = played ? played->getParam(function) : nullptr;
    return parameter ? int(parameter->getOutput()) : -1;
}

} // namespace AppTest
