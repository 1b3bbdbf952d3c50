/*
 * Keeps the RGB and HSV rows in step during an edit and derives the colour's bytes from them. A
 * whole colour fills every row; an edit stores its own row, converts to the other triple where it
 * can, and ends in commit, which writes the set rows into the colour and reports whether it
 * changed. The rows keep the precision that rounding to bytes loses.
 */
#include "widgets/colour/picker_colour_components.h"

#include "pellin_core/colour_conversion.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int HueDegrees = 360;
constexpr int LevelMaximum = 255;

// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The cap stops a value above 1 from wrapping in
// the cast.
std::uint8_t byteOf(float value)
{
    return std::uint8_t(std::min(LevelMaximum, int(value * float(LevelMaximum) + 0.5f)));
}

} // namespace

bool PickerColourComponents::setColour(const RGBData& colour)
{
    if (colour == m_colour)
        return false;
    m_colour = colour;
    row(Red) = float(colour.red) / float(LevelMaximum);
    row(Green) = float(colour.green) / float(LevelMaximum);
    row(Blue) = float(colour.blue) / float(LevelMaximum);
    hsvFromRgb();
    return true;
}

// Reads all three RGB rows unchecked, so callers set them first.
void PickerColourComponents::hsvFromRgb()
{
    float hue = 0.0f, saturation = 0.0f, intensity = 0.0f;
    rgbToHsvF(*row(Red), *row(Green), *row(Blue), hue, saturation, intensity);
    row(Hue) = hue;
    row(Saturation) = saturation;
    row(Intensity) = intensity;
}

// Needs all three HSV rows set. It leaves them untouched, so a hue survives saturation 0, where
// RGB is plain grey.
void PickerColourComponents::rgbFromHsv()
{
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    hsvToRgbF(*row(Hue), *row(Saturation), *row(Intensity), red, green, blue);
    row(Red) = red;
    row(Green) = green;
    row(Blue) = blue;
}

bool PickerColourComponents::editComponent(int index, float value)
{
    if (index < Red || index >= RowCount)
        return false;
    const bool hueWasSet = row(Hue).has_value();
    row(index) = value;
    switch (index) {
    case Red:
    case Green:
    case Blue:
        // A lone red of 1.0 on a new object still commits byte 255 and its mask bit; hue waits for
        // green and blue.
        if (row(Red) && row(Green) && row(Blue))
            hsvFromRgb();
        break;
    case Hue:
        // A first hue on a black or grey colour would show nothing: it
        // starts saturated and bright.
        if (!hueWasSet) {
            if (row(Saturation) == 0.0f)
                row(Saturation) = 1.0f;
            if (row(Intensity) == 0.0f)
                row(Intensity) = 1.0f;
        }
        if (!row(Saturation))
            row(Saturation) = 0.0f;
        if (!row(Intensity))
            row(Intensity) = 1.0f;
        rgbFromHsv();
        break;
    case Saturation:
        // Saturation 0.5 as the very first edit takes hue 0 and intensity 1: red 255, green and
        // blue 128.
        if (!row(Hue))
            row(Hue) = 0.0f;
        if (!row(Intensity))
            row(Intensity) = 1.0f;
        rgbFromHsv();
        break;
    default:
        if (!row(Hue))
            row(Hue) = 0.0f;
        if (!row(Saturation))
            row(Saturation) = 0.0f;
        rgbFromHsv();
        break;
    }
    return commit();
}

bool PickerColourComponents::editHueSaturation(unsigned hue, unsigned saturation)
{
    row(Hue) = float(hue) / float(HueDegrees);
    row(Saturation) = float(saturation) / float(LevelMaximum);
    if (!row(Intensity))
        row(Intensity) = 1.0f;
    rgbFromHsv();
    return commit();
}

// Skips unset rows, whose bytes and mask bits stay as they were. The mask counts in the result: a
// first red of 0 over byte 0 still returns true.
bool PickerColourComponents::commit()
{
    const RGBData before = m_colour;
    const std::uint8_t bits[] = {RGBData::MaskRed, RGBData::MaskGreen, RGBData::MaskBlue};
    std::uint8_t* bytes[] = {&m_colour.red, &m_colour.green, &m_colour.blue};
    for (int index = Red; index <= Blue; ++index) {
        if (!row(index))
            continue;
        *bytes[index] = byteOf(*row(index));
        m_colour.mask |= bits[index];
    }
    return m_colour != before;
}

bool PickerColourComponents::setTemperature(std::uint8_t level)
{
    // The same level with its mask bit clear still counts as a change.
    if (m_colour.temperature == level && (m_colour.mask & RGBData::MaskTemperature))
        return false;
    m_colour.temperature = level;
    m_colour.mask |= RGBData::MaskTemperature;
    return true;
}

int PickerColourComponents::boxMaximum(int row)
{
    return row == Hue ? HueDegrees - 1 : LevelMaximum;
}

float PickerColourComponents::boxFraction(int row, int number)
{
    return float(number) / float(row == Hue ? HueDegrees : LevelMaximum);
}

int PickerColourComponents::boxNumber(int index) const
{
    if (index < Red || index >= RowCount || !component(index))
        return 0;
    // A hue of 0.999 rounds to 360, which the remainder turns into 0.
    if (index == Hue)
        return int(float(HueDegrees) * *component(index) + 0.5f) % HueDegrees;
    return int(float(LevelMaximum) * *component(index) + 0.5f);
}
