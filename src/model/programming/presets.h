#pragma once

// Custom presets, preset template state, playback groups, DMX recordings and the shaping tables of
// the play engine.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/custom_preset.h"
#include "model/programming/dmx_recording.h"
#include "model/programming/playback_group.h"
#include "model/programming/preset_template_state.h"

// How a parameter moves during a fade, object array 32.
class CrossfadePath : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(208)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<CrossfadePath>(*this);
    }
};

// The waveform of a parameter effect, object array 33.
class FxTable : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(209)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<FxTable>(*this); }
};

// An intensity output curve, object array 31.
class DimmerCurve : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(210)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<DimmerCurve>(*this);
    }
};
