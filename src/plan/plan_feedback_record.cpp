#include "plan/plan_feedback_record.h"

#include "plan/feedback_element.h"

#include <algorithm>
#include <cmath>

namespace {

// 0 % warm orange, 50 % white, 100 % cool blue.
QColor temperatureColour(std::uint8_t percent)
{
    const double g = percent / 50.0;
    return QColor::fromRgbF(float(std::min(1.0, 2.0 - g)), float(1.0 - std::abs(1.0 - g) * 0.5),
                            float(std::min(1.0, g)), 1.0f);
}

} // namespace

void PlanFeedbackRecord::fill(const FeedbackElement& element)
{
    intensity = std::min<std::uint8_t>(element.intensity(), 100);
    const FeedbackElement::Temperature temperature = element.colourTemperature();
    colourTemperature = temperature.percent;
    colourTemperatureValid = temperature.valid;
    if (element.isMover()) {
        elementColour = element.moverColour();
        elementColourValid = true;
    } else {
        const FeedbackElement::Colour colour = element.colour();
        elementColour = colour.colour;
        elementColourValid = colour.valid;
    }
    if (intensity == 0)
        displayColour = QColor(Qt::black);
    else if (elementColourValid)
        displayColour = elementColour;
    else if (colourTemperatureValid)
        displayColour = temperatureColour(colourTemperature);
    else
        displayColour = QColor(Qt::white);
    if (intensity >= 1 && intensity <= 99)
        displayColour = QColor(displayColour.red() * intensity / 100, displayColour.green() * intensity / 100,
                               displayColour.blue() * intensity / 100);
}
