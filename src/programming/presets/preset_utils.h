#pragma once

// What the look-element presets share: the effect period, the spread of
// phase offsets over the fixtures, the split of a colour into output layers,
// the levels of two-colour effects, the emission of a look element's layers
// and the seeded generator behind every random choice of a preset.

#include "model/core/rgb_data.h"

#include <QColor>
#include <QLinearGradient>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <vector>

class ColourGradient;
class ContourParameters;
class FixtureModelElement;
class QPainter;
class LookBuilder;
class Lkel;

// Levels are 16.16 fractions; layers 0 intensity, 1 to 3 red, green and blue
// held subtractively, 4 the fifth colour component.
struct TwoColourChannel
{
    std::uint32_t level = 0;
    // 0xFFFFFFFF: no depth (one of the colours is transparent).
    std::uint32_t depth = 0;
    bool below = false;
};
struct TwoColourLevels
{
    TwoColourChannel layers[5];
};

namespace PresetUtils {

constexpr std::uint32_t NoDepth = 0xFFFFFFFFu;
// The colour of a frame-array pixel nothing lights: black, opaque, at the
// middle temperature, every component set.
constexpr RGBData FrameBlack{0, 0, 0, 255, 0x80, RGBData::MaskAll};
constexpr std::uint32_t Full = 0x10000;
constexpr int IntensityLayer = 0;
constexpr int FifthLayer = 4;
// Function id of the fifth colour component.
constexpr std::uint32_t FifthFunction = 4;

// An 8-bit value as a level: 255 gives exactly 0x10000.
inline std::uint32_t byteLevel(std::uint32_t value)
{
    return value * 65536u / 255u;
}

// The effect period in hundredths: mode 1 a period in milliseconds, any
// other mode a number of cycles over the element; never below 1.
std::int32_t periodTicks(std::uint32_t timingMode, std::uint32_t periodOrCount, std::int32_t durationMs);

struct OffsetSpread
{
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t cycleCount = 0;
};
// The phase offset, size and cycle count of the fixture at `index` of `count`.
// A scale other than 0x10000 (16.16) stretches the positions the phases
// spread over to count x scale / 65536.
OffsetSpread applyOffsetStyle(std::uint32_t offsetStyle, std::uint32_t period, std::uint32_t index,
                              std::uint32_t count, std::uint32_t scale = Full);

// Period plus the share of the period that `degrees` shifts back.
std::int32_t phaseTicks(std::int32_t period, std::uint32_t degrees);

// (trunc(ticks) + phaseTicks) mod period in unsigned 32-bit arithmetic; ticks
// out of range (a contour position outside 0..1) still wrap.
std::uint32_t wrappedPhase(std::uint32_t period, double ticks, std::int32_t phaseTicks);
// The pulse size of a burst: the period x width (doubled for "Square") over
// unit x speed + width, at least 1.
std::int32_t burstPulseSize(std::int32_t period, std::uint32_t width, double unit, double speed, bool square);

// Effect shapes ("None" 0 ... "Ramp Down" 6) as waveform codes; false for a
// shape outside `accepted` (bit n = shape n), which compiles to nothing.
constexpr std::uint32_t AllShapes = 0x7E;
// The "Square" shape, whose bursts pulse twice as wide.
constexpr std::uint32_t SquareShape = 3;
bool shapeWaveform(std::uint32_t shape, std::uint32_t accepted, std::uint8_t& waveform, bool& reverse);

struct ColourLayers
{
    std::uint32_t colour[3] = {0, 0, 0};
    std::uint32_t intensity = 0;
};
// The colour at full brightness on layers 1 to 3 and its brightness as the intensity.
ColourLayers colourToLayers(const RGBData& colour);

TwoColourLevels makeTwoColourLevels(const RGBData& top, const RGBData& base);

// Whether the element mixes colour (it then takes layers 1 to 3).
bool mixesColour(const FixtureModelElement& element);
// Whether the element takes the fifth layer.
bool takesFifthLayer(const FixtureModelElement& element);
// Whether the default range of the element's first colour function runs inverted.
bool colourRangeInverted(const FixtureModelElement& element);

// A look element of one fixture element with the settings every preset fills.
Lkel newElement(std::uint32_t elementId, std::uint32_t target, std::uint8_t crossfadePath, std::int32_t fade,
                std::int32_t release);

// Hands the element over on layer 0, then on layers 1 to 3 when the model
// mixes colour and on layer 4 when it takes the fifth, two-colour levels each.
void addLayers(Lkel& element, const TwoColourLevels& levels, const FixtureModelElement& model, LookBuilder& builder,
               std::int32_t durationMs);
// Hands the element over unchanged but for its layer on layers 1 to 3 (when
// the model mixes colour) and 4 (when it takes the fifth): sequence and
// flicker-colour references.
void addReferenceColourLayers(Lkel& element, const FixtureModelElement& model, LookBuilder& builder,
                              std::int32_t durationMs);

// Hands the element over on the fifth layer at the given level of the fifth
// function, when the model takes that layer.
void addFifthLayer(Lkel& element, const FixtureModelElement& model, std::uint32_t fraction, LookBuilder& builder,
                   std::int32_t durationMs);

// Sets layer, value, depth and the below flag of a two-colour look element.
void emitLayer(Lkel& element, int layer, const TwoColourChannel& channel, const FixtureModelElement& model,
               bool rangeInverted);

// The minimal-standard generator (state x 48271 mod 2^31 - 1) and its uniform integer draw.
class MinStd
{
public:
    // A seed of 0 (or a multiple of the modulus) would stay 0 forever: it counts as 1.
    explicit MinStd(std::uint32_t seed)
        : m_state(seed % 2147483647u == 0 ? 1 : seed % 2147483647u)
    {
    }
    std::uint32_t next()
    {
        m_state = static_cast<std::uint32_t>((std::uint64_t(m_state) * 48271u) % 2147483647u);
        return m_state;
    }

private:
    std::uint32_t m_state;
};
std::uint32_t uniformInt(MinStd& engine, std::uint32_t low, std::uint32_t high);
// A uniform draw in [a, b): (state - 1) / 2147483646 x (b - a) + a, drawn
// again while it is not below b; a range wider than half the largest double
// is drawn halved and doubled. a itself when the range is empty.
double uniformReal(MinStd& engine, double a, double b);

// The stops of a gradient in position order for a parameter summary:
// "(red,green,blue) at percent%, " each, translated in the QObject context.
QString describeStops(const ColourGradient& gradient);

// ---- thumbnails (GUI thread) ----
// Interpolates two colours; a colour that is not fully masked fades in or out
// against the other through its alpha byte.
RGBData blendColours(const RGBData& a, const RGBData& b, double t);
// The colour as drawn: invalid (transparent) unless mask bits 0 to 3 are all set.
QColor drawnColour(const RGBData& colour);
// Two colours blended along the contour, mapped by the effect shape; a
// transparent colour shows over a grey checkerboard.
void paintTwoColourPreview(const RGBData& base, const RGBData& top, const ContourParameters& contour,
                           std::uint32_t shape, QPainter& painter, int width, int height, bool fitCorners = false);
// The same drawn into a 32-bit ARGB image and converted; a null contour is
// the fixed line of the fixture-ordered previews (linear, angle 90, one
// sawtooth repeat).
QPixmap twoColourPixmap(const RGBData& base, const RGBData& top, const ContourParameters* contour,
                        std::uint32_t shape, int width, int height, bool fitCorners = false);
// The colour as drawn, a transparent one for a colour that is not drawn.
QColor fillColour(const RGBData& colour);
// A colour list as vertical bars: direction 0 forwards, 1 backwards, 2 bounce.
void paintStepBars(const std::vector<RGBData>& steps, std::uint32_t direction, QPainter& painter, int width,
                   int height);
// Seven stops around the hue circle from the colour, in sixths (backwards: the other way).
QLinearGradient hueWheelGradient(const RGBData& colour, bool backwards);

} // namespace PresetUtils
