#pragma once

// Custom presets, preset template state, playback groups, DMX recordings and the shaping tables of
// the play engine.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/custom_preset.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/dmx_recording.h"
#include "model/programming/fx_table.h"
#include "model/programming/playback_group.h"
#include "model/programming/preset_template_state.h"
