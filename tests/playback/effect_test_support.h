#pragma once

// A project with the effect tables the effect tests need, an engine that has
// loaded them, and a playback whose time the test steps tick by tick.

#include "archive/access.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "model/programming/fx_table.h"
#include "playback/add_look_data.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"

#include <gtest/gtest.h>

#include <cstdint>

// Effect table 1 holds full amplitude at every phase, table 2 rises in a
// straight line over the period: their samples are easy to predict.
constexpr unsigned ConstantTable = 1;
constexpr unsigned RampTable = 2;

class SteppedPlayback : public PlaybackBase
{
public:
    SteppedPlayback(PlaybackEngine& engine, std::int16_t priority) : PlaybackBase(engine) { m_settings.priority = priority; }
    // The playback's time and its effect clock, as update would set them.
    void setNow(std::int32_t now)
    {
        m_position = now;
        m_fxTimer.time = now - m_fxTimer.start;
    }
};

// A look added at that time with that fade and delay.
inline AddLookData lookAt(std::int32_t time, std::int32_t fade, std::int32_t delay = 0)
{
    AddLookData data;
    data.time = time;
    data.fadeTime = fade;
    data.delay = delay;
    return data;
}

inline Parameter makeLevelDefinition(bool sixteenBit, std::uint16_t home = 0)
{
    Parameter p;
    p.type = sixteenBit ? Parameter::Ltp16Bit : Parameter::Ltp8Bit;
    p.defaultValue = home;
    p.crossfade = 1;
    p.ranges = {{0, static_cast<std::uint16_t>(sixteenBit ? 65535 : 255), "", ParamRange::Proportional}};
    return p;
}

class EffectProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayInitialiser arrays[] = {
            {FxTable::_getArrayId(), Archive::StorageBinary, "fx_table", 32},
            {Archive::NO_ID, 0, "", 0},
        };
        m_db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
        Archive::setCurrentDatabase(m_db);
        {
            Archive::EditContext edit;
            FxTable::Wave constant;
            FxTable::Wave ramp;
            for (int i = 0; i < FxTable::PointCount; ++i) {
                constant[static_cast<std::size_t>(i)] = 0x10000;
                ramp[static_cast<std::size_t>(i)] = (i * 0x10000) / (FxTable::PointCount - 1);
            }
            Archive::ObjectId id = ConstantTable;
            Archive::addObject(FxTable::_getArrayId(), id,
                               Archive::PointerBase(std::make_shared<FxTable>("Constant", constant)));
            id = RampTable;
            Archive::addObject(FxTable::_getArrayId(), id, Archive::PointerBase(std::make_shared<FxTable>("Ramp", ramp)));
            addTables();
            edit.commit();
        }
        engine.activateProject(-1, "/tmp", false);
    }
    void TearDown() override
    {
        engine.unload();
        Archive::cleanupDatabase(m_db);
    }
    // More tables, inside the set-up's edit.
    virtual void addTables() {}

    PlaybackEngine engine;
    Archive::DatabaseId m_db = Archive::NO_ID;
};
