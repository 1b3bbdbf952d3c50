#pragma once

// Custom presets, preset template state, playback groups, DMX recordings and the shaping tables of
// the play engine.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/playback_group.h"
#include "model/programming/preset_template_state.h"

// A custom preset, object array 10.
class CustomPreset : public Archive::ObjectBase
{
public:
    // The parameter values of a preset by name.
    class Properties
    {
    public:
        ARCHIVE_RECORD_CODE(Properties, 183)
        void load(Archive::InStream&) {}
        void save(Archive::OutStream&) const {}
    };

    // One parameter value of a preset.
    class PropertyValue
    {
    public:
        ARCHIVE_RECORD_CODE(PropertyValue, 184)
        void load(Archive::InStream&) {}
        void save(Archive::OutStream&) const {}
    };

    ARCHIVE_TYPE_CODE(182)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<CustomPreset>(*this);
    }
};

// A DMX recording, object array 55.
class DmxRecording : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(621)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<DmxRecording>(*this);
    }
};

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
