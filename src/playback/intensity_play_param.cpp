/*
 * Turns the stack's value into an intensity output: fades left without an owner are applied first,
 * the unscaled result is remembered for the next tick, and then it is scaled, clamped, curved
 * where that applies, and reported.
 */
#include "playback/intensity_play_param.h"

#include "model/programming/parameter.h"
#include "model/programming/range_mode.h"
#include "playback/play_el.h"
#include "playback/play_fix_element.h"

#include <algorithm>

void IntensityPlayParam::refresh(PlayFixElement& owner)
{
    startTick();
    walkStack();

    // Nothing owns the value but fades are still running. They are applied from the highest index
    // down, each going from its own release value to what the previous one left.
    if (!m_owner && m_fadingCount) {
        owner.setIntensityFading(true);
        for (int i = m_fadingCount - 1; i >= 0; --i) {
            PlayEl* el = m_fading[i];
            if (!el)
                continue;
            std::int32_t fraction = 0;
            const std::uint16_t to = m_value;
            el->modify(m_value, fraction, el->getReleaseVal(), to, 0);
            if (!el->isTransparent())
                m_fadeBase = m_value;
        }
    }

    // Saved before the effect offset and scaling: LtpPlayEl starts its next fade from the last
    // fade base, and a scaled value would be scaled a second time.
    m_lastValue = m_value;
    m_lastFadeBase = m_fadeBase;
    m_lastOwner = m_owner;

    const std::int32_t full = getFull();
    const std::int32_t v = std::clamp(owner.scaleIntensity(std::int64_t(m_value) + m_fxOffset), 0, full);
    const std::uint32_t flags = owner.getFlags();
    if (m_definition && m_definition->isVirtual) {
        // Stretches full to exactly 65536: 65535 + 1 for 16 bits, 255 * 257 + 1 for 8 bits.
        owner.setVirtualIntensity(isSixteenBit() ? v + (v >> 15) : v * 257 + (v >> 7));
        m_output = static_cast<std::uint16_t>(v);
    } else if (!(flags & PlayFixElement::VirtualRgb)) {
        m_output = static_cast<std::uint16_t>(std::clamp(curved(owner, v), 0, full));
    } else {
        m_output = static_cast<std::uint16_t>(v);
    }
    if ((flags & PlayFixElement::VirtualRgb) && !(flags & PlayFixElement::HueTableColour))
        return;
    m_lastOutput = m_output;
    report(owner);
}
