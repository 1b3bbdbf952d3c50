#pragma once

// The colour the colour picker edits, with its six component rows (red,
// green, blue, hue, saturation, intensity) each set or not yet set. An edit
// of one row fills in the rows it needs and recomputes the others: red,
// green and blue give hue, saturation and intensity once all three are set;
// hue, saturation and intensity give red, green and blue. Red, green and
// blue reach the colour's bytes (and its mask) only when an edit commits
// them; the temperature byte is edited on its own. Widget-free: the picker
// widget shows what this holds.

#include "model/core/rgb_data.h"

#include <array>
#include <cstdint>
#include <optional>

class PickerColourComponents
{
public:
    enum Row : int { Red = 0, Green, Blue, Hue, Saturation, Intensity, RowCount };

    // Hue 0..1 turns; the others 0..1.
    const std::optional<float>& component(int row) const { return m_rows.at(std::size_t(row)); }
    const RGBData& colour() const { return m_colour; }

    // The colour as it is (any mask); red, green and blue from its bytes and
    // hue, saturation and intensity from them, all set. False when it equals
    // the colour held in all six bytes, which leaves everything as it was.
    bool setColour(const RGBData& colour);
    // Stores one row's value and recomputes; true when the colour's red,
    // green or blue bytes or its mask changed.
    bool editComponent(int row, float value);
    // The hue/saturation surface: hue 0..360 degrees, saturation 0..255.
    bool editHueSaturation(unsigned hue, unsigned saturation);
    // True when the byte or the mask changed.
    bool setTemperature(std::uint8_t level);

    // The box's maximum: 359 for the wrapping hue box, 255 for the others.
    static int boxMaximum(int row);
    // What a number typed into a row's box stands for: hue in 360ths of a
    // turn (so 359 is a degree short of a full turn), the others in 255ths.
    static float boxFraction(int row, int number);
    // The number a row's box shows; hue wraps at a full turn to 0. Zero for
    // an unset row.
    int boxNumber(int row) const;

private:
    std::optional<float>& row(int index) { return m_rows[std::size_t(index)]; }
    void hsvFromRgb();
    void rgbFromHsv();
    bool commit();

    std::array<std::optional<float>, RowCount> m_rows;
    RGBData m_colour{0, 0, 0, 255, 128, RGBData::MaskAlpha | RGBData::MaskTemperature};
};
