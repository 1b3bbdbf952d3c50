/*
 * Turns an element's live values into the colours a cell shows. The fill colour is chosen from the
 * validity flags set first, then dimmed by the intensity.
 */
#include "plan/plan_feedback_record.h"

#include "plan/feedback_element.h"

#include <algorithm>

void PlanFeedbackRecord::fill(const FeedbackElement& element, const Pellin::ColourTemperatureRange& range)
{
    // Capped at 100, since it serves as a percentage below.
    intensity = std::min<std::uint8_t>(element.intensity(), 100);
    const FeedbackElement::Temperature temperature = element.colourTemperature();
    colourTemperature = temperature.percent;
    colourTemperatureValid = temperature.valid;
    colourTemperatureKelvin = range.kelvinAt(temperature.fraction);
    if (element.isMover()) {
        elementColour = element.moverColour();
        elementColourValid = true;
    } else {
        const FeedbackElement::Colour colour = element.colour();
        elementColour = colour.colour;
        elementColourValid = colour.valid;
    }
    // Zero intensity wins over any colour; an own colour wins over the temperature.
    if (intensity == 0)
        displayColour = QColor(Qt::black);
    else if (elementColourValid)
        displayColour = elementColour;
    else if (colourTemperatureValid)
        displayColour = Pellin::blackBodyColour(colourTemperatureKelvin);
    else
        displayColour = QColor(Qt::white);
    // At 50 percent a red of 200 becomes 100; 0 and 100 need no scaling.
    if (intensity >= 1 && intensity <= 99)
        displayColour = QColor(displayColour.red() * intensity / 100, displayColour.green() * intensity / 100,
                               displayColour.blue() * intensity / 100);
}
