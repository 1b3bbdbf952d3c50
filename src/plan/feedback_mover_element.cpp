/*
 * Keeps a moving head's level, colour and shutter, and flashes the shutter while a strobe runs.
 * update() turns changed values into state, and startStrobe() and stopStrobe() enter or remove the
 * element in the shared ticking set. tick() then flips the shutter, which intensity() reads as 0
 * while closed.
 */
#include "plan/feedback_mover_element.h"

#include "plan/feedback_value_source.h"
#include "playback/parameter_info.h"

#include <QStringLiteral>

#include <cassert>

FeedbackMoverElement::FeedbackMoverElement(std::uint32_t elementId, std::uint32_t functions,
                                           bool intensityScalesColour, bool noMixedColour, Emitters emitters,
                                           Pellin::Bitvector* tickingSet)
    : FeedbackElement(elementId, functions, intensityScalesColour, noMixedColour, std::move(emitters))
    , m_tickingSet(tickingSet)
{
}

void FeedbackMoverElement::update(const FeedbackValueSource& values)
{
    const std::uint32_t mask = takeDirty();
    if (mask == 0)
        return;
    if (mask & 1u)
        updateIntensity(values);
    // Runs after the intensity, so when both changed the strobe function has the last word on the
    // shutter.
    if (mask & (1u << 7))
        updateStrobe(values);
    if (!noMixedColour())
        updateWorkingColour(m_colour, mask, values);
}

void FeedbackMoverElement::updateIntensity(const FeedbackValueSource& values)
{
    PlaybackAPI::ParameterInfo value;
    if (!read(values, 0, value))
        return;
    if (value.name.isEmpty()) {
        m_level = perceptual(wholePercent(value.percentage));
        // A strobe started by function 7 is left running here; a plain level ends just the one the
        // intensity began.
        if (m_strobingByIntensity) {
            // A plain level ends the strobe the intensity started; the beam is
            // lit at that level, so the shutter must not stay in its dark phase.
            m_strobingByIntensity = false;
            stopStrobe();
            m_shutterClosed = false;
        }
        return;
    }
    // A named range tells the state of the shutter and not a level, so the beam counts as full
    // whenever it is open.
    m_level = 100;
    if (value.name == QStringLiteral("open")) {
        m_shutterClosed = false;
        m_strobingByIntensity = false;
        stopStrobe();
    } else if (value.name == QStringLiteral("closed") || value.percentage == 0) {
        m_shutterClosed = true;
        m_strobingByIntensity = false;
        stopStrobe();
    } else {
        startStrobe(intervalOf(wholePercent(value.percentage)));
        m_strobingByIntensity = true;
    }
}

void FeedbackMoverElement::updateStrobe(const FeedbackValueSource& values)
{
    PlaybackAPI::ParameterInfo value;
    if (!read(values, 7, value))
        return;
    if (value.name == QStringLiteral("open")) {
        m_shutterClosed = false;
        stopStrobe();
    } else if (value.name == QStringLiteral("closed") || value.percentage == 0) {
        m_shutterClosed = true;
        stopStrobe();
    } else {
        // A strobe at 50 % gives 50 * 19 / 100 + 1 = 10 ticks.
        startStrobe(intervalOf(wholePercent(value.percentage)));
    }
}

void FeedbackMoverElement::startStrobe(int interval)
{
    assert(interval >= 1);
    // A new interval during a running strobe takes effect the next time tick() closes the shutter;
    // a dark phase already counting keeps its old countdown.
    m_strobeInterval = interval;
    const bool wasIdle = m_effects == 0;
    m_effects |= StrobeBit;
    if (wasIdle && m_tickingSet)
        Pellin::safeBitvectorSet(*m_tickingSet, elementId(), false);
}

void FeedbackMoverElement::stopStrobe()
{
    m_effects &= std::uint8_t(~StrobeBit);
    if (m_effects == 0 && m_tickingSet)
        Pellin::safeBitvectorReset(*m_tickingSet, elementId());
}

bool FeedbackMoverElement::tick()
{
    if (!(m_effects & StrobeBit))
        return false;
    // With an interval of 3, one tick closes the shutter, the next three count down to 0 and the
    // fifth opens it. The sixth closes it again, so the beam is lit for one tick.
    if (m_shutterClosed && m_countdown > 0) {
        --m_countdown;
        return false;
    }
    if (m_shutterClosed) {
        m_shutterClosed = false;
    } else {
        m_shutterClosed = true;
        m_countdown = m_strobeInterval;
    }
    countChange();
    return true;
}
