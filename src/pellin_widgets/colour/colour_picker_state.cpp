// The colour state of the picker: its eight component levels and the stored
// colour, the conversions between RGB and HSI, the reactions to each slider,
// spin box and the disc, and the refresh of exactly the widgets that need it.

#include "pellin_core/colour_conversion.h"
#include "pellin_widgets/colour/colour_label.h"
#include "pellin_widgets/colour/colour_picker.h"
#include "pellin_widgets/colour/colour_spin_box.h"
#include "pellin_widgets/colour/hs_picker.h"
#include "pellin_widgets/colour/multiple_hs_overlay.h"
#include "pellin_widgets/colour/rgb_data_colour.h"

#include <QAction>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

// The update set: bits 0-7 horizontal sliders, 8-15 spin boxes (both in level
// order), 16 the disc, 17-19 vertical intensity, temperature and alpha sliders.
constexpr unsigned kDisc = 1u << 16;
// Bits 0-5, 8-13, 16 and 17: the sliders and spin boxes of red to intensity, the disc and the
// vertical intensity slider. For these six components the handlers pass this set less the bit of
// the widget in use: 0x33f3e lacks bit 0, the red slider, and 0x33e3f lacks bit 8, the red spin
// box.
constexpr unsigned kColourSet = 0x33f3f;
// Adds bits 6, 14 and 18, the three temperature widgets.
constexpr unsigned kWithTemperature = 0x77f7f;
constexpr unsigned kAlphaWidgets = 0x88080;
constexpr unsigned kTemperatureWidgets = 0x44040;

// Marks a level without a single value: the colour's mask lacks the component, or several colours
// differ in it. The test is for infinity, so 0 is an ordinary level.
constexpr float kUnset = INFINITY;

// Undoes toLevel: byte 200 becomes 0.7843, times 255 plus 0.5 is 200.5, and the floor gives 200
// again. A component nobody moved thus keeps its byte when the colour is composed.
std::uint8_t toByte(float level)
{
    // Rounded half up; levels are 0..1, anything outside is limited.
    const float scaled = std::floor(std::clamp(level, 0.0f, 1.0f) * 255.0f + 0.5f);
    return std::uint8_t(std::min(scaled, 255.0f));
}

float toLevel(std::uint8_t byte) { return float(byte) / 255.0f; }

int roundHalfUp(float value) { return int(std::floor(value + 0.5f)); }

} // namespace

bool ColourPicker::isSet(Level level) const { return !std::isinf(m_levels[level]); }

// Asks the mask of the stored colour, not the levels.
bool ColourPicker::rgbSet() const
{
    constexpr std::uint8_t rgb = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue;
    return (m_colour.mask & rgb) == rgb;
}

// Leaves the HSI levels as they stand while red, green or blue is unset, so a caller that replaces
// the whole colour has to reset them first.
void ColourPicker::updateHsiFromRgb()
{
    if (!isSet(RedLevel) || !isSet(GreenLevel) || !isSet(BlueLevel))
        return;
    rgbToHsvF(m_levels[RedLevel], m_levels[GreenLevel], m_levels[BlueLevel], m_levels[HueLevel],
              m_levels[SaturationLevel], m_levels[IntensityLevel]);
}

// Needs all three HSI levels; the slider and spin box handlers call completeHsi first so that an
// edit of one of them takes effect.
void ColourPicker::updateRgbFromHsi()
{
    if (!isSet(HueLevel) || !isSet(SaturationLevel) || !isSet(IntensityLevel))
        return;
    hsvToRgbF(m_levels[HueLevel], m_levels[SaturationLevel], m_levels[IntensityLevel], m_levels[RedLevel],
              m_levels[GreenLevel], m_levels[BlueLevel]);
}

// Fills just the gaps. Full intensity with no saturation means that an edit starting from nothing
// works on white, where an intensity of 0 would keep every hue black.
void ColourPicker::completeHsi()
{
    if (!isSet(HueLevel))
        m_levels[HueLevel] = 0.0f;
    if (!isSet(SaturationLevel))
        m_levels[SaturationLevel] = 0.0f;
    if (!isSet(IntensityLevel))
        m_levels[IntensityLevel] = 1.0f;
}

// Rebuilds the levels from the bytes and refreshes the widgets before colourChanged goes out, so a
// connected slot finds the picker already in step with the new colour.
void ColourPicker::setColour(const RGBData& colour)
{
    const RGBData old = m_colour;
    m_colour = colour;
    unsigned set = m_optional.testFlag(Temperature) ? kWithTemperature : kColourSet;
    if (m_optional.testFlag(Alpha))
        set |= kAlphaWidgets;
    else {
        // Without the alpha option any incoming alpha is replaced before the comparison at the
        // end, so two calls that differ just in alpha emit once at most.
        m_colour.alpha = 255;
        m_colour.mask |= RGBData::MaskAlpha;
    }
    auto fromByte = [this](Level level, std::uint8_t byte, std::uint8_t bit) {
        m_levels[level] = (m_colour.mask & bit) ? toLevel(byte) : kUnset;
    };
    fromByte(RedLevel, m_colour.red, RGBData::MaskRed);
    fromByte(GreenLevel, m_colour.green, RGBData::MaskGreen);
    fromByte(BlueLevel, m_colour.blue, RGBData::MaskBlue);
    fromByte(AlphaLevel, m_colour.alpha, RGBData::MaskAlpha);
    fromByte(TemperatureLevel, m_colour.temperature, RGBData::MaskTemperature);
    // Old HSI values must go first: with an incomplete RGB the update below returns early and
    // would leave them standing.
    m_levels[HueLevel] = m_levels[SaturationLevel] = m_levels[IntensityLevel] = kUnset;
    updateHsiFromRgb();
    updateWidgets(set);
    m_overlay->clear();
    if (m_colour != old)
        emit colourChanged(m_colour);
}

// Keeps a level where all the colours agree and unsets the rest. Red 255, green 0 together with
// red 255, green 128 leaves red at 1.0 and green unset. An empty list leaves every level unset.
// Emits nothing, unlike setColour.
void ColourPicker::setColours(const std::vector<RGBData>& colours)
{
    m_levels.fill(kUnset);
    m_colour = RGBData();
    bool first = true;
    for (const RGBData& colour : colours) {
        if (first)
            m_colour = colour;
        else if (!(colour == m_colour))
            m_colour = RGBData();
        // One incomplete colour discards what the earlier ones agreed on and ends the comparison.
        if (!colour.isComplete()) {
            m_levels.fill(kUnset);
            m_colour = RGBData();
            break;
        }
        std::array<float, LevelCount> levels{};
        levels[RedLevel] = toLevel(colour.red);
        levels[GreenLevel] = toLevel(colour.green);
        levels[BlueLevel] = toLevel(colour.blue);
        levels[TemperatureLevel] = toLevel(colour.temperature);
        levels[AlphaLevel] = toLevel(colour.alpha);
        rgbToHsvF(levels[RedLevel], levels[GreenLevel], levels[BlueLevel], levels[HueLevel],
                  levels[SaturationLevel], levels[IntensityLevel]);
        // An unset level is infinite and differs from every finite one, so a level on which two
        // colours disagreed cannot be set again by a third.
        if (first)
            m_levels = levels;
        else
            for (int i = 0; i < LevelCount; ++i)
                if (m_levels[i] != levels[i])
                    m_levels[i] = kUnset;
        first = false;
    }
    unsigned set = m_optional.testFlag(Temperature) ? kWithTemperature : kColourSet;
    if (m_optional.testFlag(Alpha))
        set |= kAlphaWidgets;
    else if (m_colour.isComplete())
        m_colour.alpha = 255;
    if (!m_colour.isComplete()) {
        // With no single colour to mark, the overlay takes the whole list and the disc loses its
        // marker; its bit is dropped because nothing is left to draw there.
        m_overlay->setColours(colours);
        m_disc->clearMarker();
        set &= ~kDisc;
    } else
        m_overlay->clear();
    updateWidgets(set);
}

// Intensity, alpha and temperature each have a horizontal and a vertical slider reporting the same
// component. sender() tells which one moved, so that its twin is refreshed and not itself; this
// works only when run as a slot of the slider's signal.
void ColourPicker::handleLevelChange(ColourSlider::Component component, float x)
{
    const bool vertical = std::find(m_verticalSliders.begin(), m_verticalSliders.end(), sender())
        != m_verticalSliders.end();
    unsigned set = kColourSet;
    auto rgb = [&](Level level, float value, unsigned updateSet) {
        m_levels[level] = value;
        updateHsiFromRgb();
        set = updateSet;
    };
    // The HSI levels are not recomputed from the RGB they produce, so the hue survives while
    // saturation or intensity passes through 0.
    auto hsi = [&](Level level, unsigned updateSet) {
        m_levels[level] = std::isinf(x) || x < 0.0f ? 0.0f : x;
        completeHsi();
        updateRgbFromHsi();
        set = updateSet;
    };
    switch (component) {
    case ColourSlider::Red: rgb(RedLevel, x, 0x33f3e); break;
    case ColourSlider::Green: rgb(GreenLevel, x, 0x33f3d); break;
    case ColourSlider::Blue: rgb(BlueLevel, x, 0x33f3b); break;
    // The levels hold RGB whatever the model: cyan at 0.25 is stored as red at 0.75.
    case ColourSlider::Cyan: rgb(RedLevel, 1.0f - x, 0x33f3e); break;
    case ColourSlider::Magenta: rgb(GreenLevel, 1.0f - x, 0x33f3d); break;
    case ColourSlider::Yellow: rgb(BlueLevel, 1.0f - x, 0x33f3b); break;
    case ColourSlider::Hue: hsi(HueLevel, 0x33f37); break;
    case ColourSlider::Saturation: hsi(SaturationLevel, 0x33f2f); break;
    case ColourSlider::Intensity: hsi(IntensityLevel, vertical ? 0x13f3f : 0x33f1f); break;
    case ColourSlider::Alpha:
        m_levels[AlphaLevel] = x;
        set = vertical ? 0x8080 : 0x88000;
        break;
    case ColourSlider::Custom:
        m_levels[TemperatureLevel] = x;
        set = vertical ? 0x4040 : 0x44000;
        break;
    default: break;
    }
    // Composing comes before the refresh, because updateWidgets takes the gradients, the preview
    // and the save action from m_colour.
    composeColour();
    updateWidgets(set);
}

// Here the colour model decides on the inversion, not the component: in CMY a typed 55 is stored
// as 200 / 255, whether it arrives as Red or as Cyan.
void ColourPicker::handleSpinBox(ColourSlider::Component component, int value)
{
    const float v = float(value) / 255.0f;
    const bool cmy = m_colourModel == CmyModel;
    unsigned set = kColourSet;
    auto rgb = [&](Level level, unsigned updateSet) {
        m_levels[level] = cmy ? float(255 - value) / 255.0f : v;
        updateHsiFromRgb();
        set = updateSet;
    };
    switch (component) {
    case ColourSlider::Red:
    case ColourSlider::Cyan: rgb(RedLevel, 0x33e3f); break;
    case ColourSlider::Green:
    case ColourSlider::Magenta: rgb(GreenLevel, 0x33d3f); break;
    case ColourSlider::Blue:
    case ColourSlider::Yellow: rgb(BlueLevel, 0x33b3f); break;
    case ColourSlider::Hue:
        // The box ends at 359, so a typed hue stays below 1.0, the level that means the same hue
        // as 0.
        m_levels[HueLevel] = float(value) / 360.0f;
        completeHsi();
        updateRgbFromHsi();
        set = 0x3373f;
        break;
    case ColourSlider::Saturation:
        m_levels[SaturationLevel] = v;
        completeHsi();
        updateRgbFromHsi();
        set = 0x32f3f;
        break;
    case ColourSlider::Intensity:
        m_levels[IntensityLevel] = v;
        completeHsi();
        updateRgbFromHsi();
        set = 0x31f3f;
        break;
    case ColourSlider::Alpha:
        m_levels[AlphaLevel] = v;
        set = 0x80080;
        break;
    case ColourSlider::Custom:
        m_levels[TemperatureLevel] = v;
        set = 0x40040;
        break;
    default: break;
    }
    composeColour();
    updateWidgets(set);
}

// Takes hue in degrees and saturation in 8-bit steps from the disc and keeps the intensity, whose
// widgets (bits 5, 13 and 17) are therefore left out of the set.
void ColourPicker::handleColourPicker(uint hue, uint saturation)
{
    unsigned set = 0x11f1f;
    // At intensity 0 every point of the disc would give black, so the pick starts from full
    // intensity, and then the intensity widgets need the refresh too.
    if (!rgbSet() || !isSet(IntensityLevel) || m_levels[IntensityLevel] == 0.0f) {
        m_levels[IntensityLevel] = 1.0f;
        set = kColourSet;
    }
    m_levels[HueLevel] = float(hue) / 360.0f;
    m_levels[SaturationLevel] = float(std::min(saturation, 255u)) / 255.0f;
    updateRgbFromHsi();
    composeColour();
    updateWidgets(set);
}

// Writes the set levels into the stored colour and adds their mask bits; an unset level leaves its
// byte and bit alone, so a mixed selection gains components one edit at a time.
void ColourPicker::composeColour()
{
    const RGBData old = m_colour;
    auto compose = [this](Level level, std::uint8_t& byte, std::uint8_t bit) {
        if (!isSet(level))
            return;
        byte = toByte(m_levels[level]);
        m_colour.mask |= bit;
    };
    compose(RedLevel, m_colour.red, RGBData::MaskRed);
    compose(GreenLevel, m_colour.green, RGBData::MaskGreen);
    compose(BlueLevel, m_colour.blue, RGBData::MaskBlue);
    if (m_optional.testFlag(Alpha))
        compose(AlphaLevel, m_colour.alpha, RGBData::MaskAlpha);
    else {
        m_colour.alpha = 255;
        m_colour.mask |= RGBData::MaskAlpha;
    }
    if (m_optional.testFlag(Temperature))
        compose(TemperatureLevel, m_colour.temperature, RGBData::MaskTemperature);
    else {
        // A component that is switched off gets a fixed byte and its mask bit, whatever its level
        // holds.
        m_colour.temperature = 128;
        m_colour.mask |= RGBData::MaskTemperature;
    }
    // The signal leaves before the calling handler refreshes its widgets. If a slot calls
    // setColour in reply, that refresh draws the levels set by the slot.
    if (m_colour != old) {
        m_overlay->clear();
        emit colourChanged(m_colour);
    }
}

void ColourPicker::showSpinValue(Level level)
{
    ColourSpinBox* box = m_spinBoxes[level];
    const QSignalBlocker blocker(box);
    // An unset level shows as an empty box; for all but hue the value under the empty text is put
    // to 0 first.
    if (!isSet(level)) {
        if (level != HueLevel)
            box->setValue(0);
        box->clear();
        return;
    }
    float shown = m_levels[level];
    if (level <= BlueLevel && m_colourModel == CmyModel)
        shown = 1.0f - shown;
    // Rounding can reach 360, which the hue box cannot hold: a level of 0.999 gives 359.64, rounds
    // to 360 and shows as 0.
    if (level == HueLevel)
        box->showValue(roundHalfUp(shown * 360.0f) % 360);
    else
        box->showValue(roundHalfUp(shown * 255.0f));
}

// Draws the chosen widgets from the levels, inverting the first three under CMY, so callers never
// convert for display.
void ColourPicker::updateWidgets(unsigned set)
{
    const bool cmy = m_colourModel == CmyModel;
    auto showLevel = [this, cmy](ColourSlider* slider, Level level) {
        if (!isSet(level)) {
            slider->clearLevel();
            return;
        }
        const float value = m_levels[level];
        slider->setLevel(level <= BlueLevel && cmy ? 1.0f - value : value);
    };
    for (int i = 0; i < LevelCount; ++i) {
        if (set & (1u << i))
            showLevel(m_sliders[i], Level(i));
        if (set & (1u << (8 + i)))
            showSpinValue(Level(i));
    }
    // This order follows bits 17 to 19 and differs from the level order, where alpha and
    // temperature come after intensity as 7 and 6.
    static const Level verticalLevels[3] = {IntensityLevel, TemperatureLevel, AlphaLevel};
    for (int i = 0; i < 3; ++i)
        if (set & (1u << (17 + i)))
            showLevel(m_verticalSliders[i], verticalLevels[i]);
    if (set & kDisc) {
        if (!rgbSet())
            m_disc->clearMarker();
        else
            m_disc->setHueSaturation(uint(m_levels[HueLevel] * 360.0f), uint(m_levels[SaturationLevel] * 255.0f));
    }
    const QColor reference = rgbDataColour(m_colour);
    // Done whatever the set says: each of these gradients depends on the other components, so even
    // the slider being dragged needs the new reference.
    for (int i = RedLevel; i <= IntensityLevel; ++i)
        m_sliders[i]->setColour(reference);
    m_verticalSliders[0]->setColour(reference);
    if (set & 1u) {
        m_sliders[AlphaLevel]->setColour(reference);
        m_verticalSliders[2]->setColour(reference);
    }
    m_preview->setColour(m_colour);
    m_saveAction->setEnabled(m_colour.isComplete());
}

// Labels and spin boxes follow the option alone, sliders also the current view. Components whose
// state does not change are skipped.
void ColourPicker::setOptionalComponent(OptionalComponents components, bool on)
{
    const OptionalComponents before = m_optional;
    if (on)
        m_optional |= components;
    else
        m_optional &= ~components;
    const bool alphaOn = m_optional.testFlag(Alpha);
    if (alphaOn != before.testFlag(Alpha)) {
        m_labels[AlphaLevel]->setVisible(alphaOn);
        m_spinBoxes[AlphaLevel]->setVisible(alphaOn);
        m_sliders[AlphaLevel]->setVisible(alphaOn && m_view == SlidersView);
        m_verticalSliders[2]->setVisible(alphaOn && m_view == PickerView);
        // Switching alpha off can change the colour, since composing now forces 255 and emits if
        // that differs. The level itself is kept.
        if (!alphaOn && m_levels[AlphaLevel] != 1.0f) {
            composeColour();
            updateWidgets(kAlphaWidgets);
        }
    }
    const bool temperatureOn = m_optional.testFlag(Temperature);
    if (temperatureOn != before.testFlag(Temperature)) {
        m_labels[TemperatureLevel]->setVisible(temperatureOn);
        m_spinBoxes[TemperatureLevel]->setVisible(temperatureOn);
        m_sliders[TemperatureLevel]->setVisible(temperatureOn && m_view == SlidersView);
        m_verticalSliders[1]->setVisible(temperatureOn && m_view == PickerView);
        if (!temperatureOn && m_levels[TemperatureLevel] != 1.0f) {
            composeColour();
            updateWidgets(kTemperatureWidgets);
        }
    }
}
