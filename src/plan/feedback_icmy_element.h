#pragma once

// The feedback of a fixture element that is not a moving head: a level on
// the perceptual curve (fountains show it as it is), a colour temperature,
// and a colour mixed from cyan, magenta, yellow or emitters, brought back to
// full where the engine already scaled it by the intensity.

#include "plan/feedback_element.h"

#include <QColor>

#include <cstdint>

class FeedbackIcmyElement : public FeedbackElement
{
public:
    FeedbackIcmyElement(std::uint32_t elementId, std::uint32_t functions, bool intensityScalesColour,
                        bool noMixedColour, Emitters emitters, bool perceptualLevel);

    void update(const FeedbackValueSource& values) override;
    bool isMover() const override { return false; }
    std::uint8_t intensity() const override { return m_shownLevel; }
    Temperature colourTemperature() const override
    {
        return {m_temperature, m_temperatureValid, m_temperatureFraction};
    }
    Colour colour() const override { return {m_outputColour, m_outputColourValid}; }

private:
    void updateOutputColour(std::uint32_t mask, const FeedbackValueSource& values);

    std::uint8_t m_level = 0;
    std::uint8_t m_shownLevel = 0;
    bool m_perceptual;
    std::uint8_t m_temperature = 0;
    bool m_temperatureValid = false;
    double m_temperatureFraction = 0;
    QColor m_workingColour = QColor(0, 0, 0);
    QColor m_outputColour;
    bool m_outputColourValid = false;
};
