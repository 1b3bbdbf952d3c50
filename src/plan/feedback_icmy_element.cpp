/*
 * Turns changed function values into the level, colour temperature and colour that the getters
 * hand out. update() takes the mask of changed functions, refreshes level and temperature, then
 * gives the same mask to updateOutputColour(). The level has to come first, because the colour may
 * be divided by it.
 */
#include "plan/feedback_icmy_element.h"

#include "plan/feedback_value_source.h"
#include "playback/parameter_info.h"

#include <algorithm>

FeedbackIcmyElement::FeedbackIcmyElement(std::uint32_t elementId, std::uint32_t functions, bool intensityScalesColour,
                                         bool noMixedColour, Emitters emitters, bool perceptualLevel)
    : FeedbackElement(elementId, functions, intensityScalesColour, noMixedColour, std::move(emitters))
    , m_perceptual(perceptualLevel)
{
}

void FeedbackIcmyElement::update(const FeedbackValueSource& values)
{
    const std::uint32_t mask = takeDirty();
    if (mask == 0)
        return;
    PlaybackAPI::ParameterInfo value;
    // A named range leaves the last plain level standing.
    if ((mask & 1u) && read(values, 0, value) && value.name.isEmpty()) {
        m_level = std::uint8_t(wholePercent(value.percentage));
        m_shownLevel = m_perceptual ? perceptual(m_level) : m_level;
    }
    if ((mask & (1u << 4)) && read(values, 4, value)) {
        m_temperature = std::uint8_t(wholePercent(value.percentage));
        // The percentage is 16.16 fixed point: 50 % arrives as 3276800 and gives 3276800 / 6553600
        // = 0.5.
        m_temperatureFraction = std::clamp(double(value.percentage) / (100.0 * 65536.0), 0.0, 1.0);
        m_temperatureValid = true;
    }
    updateOutputColour(mask, values);
}

void FeedbackIcmyElement::updateOutputColour(std::uint32_t mask, const FeedbackValueSource& values)
{
    if (noMixedColour()) {
        // Only a Colour function tells this element's colour, and only that it is lit.
        if (mask & (1u << 11)) {
            PlaybackAPI::ParameterInfo value;
            read(values, 11, value);
            m_outputColour = QColor(Qt::white);
            m_outputColourValid = true;
        }
        return;
    }
    updateWorkingColour(m_workingColour, mask, values);
    // Works from the plain level, not the perceptual one: at level 40 a red of 60 becomes 60 * 100
    // / 40 = 150. Level 0 would divide by zero and level 100 needs no change. Rounding can
    // overshoot: channel 3 at level 1 gives 300, held at 255.
    if (intensityScalesColour() && m_level >= 1 && m_level <= 99) {
        const auto full = [this](int channel) { return std::min(255, channel * 100 / m_level); };
        m_outputColour = QColor(full(m_workingColour.red()), full(m_workingColour.green()), full(m_workingColour.blue()));
    } else {
        m_outputColour = m_workingColour;
    }
    m_outputColourValid = true;
}
