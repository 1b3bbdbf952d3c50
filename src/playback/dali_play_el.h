#pragma once

// A play element that fades one function of a DALI fixture to a level: the
// engine sends DALI levels as commands, so the element only keeps the level
// the parameter holds. It starts from the level the parameter last had and
// does not fade out on release: DALI values stay until replaced or removed.

#include "playback/play_el.h"
#include "playback/play_el_pool.h"

#include <cstdint>

class PlayParam;

class DaliPlayEl : public PlayEl, public PooledPlayEl<DaliPlayEl>
{
public:
    explicit DaliPlayEl(PlaybackBase& playback) : PlayEl(playback, 0) {}

    // To the level over the DALI fade time of the code (255: no fade),
    // beginning at the start time (centiseconds of the playback).
    void start(PlayParam& param, std::uint8_t level, std::uint8_t fadeCode, std::int32_t startTime);

    bool refreshNormal(PlayParamBase& param) override;
    bool refreshReleasing(PlayParamBase&) override { return true; }
    bool isTransparent() const override { return false; }

    std::uint8_t getTargetLevel() const { return m_targetLevel; }
    std::uint8_t getFromLevel() const { return m_fromLevel; }

private:
    std::uint8_t m_targetLevel = 0;
    std::uint8_t m_fromLevel = 0;
};
