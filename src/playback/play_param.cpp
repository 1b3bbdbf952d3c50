/*
 * Turns the stack of play elements of one fixture function into an output value per tick. A
 * refresh resets the working state to home, lets the elements write into it, resolves registered
 * fades if nobody took ownership, then applies offset, dimming, curve and inversion. The result is
 * compared with the state saved at the start of the tick to decide whether the change hook is
 * told. The virtual RGB pass reworks a finished output, so it has to follow the refresh of the
 * same tick.
 */
#include "playback/play_param.h"

#include "model/programming/dimmer_curve.h"
#include "model/programming/parameter.h"
#include "pellin_core/diagnostics.h"
#include "playback/parameter_change_hook.h"
#include "playback/play_context.h"
#include "playback/play_el.h"
#include "playback/play_fix_element.h"

#include <algorithm>

namespace {

// Functions 1 to 3 are the ones the owning element hands out as cyan, magenta and yellow.
bool isSubtractiveColour(std::uint32_t kind)
{
    return kind >= 1 && kind <= 3;
}

} // namespace

PlayParam::PlayParam(std::uint32_t kind, PlayFixElement& owner, const Parameter* definition,
                     std::uint16_t dimmerCurve, std::uint8_t invert)
    : m_kind(kind)
    , m_definition(definition)
    , m_invert(invert)
    , m_dimmerCurve(dimmerCurve)
    , m_source(this)
{
    const std::uint16_t home = getHomeValue();
    m_value = m_fadeBase = m_output = m_lastValue = m_lastFadeBase = home;
    // A dimmable subtractive colour at home 0 starts dark, as its first
    // output through the virtual intensity will be.
    const bool dimmable = m_definition && m_definition->followsVirtualIntensity;
    m_lastOutput = (isSubtractiveColour(kind) && home == 0 && dimmable) ? getFull() : home;
    m_prevOutput = m_lastOutput;
    ParameterChangeHook& hook = owner.getContext().getParameterChangeHook();
    ParameterChangeHook::Pass pass(hook);
    if (hook.isInstalled()) {
        m_notified.store(1, std::memory_order_seq_cst);
        hook.report(owner.getElementId(), m_kind);
    }
}

bool PlayParam::isSixteenBit() const
{
    return m_definition && m_definition->isSixteenBit();
}

std::uint16_t PlayParam::getHomeValue() const
{
    // Limited to the channel width: a default of 300 on an 8-bit function gives 255. Without a
    // definition home is 0.
    return m_definition ? std::min(m_definition->defaultValue, getFull()) : 0;
}

std::uint16_t PlayParam::getCrossfadePath() const
{
    return m_definition ? static_cast<std::uint16_t>(m_definition->crossfade) : 0;
}

// Drops the raw pointers to an element about to go. It must still be in the stack, as it is looked
// up by position. A fading slot is nulled, not closed up, so the count and the other registrations
// keep their places.
void PlayParam::onPlayElRemoved(std::size_t position)
{
    PlayEl* el = m_elements[position].get();
    if (el == m_waiting)
        m_waiting = nullptr;
    if (el == m_setter)
        m_setter = nullptr;
    for (std::uint16_t i = 0; i < m_fadingCount; ++i)
        if (m_fading[i] == el)
            m_fading[i] = nullptr;
}

std::size_t PlayParam::erasePlayEl(std::size_t position)
{
    // Has to come first: after the removal this position no longer holds the element.
    onPlayElRemoved(position);
    return removeAt(position);
}

void PlayParam::registerFade(PlayEl* el)
{
    if (m_fadingCount < MaxFading)
        m_fading[m_fadingCount++] = el;
}

void PlayParam::releaseMatchingPlayels(const PlayEl& el)
{
    auto it = m_elements.begin();
    while (it != m_elements.end() && it->get() != &el)
        ++it;
    // An element that is not in this stack releases nothing.
    if (it == m_elements.end())
        return;
    for (++it; it != m_elements.end(); ++it) {
        PlayEl& e = **it;
        if (&e == &el)
            ::assertionFailed("Assert: '(*it).get() != &playel' is FALSE", __LINE__, __FILE__);
        if (e.getPlayback() == el.getPlayback() && e.getKeyLow() == el.getKeyLow()
            && e.getState() != PlayElState::Releasing)
            e.release(*this, el.getStart(), el.getFade(), true);
    }
}

void PlayParam::startTick()
{
    m_value = m_fadeBase = getHomeValue();
    m_fxOffset = 0;
    m_fadingCount = 0;
    m_owner = nullptr;
    m_setter = nullptr;
    m_waiting = nullptr;
    // Still the last tick's result here; report() compares the new output with it.
    m_prevOutput = m_lastOutput;
    m_prevReported = m_reported;
    m_prevOwner = m_lastOwner;
    m_current = nullptr;
}

void PlayParam::walkStack()
{
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        m_current = m_elements[i].get();
        // False ends the walk, so the elements further down are not refreshed this tick. With an
        // empty stack the value stays at home.
        if (!m_current->refresh(*this))
            break;
    }
}

std::int32_t PlayParam::dimmed(PlayFixElement& owner, std::int32_t v) const
{
    const std::uint32_t flags = owner.getFlags();
    if (flags & PlayFixElement::HsvMix)
        return v;
    // 64 bits, since 0xFFFF times 0x10000 overflows 32. At 8 bits, v 200 and intensity 0x8000 give
    // 100; SubtractiveDim adds 128, making 228. At intensity 0 it adds the whole 255.
    const std::int64_t intensity = owner.getVirtualIntensity();
    std::int64_t result = (static_cast<std::int64_t>(v) * intensity + 0x8000) >> 16;
    if (flags & PlayFixElement::SubtractiveDim)
        result += ((0x10000 - intensity) * getFull() + 0x8000) >> 16;
    return static_cast<std::int32_t>(result);
}

std::int32_t PlayParam::curved(PlayFixElement& owner, std::int32_t v) const
{
    const std::int32_t full = getFull();
    const DimmerCurve* curve = owner.getContext().getDimmerCurve(m_dimmerCurve);
    // Without a curve the value is just limited to the channel's range, which matters because an
    // effect offset can push it outside.
    if (!curve)
        return std::clamp(v, 0, full);
    return isSixteenBit() ? curve->apply16(v) : curve->apply8(v);
}

void PlayParam::report(PlayFixElement& owner)
{
    const ParameterChangeHook& hook = owner.getContext().getParameterChangeHook();
    if (!hook.isInstalled())
        return;
    const bool changed = m_output != m_prevOutput || m_dirty || m_lastOwner != m_prevOwner;
    // Goes on for a change while reported, or when the reported state itself flips, so a parameter
    // that stops being reported still tells the hook once.
    if (!(m_reported && changed) && m_reported == m_prevReported)
        return;
    // The output written before the flag is looked at (see clearNotified).
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // The last report has not been read yet. Returning here leaves m_dirty set, so a later tick
    // can still deliver it.
    if (isNotified())
        return;
    m_notified.store(1, std::memory_order_seq_cst);
    hook.report(owner.getElementId(), m_kind);
    m_dirty = 0;
}

bool PlayParam::isSetByRecordedDmx() const
{
    return m_setter && m_setter->isRecordedDmx();
}

void PlayParam::reportAs(PlayFixElement& owner, bool reported)
{
    m_reported = reported ? 1 : 0;
    // setOutput() leaves m_lastOutput alone; without this copy the next tick would compare against
    // a stale value.
    m_lastOutput = m_output;
    report(owner);
}

void PlayParam::refresh(PlayFixElement& owner)
{
    startTick();
    walkStack();

    if (!m_owner && m_fadingCount) {
        bool fractionSeen = false;
        const unsigned colourPath = owner.isIntensityFading() ? 2u : 0u;
        // Backwards, so the first registered fade is applied last, on top. Each result becomes the
        // target of the next fade.
        for (int i = m_fadingCount - 1; i >= 0; --i) {
            PlayEl* el = m_fading[i];
            if (!el)
                continue;
            std::int32_t fraction = 0;
            const std::uint16_t to = m_value;
            if (el->isTransparent()) {
                // A transparent element changes the value but not the fade base; its last argument
                // depends on whether an earlier fade in this loop returned a non-zero fraction.
                el->modify(m_value, fraction, el->getReleaseVal(), to, fractionSeen ? 0u : 0xFFFFFFFFu);
            } else {
                el->modify(m_value, fraction, el->getReleaseVal(), to, colourPath);
                m_fadeBase = m_value;
            }
            if (fraction != 0)
                fractionSeen = true;
        }
    }

    m_lastValue = m_value;
    m_lastFadeBase = m_fadeBase;
    m_lastOwner = m_owner;

    const std::int32_t full = getFull();
    const bool dimmable = m_definition && m_definition->followsVirtualIntensity;
    std::int32_t v;
    // Recorded DMX goes out as it is, with no offset, dimming, curve or inversion.
    if (m_setter && m_setter->isRecordedDmx()) {
        v = m_value;
    } else if (m_fxOffset == 0) {
        v = m_value;
        if (dimmable)
            v = curved(owner, dimmed(owner, v));
        // Inversion follows dimming and curve: 200 at half intensity without a curve is 100,
        // inverted 155.
        if (m_invert == 1)
            v = full - v;
    } else {
        v = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t(m_value) + m_fxOffset, INT32_MIN, INT32_MAX));
        if (dimmable) {
            v = curved(owner, dimmed(owner, v));
            if (m_invert == 1)
                v = full - v;
        } else {
            // Inverted before the clamp: 200 plus offset 100 at 8 bits is 300, inverted -45, then
            // 0.
            if (m_invert == 1)
                v = full - v;
            v = std::clamp(v, 0, full);
        }
    }
    m_output = static_cast<std::uint16_t>(std::clamp(v, 0, full));
    m_lastOutput = m_output;
    report(owner);
}

void PlayParam::doVirtualRGB(PlayFixElement& owner)
{
    const std::int64_t full = getFull();
    const bool sixteen = isSixteenBit();
    auto component = [&](PlayParam* colour) -> std::int64_t {
        if (!colour)
            return full;
        const PlayParam* source = colour->getSource();
        std::int64_t value = source->getOutput();
        // Repeating the byte maps full to full: 0xFF becomes 0xFFFF, 0x80 becomes 0x8080.
        if (sixteen && !source->isSixteenBit())
            value |= value << 8;
        else if (!sixteen && source->isSixteenBit())
            value >>= 8;
        // The channels are subtractive, so the light is what they leave over. A missing colour
        // counts as full light.
        return full - value;
    };
    const std::int64_t red = component(owner.getCyan());
    const std::int64_t green = component(owner.getMagenta());
    const std::int64_t blue = component(owner.getYellow());
    // The luminance of the colour as a 16.16 fraction.
    const std::int64_t luminance = (19595 * red + 38470 * green + 7471 * blue + full / 2) / full;
    const std::int64_t scaled = (static_cast<std::int64_t>(m_output) * luminance + 0x8000) >> 16;
    m_output = static_cast<std::uint16_t>(std::clamp<std::int64_t>(curved(owner, static_cast<std::int32_t>(scaled)), 0, full));
    m_lastOutput = m_output;
    report(owner);
}
