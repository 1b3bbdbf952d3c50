#pragma once

// A colour emitter whose level follows the fixture model's hue table at the
// element's colour, unless a level element of full effect depth or recorded
// DMX drives it directly. Either the emitters or the subtractive colour are
// reported to the change hook, never both.

#include "playback/play_param.h"

class HueTablePlayParam : public PlayParam
{
public:
    HueTablePlayParam(std::uint32_t kind, PlayFixElement& owner, const Parameter* definition,
                      std::uint16_t dimmerCurve)
        : PlayParam(kind, owner, definition, dimmerCurve, 0)
    {
        m_reported = 0;
    }

    void refresh(PlayFixElement& owner) override;

    bool usesHueTable() const { return m_useHueTable != 0; }
    std::uint16_t getStoredValue() const { return m_storedValue; }

private:
    std::uint8_t m_useHueTable = 1;
    std::uint16_t m_storedValue = 0;
    bool m_hadSetter = false;
};
