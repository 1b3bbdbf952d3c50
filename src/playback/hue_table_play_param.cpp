/*
 * Each refresh walks the stack for a value and its setter, lets the setter choose between the
 * fixture model's table and the direct value, then dims, curves and reports the result. The chosen
 * mode carries over between ticks; it is decided again when the setter changes or the stack has
 * emptied.
 */
#include "playback/hue_table_play_param.h"

#include "model/programming/parameter.h"
#include "model/programming/range_mode.h"
#include "playback/play_el.h"
#include "playback/play_fix_element.h"

#include <algorithm>

void HueTablePlayParam::refresh(PlayFixElement& owner)
{
    const PlayEl* const lastSetter = m_setter;
    startTick();
    walkStack();

    const std::int32_t full = getFull();
    if (m_elements.empty()) {
        // The setter's removal cleared m_setter; whether there was one is kept apart.
        if (m_hadSetter)
            m_useHueTable = 1;
    } else if (m_setter != lastSetter) {
        if (!m_setter) {
            m_useHueTable = 1;
        } else if (m_setter->isRecordedDmx()) {
            m_useHueTable = 0;
        } else {
            // LtpPlayEl answers -1 when its channel width differs from the one asked for, so
            // direct drive needs a matching width and a depth exactly at full.
            const std::int32_t depth = m_setter->getLtpDepth(isSixteenBit());
            m_useHueTable = (depth >= 0 && depth == full) ? 0 : 1;
        }
    }

    std::int64_t v;
    if (m_useHueTable) {
        v = owner.getHueTableLevel(m_kind);
        if (isSixteenBit())
            v *= 257;
        m_lastValue = m_lastFadeBase = static_cast<std::uint16_t>(v);
        if (m_fxOffset != 0) {
            // Slides from the table level towards the stored value by the offset's share of full:
            // level 100, stored 200, offset 51 and full 255 give 120. m_lastFadeBase keeps the
            // 100.
            v += (static_cast<std::int64_t>(m_storedValue) - v) * m_fxOffset / full;
            m_lastValue = static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, full));
        }
    } else {
        if (owner.isIntensityFading()) {
            // While the intensity is flagged as fading, the last direct value is held, and the
            // fade base and owner stay as they were.
            v = m_storedValue;
        } else {
            v = m_value;
            m_lastFadeBase = m_fadeBase;
            m_lastOwner = m_owner;
            m_storedValue = m_value;
        }
        m_lastValue = static_cast<std::uint16_t>(v);
    }
    v = std::clamp<std::int64_t>(v, 0, full);
    if (m_definition && m_definition->followsVirtualIntensity)
        v = curved(owner, dimmed(owner, static_cast<std::int32_t>(v)));
    m_output = static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, full));

    m_hadSetter = m_setter != nullptr;
    const bool emitters = m_fxOffset != 0;
    reportAs(owner, emitters);
    for (PlayParam* colour : {owner.getCyan(), owner.getMagenta(), owner.getYellow()})
        if (colour)
            colour->reportAs(owner, !emitters);
}
