#pragma once

// The playback the engine's and the spaces' overrides put their level
// elements on: a plain playback whose elements sit at its own priority.

#include "playback/playback_base.h"

class OverridePlayback : public PlaybackBase
{
public:
    explicit OverridePlayback(PlayContext& context)
        : PlaybackBase(context)
    {
    }
    ~OverridePlayback() override;
};
