#pragma once

// The colour functions beside cyan, magenta and yellow (amber, white, warm and
// cool white, hue, saturation, brightness): they merge exactly like any
// parameter and are told apart only by their class.

#include "playback/play_param.h"

class OtherColourPlayParam : public PlayParam
{
public:
    using PlayParam::PlayParam;
};
