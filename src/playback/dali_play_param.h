#pragma once

// The DALI level of one function of a DALI fixture element. Its stack holds
// DALI play elements; release and reordering of playbacks leave it alone
// (DALI values are not released), and when the last element goes the next
// fade starts from the home value again. The intensity is scaled by the
// element's masters and maximum intensity.

#include "playback/play_param.h"

class DaliPlayParam : public PlayParam
{
public:
    DaliPlayParam(std::uint32_t kind, PlayFixElement& owner, const Parameter* definition, std::uint16_t dimmerCurve)
        : PlayParam(kind, owner, definition, dimmerCurve, 0)
    {
    }

    void addPlayEl(std::unique_ptr<PlayEl>& el, bool samePlaybackMode) override;
    void releasePlayback(PlaybackBase* playback, std::int32_t time, std::int32_t releaseTime) override;
    void reorderPlayback(PlaybackBase* playback) override;
    void removePlayback(PlaybackBase* playback) override;
    void refresh(PlayFixElement& owner) override;
};
