#pragma once

// What a fixture cell shows of its element's live output, taken at the
// renderer's last look: the intensity, the colour temperature, the element's
// own colour, and the colour the cell is filled with.

#include "pellin_core/gui/black_body_colour.h"

#include <QColor>

#include <cstdint>

class FeedbackElement;

struct PlanFeedbackRecord
{
    std::uint8_t intensity = 0;
    std::uint8_t colourTemperature = 0;
    bool colourTemperatureValid = false;
    // The temperature in kelvin across the fixture's range.
    double colourTemperatureKelvin = 0;
    QColor elementColour;
    bool elementColourValid = false;
    QColor displayColour = QColor(Qt::black);

    void fill(const FeedbackElement& element,
              const Pellin::ColourTemperatureRange& range = Pellin::ColourTemperatureRange::standard());
};
