#include "model/programming/burst_parameters.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/crossfade_parameters.h"
#include "model/programming/dali_colour_parameters.h"
#include "model/programming/dali_colour_temperature_parameters.h"
#include "model/programming/dali_level_parameters.h"
#include "model/programming/dali_scene_parameters.h"
#include "model/programming/direct_colour_parameters.h"
#include "model/programming/flicker_parameters.h"
#include "model/programming/gradient_parameters.h"
#include "model/programming/hue_fade_parameters.h"
#include "model/programming/rainbow_parameters.h"
#include "model/programming/random_parameters.h"
#include "model/programming/recording_parameters.h"
#include "model/programming/scene_parameters.h"
#include "model/programming/sparkle_parameters.h"
#include "model/programming/strobe_parameters.h"
#include "model/programming/wave_parameters.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "pellin_core/colour_conversion.h"

#include <algorithm>

using namespace ElementParameterFields;

namespace {

// The DALI fade-time code of the DALI elements: 0 to 15, marker 16.
constexpr std::uint8_t MixedDaliFadeCode = 16;

// A stored entry of a direct colour list is at least its flag.
constexpr quint64 MinDirectColourEntrySize = 1;

// Old archives stored the "Chase" timing per colour step of a forth-and-back
// run; it now holds the whole loop.
void convertChaseTiming(quint16 version, std::uint8_t mode, bool timingFlag, std::uint32_t& timing,
                        std::size_t colourCount)
{
    if (!(version < 58 || version == 62))
        return;
    if (mode != 2 || !timingFlag || colourCount == 0)
        return;
    const auto n = static_cast<std::uint32_t>(colourCount);
    const std::uint32_t m = n < 2 ? 1 : 2 * n - 2;
    timing = (m * timing) / n;
}

// Park-Miller minimal standard generator (multiplier 48271).
class ParkMiller
{
public:
    explicit ParkMiller(std::uint32_t seed) : m_state(seed % Modulus == 0 ? 1 : seed % Modulus) {}

    // An unbiased draw in [low, high] by rejection of the generator's surplus values.
    std::uint32_t draw(std::uint32_t low, std::uint32_t high)
    {
        const std::uint32_t range = high - low + 1;
        const std::uint32_t values = Modulus - 1; // the generator gives 1 .. Modulus - 1
        const std::uint32_t limit = values - values % range;
        for (;;) {
            const std::uint32_t u = next() - 1;
            if (u < limit)
                return low + u % range;
        }
    }

private:
    static constexpr std::uint32_t Modulus = 2147483647u;

    std::uint32_t next()
    {
        m_state = static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_state) * 48271u) % Modulus);
        return m_state;
    }

    std::uint32_t m_state;
};

} // namespace

// ---- type 1 "Gradient" ----

void GradientParameters::load(Archive::InStream& in)
{
    readGradient(in, gradient);
    in >> value1 >> value2;
}

void GradientParameters::save(Archive::OutStream& out) const
{
    writeGradient(out, gradient);
    out << value1 << value2;
}

void GradientParameters::merge(const GradientParameters& other)
{
    mergeGradient(gradient, other.gradient);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
}

void GradientParameters::apply(const GradientParameters& edit)
{
    applyGradient(gradient, edit.gradient);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
}

// ---- type 2 "Random" ----

void RandomParameters::load(Archive::InStream& in)
{
    readColourList(in, colours);
    in >> timingFlag >> timing >> count >> stepTime >> seed >> value1 >> value2 >> value3;
    if (in.version >= 121)
        in >> option;
    else
        option = 1;
}

void RandomParameters::save(Archive::OutStream& out) const
{
    writeColours(out, colours);
    out << timingFlag << timing << count << stepTime << seed << value1 << value2 << value3 << option;
}

void RandomParameters::merge(const RandomParameters& other)
{
    if (colours.empty() != other.colours.empty())
        colours.clear();
    else if (!colours.empty())
        mergeColour(colours.front(), other.colours.front());
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(count, other.count, 0xFFFF);
    mergeValue(stepTime, other.stepTime, IntMax);
    mergeValue<std::uint16_t>(seed, other.seed, 0xFFFF);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
    mergeValue<std::uint16_t>(value3, other.value3, 0xFFFF);
    mergeValue<std::uint8_t>(option, other.option, 2);
}

void RandomParameters::apply(const RandomParameters& edit)
{
    const std::uint16_t oldCount = count;
    const std::uint16_t oldSeed = seed;
    const RGBData oldFirst = colours.empty() ? RGBData{} : colours.front();
    const bool hadColours = !colours.empty();

    if (!edit.colours.empty()) {
        if (colours.empty())
            colours = edit.colours;
        else
            applyColour(colours.front(), edit.colours.front());
    }
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(count, edit.count, 0xFFFF);
    applyValue(stepTime, edit.stepTime, IntMax);
    applyValue<std::uint16_t>(seed, edit.seed, 0xFFFF);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
    applyValue<std::uint16_t>(value3, edit.value3, 0xFFFF);
    applyValue<std::uint8_t>(option, edit.option, 2);

    const bool firstChanged = colours.empty() ? hadColours : (!hadColours || !(colours.front() == oldFirst));
    if (count != oldCount || seed != oldSeed || firstChanged || colours.size() != count)
        regenerateColours();
}

void RandomParameters::regenerateColours()
{
    if (colours.empty())
        return;
    colours.resize(count, defaultColour());
    if (colours.size() < 2)
        return;

    const RGBData& first = colours.front();
    int hue = 0;
    int saturation = 0;
    int value = 0;
    rgbToHsv(first.red, first.green, first.blue, hue, saturation, value);
    std::uint32_t p = first.temperature;

    const std::uint32_t generatorSeed = seed == 0 ? 1 : seed;
    ParkMiller hueSteps(generatorSeed);
    ParkMiller temperatureSteps(generatorSeed);
    for (std::size_t i = 1; i < colours.size(); ++i) {
        hue = static_cast<int>((static_cast<std::uint32_t>(hue) + hueSteps.draw(4096, 61440)) % 65536);
        int r = 0;
        int g = 0;
        int b = 0;
        hsvToRgb(hue, saturation, value, r, g, b);
        RGBData& colour = colours[i];
        colour.red = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
        colour.green = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
        colour.blue = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
        p = (temperatureSteps.draw(0, 255) + p) % 255;
        colour.temperature = static_cast<std::uint8_t>(p);
        colour.mask = static_cast<std::uint8_t>(colour.mask | 0x07 | 0x10);
    }
}

// ---- type 3 "Rainbow" ----

void RainbowParameters::load(Archive::InStream& in)
{
    readColour(in, colour, 0);
    in >> timingFlag >> timing >> value1 >> option >> value2 >> value3 >> mode;
    if (in.version >= 29)
        in >> fraction;
    else
        fraction = 0x10000;
}

void RainbowParameters::save(Archive::OutStream& out) const
{
    out << colour << timingFlag << timing << value1 << option << value2 << value3 << mode << fraction;
}

void RainbowParameters::merge(const RainbowParameters& other)
{
    mergeColour(colour, other.colour);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint32_t>(value1, other.value1, 0xFFFFFFFFu);
    mergeValue<std::uint32_t>(fraction, other.fraction, 0);
    mergeValue<std::uint8_t>(option, other.option, 2);
    mergeValue<std::uint8_t>(mode, other.mode, 3);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
    mergeValue<std::uint16_t>(value3, other.value3, 0xFFFF);
}

void RainbowParameters::apply(const RainbowParameters& edit)
{
    applyColour(colour, edit.colour);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint32_t>(value1, edit.value1, 0xFFFFFFFFu);
    applyValue<std::uint32_t>(fraction, edit.fraction, 0);
    applyValue<std::uint8_t>(option, edit.option, 2);
    applyValue<std::uint8_t>(mode, edit.mode, 3);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
    applyValue<std::uint16_t>(value3, edit.value3, 0xFFFF);
}

// ---- type 4 "Strobe" ----

void StrobeParameters::load(Archive::InStream& in)
{
    readColour(in, colour, 0);
    in >> timing >> value1 >> option;
}

void StrobeParameters::save(Archive::OutStream& out) const
{
    out << colour << timing << value1 << option;
}

void StrobeParameters::merge(const StrobeParameters& other)
{
    mergeColour(colour, other.colour);
    mergeValue(timing, other.timing, IntMax);
    mergeValue(value1, other.value1, IntMax);
    mergeValue<std::uint8_t>(option, other.option, 2);
}

void StrobeParameters::apply(const StrobeParameters& edit)
{
    applyColour(colour, edit.colour);
    applyValue(timing, edit.timing, IntMax);
    applyValue(value1, edit.value1, IntMax);
    applyValue<std::uint8_t>(option, edit.option, 2);
}

// ---- type 5 "Sparkle" ----

void SparkleParameters::load(Archive::InStream& in)
{
    readColour(in, colourB, 0);
    readColour(in, colourA, 1);
    in >> value1 >> density;
}

void SparkleParameters::save(Archive::OutStream& out) const
{
    out << colourB << colourA << value1 << density;
}

void SparkleParameters::merge(const SparkleParameters& other)
{
    mergeColour(colourA, other.colourA);
    mergeColour(colourB, other.colourB);
    mergeValue(value1, other.value1, IntMax);
    mergeValue<std::uint32_t>(density, other.density, 0xFFFFFFFFu);
}

void SparkleParameters::apply(const SparkleParameters& edit)
{
    applyColour(colourA, edit.colourA);
    applyColour(colourB, edit.colourB);
    applyValue(value1, edit.value1, IntMax);
    applyValue<std::uint32_t>(density, edit.density, 0xFFFFFFFFu);
}

// ---- type 6 "Chase" ----

void ChaseParameters::load(Archive::InStream& in)
{
    readColourList(in, colours);
    in >> timingFlag >> timing >> stepTime >> value1 >> value2 >> value3 >> option >> mode;
    convertChaseTiming(in.version, mode, timingFlag, timing, colours.size());
}

void ChaseParameters::save(Archive::OutStream& out) const
{
    writeColours(out, colours);
    out << timingFlag << timing << stepTime << value1 << value2 << value3 << option << mode;
}

void ChaseParameters::merge(const ChaseParameters& other)
{
    mergeColours(colours, other.colours);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue(stepTime, other.stepTime, IntMax);
    mergeValue<std::uint32_t>(value1, other.value1, 0xFFFFFFFFu);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
    mergeValue<std::uint16_t>(value3, other.value3, 0xFFFF);
    mergeValue<std::uint8_t>(option, other.option, 2);
    mergeValue<std::uint8_t>(mode, other.mode, 3);
}

void ChaseParameters::apply(const ChaseParameters& edit)
{
    applyColours(colours, edit.colours);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue(stepTime, edit.stepTime, IntMax);
    applyValue<std::uint32_t>(value1, edit.value1, 0xFFFFFFFFu);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
    applyValue<std::uint16_t>(value3, edit.value3, 0xFFFF);
    applyValue<std::uint8_t>(option, edit.option, 2);
    applyValue<std::uint8_t>(mode, edit.mode, 3);
}

// ---- type 7 "Wave" ----

void WaveParameters::load(Archive::InStream& in)
{
    readColour(in, colourA, 0);
    readColour(in, colourB, 1);
    in >> timingFlag >> timing >> value1 >> value2;
    if (in.version >= 353)
        in >> value3;
    else
        value3 = 1;
    in >> value4 >> direction >> density >> value5 >> option;
    if (density == 0)
        density = 100;
}

void WaveParameters::save(Archive::OutStream& out) const
{
    out << colourA << colourB << timingFlag << timing << value1 << value2 << value3 << value4 << direction << density
        << value5 << option;
}

void WaveParameters::merge(const WaveParameters& other)
{
    mergeColour(colourA, other.colourA);
    mergeColour(colourB, other.colourB);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
    mergeValue<std::uint32_t>(value3, other.value3, 0xFFFFFFFFu);
    mergeValue<std::uint16_t>(value4, other.value4, 7);
    mergeValue<std::uint8_t>(direction, other.direction, 3);
    mergeValue<std::uint8_t>(option, other.option, 2);
    mergeValue<std::uint16_t>(density, other.density, 0xFFFF);
    mergeValue<std::uint16_t>(value5, other.value5, 0xFFFF);
}

void WaveParameters::apply(const WaveParameters& edit)
{
    applyColour(colourA, edit.colourA);
    applyColour(colourB, edit.colourB);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
    applyValue<std::uint32_t>(value3, edit.value3, 0xFFFFFFFFu);
    applyValue<std::uint16_t>(value4, edit.value4, 7);
    applyValue<std::uint8_t>(direction, edit.direction, 3);
    applyValue<std::uint8_t>(option, edit.option, 2);
    applyValue<std::uint16_t>(density, edit.density, 0xFFFF);
    applyValue<std::uint16_t>(value5, edit.value5, 0xFFFF);
}

// ---- types 8 "White" and 11 "Colour" ----

void ColourParameters::load(Archive::InStream& in)
{
    readColour(in, colour, 0);
    in >> timingFlag >> timing >> mode >> level >> level2 >> value1 >> option >> count1 >> count2;
}

void ColourParameters::loadLegacyWhite(Archive::InStream& in)
{
    quint16 a = 0;
    quint16 b = 0;
    in >> a >> b >> timingFlag >> timing >> mode >> level2 >> value1 >> option >> count1 >> count2;
    level = a;
    colour = defaultColour();
    colour.red = 255;
    colour.green = 255;
    colour.blue = 255;
    colour.temperature = static_cast<std::uint8_t>(std::min<quint16>(b, 255));
    colour.mask = AllComponents;
    if (mode == 0) {
        const std::uint64_t scale = (static_cast<std::uint64_t>(a) * 65536u) / 255u;
        for (std::uint8_t* c : {&colour.red, &colour.green, &colour.blue})
            *c = static_cast<std::uint8_t>(std::min<std::uint64_t>((scale * *c + 32768u) >> 16, 255u));
    }
}

void ColourParameters::save(Archive::OutStream& out) const
{
    out << colour << timingFlag << timing << mode << level << level2 << value1 << option << count1 << count2;
}

void ColourParameters::merge(const ColourParameters& other)
{
    mergeColour(colour, other.colour);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(mode, other.mode, 7);
    mergeValue<std::uint16_t>(level, other.level, 0xFFFF);
    mergeValue<std::uint16_t>(level2, other.level2, 0xFFFF);
    mergeValue<std::uint32_t>(value1, other.value1, 0xFFFFFFFFu);
    mergeValue<std::uint8_t>(option, other.option, 2);
    mergeValue<std::uint16_t>(count1, other.count1, 0xFFFF);
    mergeValue<std::uint16_t>(count2, other.count2, 0xFFFF);
}

void ColourParameters::apply(const ColourParameters& edit)
{
    applyColour(colour, edit.colour);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(mode, edit.mode, 7);
    applyValue<std::uint16_t>(level, edit.level, 0xFFFF);
    applyValue<std::uint16_t>(level2, edit.level2, 0xFFFF);
    applyValue<std::uint32_t>(value1, edit.value1, 0xFFFFFFFFu);
    applyValue<std::uint8_t>(option, edit.option, 2);
    applyValue<std::uint16_t>(count1, edit.count1, 0xFFFF);
    applyValue<std::uint16_t>(count2, edit.count2, 0xFFFF);
}

// ---- type 9 "Flicker" ----

void FlickerParameters::load(Archive::InStream& in)
{
    readGradient(in, gradient);
    in >> interval >> value1 >> option >> value2 >> value3 >> value4 >> value5;
    if (in.version > 56 && in.version != 62)
        in >> legacyFlag;
    else
        legacyFlag = 1;
}

void FlickerParameters::save(Archive::OutStream& out) const
{
    writeGradient(out, gradient);
    out << interval << value1 << option << value2 << value3 << value4 << value5 << legacyFlag;
}

void FlickerParameters::merge(const FlickerParameters& other)
{
    mergeGradient(gradient, other.gradient);
    mergeValue(interval, other.interval, IntMax);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue<std::uint8_t>(option, other.option, 2);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
    mergeValue<std::uint16_t>(value3, other.value3, 0xFFFF);
    mergeValue<std::uint16_t>(value4, other.value4, 0xFFFF);
    mergeValue<std::uint16_t>(value5, other.value5, 0xFFFF);
    mergeValue<std::uint8_t>(legacyFlag, other.legacyFlag, 2);
}

void FlickerParameters::apply(const FlickerParameters& edit)
{
    applyGradient(gradient, edit.gradient);
    applyValue(interval, edit.interval, IntMax);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue<std::uint8_t>(option, edit.option, 2);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
    applyValue<std::uint16_t>(value3, edit.value3, 0xFFFF);
    applyValue<std::uint16_t>(value4, edit.value4, 0xFFFF);
    applyValue<std::uint16_t>(value5, edit.value5, 0xFFFF);
    // An edited flicker no longer renders the old way.
    legacyFlag = 0;
}

// ---- type 10 "Hue Fade" ----

void HueFadeParameters::load(Archive::InStream& in)
{
    readColour(in, colourA, 0);
    readColour(in, colourB, 1);
    in >> option;
}

void HueFadeParameters::save(Archive::OutStream& out) const
{
    out << colourA << colourB << option;
}

void HueFadeParameters::merge(const HueFadeParameters& other)
{
    mergeColour(colourA, other.colourA);
    mergeColour(colourB, other.colourB);
    mergeValue<std::uint8_t>(option, other.option, 2);
}

void HueFadeParameters::apply(const HueFadeParameters& edit)
{
    applyColour(colourA, edit.colourA);
    applyColour(colourB, edit.colourB);
    applyValue<std::uint8_t>(option, edit.option, 2);
}

// ---- type 12 "Burst" ----

void BurstParameters::load(Archive::InStream& in)
{
    readColour(in, colourA, 0);
    readColour(in, colourB, 1);
    in >> timingFlag >> timing >> value1 >> value2 >> style >> direction >> value3 >> option >> density >> value4;
}

void BurstParameters::save(Archive::OutStream& out) const
{
    out << colourA << colourB << timingFlag << timing << value1 << value2 << style << direction << value3 << option
        << density << value4;
}

void BurstParameters::merge(const BurstParameters& other)
{
    mergeColour(colourA, other.colourA);
    mergeColour(colourB, other.colourB);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
    mergeValue<std::uint16_t>(style, other.style, 7);
    mergeValue<std::uint8_t>(direction, other.direction, 3);
    mergeValue<std::uint16_t>(value3, other.value3, 0xFFFF);
    mergeValue<std::uint8_t>(option, other.option, 2);
    mergeValue<std::uint16_t>(density, other.density, 0xFFFF);
    mergeValue<std::uint16_t>(value4, other.value4, 0xFFFF);
}

void BurstParameters::apply(const BurstParameters& edit)
{
    applyColour(colourA, edit.colourA);
    applyColour(colourB, edit.colourB);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
    applyValue<std::uint16_t>(style, edit.style, 7);
    applyValue<std::uint8_t>(direction, edit.direction, 3);
    applyValue<std::uint16_t>(value3, edit.value3, 0xFFFF);
    applyValue<std::uint8_t>(option, edit.option, 2);
    applyValue<std::uint16_t>(density, edit.density, 0xFFFF);
    applyValue<std::uint16_t>(value4, edit.value4, 0xFFFF);
}

// ---- type 13 "Crossfade" ----

void CrossfadeParameters::load(Archive::InStream& in)
{
    readColour(in, colourA, 0);
    readColour(in, colourB, 1);
}

void CrossfadeParameters::save(Archive::OutStream& out) const
{
    out << colourA << colourB;
}

void CrossfadeParameters::merge(const CrossfadeParameters& other)
{
    mergeColour(colourA, other.colourA);
    mergeColour(colourB, other.colourB);
}

void CrossfadeParameters::apply(const CrossfadeParameters& edit)
{
    applyColour(colourA, edit.colourA);
    applyColour(colourB, edit.colourB);
}

// ---- type 14 "Direct Colour" ----

void DirectColourParameters::load(Archive::InStream& in)
{
    entries.clear();
    quint16 count = 0;
    in >> count;
    in.checkCount(count, MinDirectColourEntrySize);
    for (quint16 i = 0; i < count; ++i) {
        bool hasValue = false;
        in >> hasValue;
        if (!hasValue)
            continue;
        Entry entry;
        entry.kind = Entry::Value;
        in >> entry.name >> entry.value;
        entries.push_back(std::move(entry));
    }
}

void DirectColourParameters::save(Archive::OutStream& out) const
{
    out << static_cast<quint16>(std::min<std::size_t>(entries.size(), 0xFFFF));
    std::size_t written = 0;
    for (const Entry& entry : entries) {
        if (written++ == 0xFFFF)
            break;
        if (entry.kind != Entry::Value) {
            out << false;
            continue;
        }
        out << true << entry.name << entry.value;
    }
}

void DirectColourParameters::merge(const DirectColourParameters& other)
{
    std::vector<Entry> remaining = std::move(entries);
    std::vector<Entry> merged;
    merged.reserve(other.entries.size() + remaining.size());
    for (const Entry& theirs : other.entries) {
        auto mine = std::find_if(remaining.begin(), remaining.end(),
                                 [&](const Entry& e) { return e.name == theirs.name; });
        if (mine == remaining.end()) {
            merged.push_back(Entry{theirs.name, Entry::Mixed, 0});
            continue;
        }
        Entry entry = std::move(*mine);
        remaining.erase(mine);
        if (entry.kind == Entry::Value) {
            if (theirs.kind == Entry::Mixed || (theirs.kind == Entry::Value && theirs.value != entry.value))
                entry.kind = Entry::Mixed;
        } else if (entry.kind == Entry::None) {
            entry.kind = theirs.kind;
            entry.value = theirs.value;
        }
        merged.push_back(std::move(entry));
    }
    for (Entry& entry : remaining) {
        entry.kind = Entry::Mixed;
        merged.push_back(std::move(entry));
    }
    entries = std::move(merged);
}

void DirectColourParameters::apply(const DirectColourParameters& edit)
{
    if (edit.entries.empty()) {
        entries.clear();
        return;
    }
    for (const Entry& theirs : edit.entries) {
        if (theirs.kind != Entry::Value)
            continue;
        auto mine = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == theirs.name; });
        if (mine == entries.end()) {
            entries.push_back(theirs);
        } else {
            mine->kind = Entry::Value;
            mine->value = theirs.value;
        }
    }
}

// ---- type 15 "Recording" ----

void RecordingParameters::load(Archive::InStream& in)
{
    in >> recordingId >> timingFlag >> timing >> start >> end;
}

void RecordingParameters::save(Archive::OutStream& out) const
{
    out << recordingId << timingFlag << timing << start << end;
}

void RecordingParameters::merge(const RecordingParameters& other)
{
    mergeValue<std::uint32_t>(recordingId, other.recordingId, 0xFFFFFFFFu);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue(start, other.start, IntMax);
    mergeValue(end, other.end, IntMax);
}

void RecordingParameters::apply(const RecordingParameters& edit)
{
    applyValue<std::uint32_t>(recordingId, edit.recordingId, 0xFFFFFFFFu);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    const bool startMixed = edit.start == IntMax;
    const bool endMixed = edit.end == IntMax;
    if (startMixed && endMixed)
        return;
    if (startMixed) {
        end = edit.end;
        if (end < start)
            start = end;
    } else if (endMixed) {
        start = edit.start;
        if (start > end)
            end = start;
    } else {
        start = edit.start;
        end = edit.end;
    }
}

bool RecordingParameters::needsRebuild(const RecordingParameters& other) const
{
    return recordingId != other.recordingId || start != other.start || end != other.end;
}

// ---- type 100 "Scene" ----

void SceneParameters::load(Archive::InStream& in)
{
    quint32 stored = 0;
    in >> stored;
    sceneId = static_cast<std::int32_t>(stored);
}

void SceneParameters::save(Archive::OutStream& out) const
{
    out << static_cast<quint32>(sceneId);
}

void SceneParameters::merge(const SceneParameters& other)
{
    mergeValue(sceneId, other.sceneId, -1);
}

void SceneParameters::apply(const SceneParameters& edit)
{
    applyValue(sceneId, edit.sceneId, -1);
}

// ---- DALI types 300 to 303 ----

void DaliLevelParameters::load(Archive::InStream& in)
{
    in >> level >> fadeCode;
}

void DaliLevelParameters::save(Archive::OutStream& out) const
{
    out << level << fadeCode;
}

void DaliLevelParameters::merge(const DaliLevelParameters& other)
{
    mergeValue<std::uint8_t>(level, other.level, 255);
    mergeValue(fadeCode, other.fadeCode, MixedDaliFadeCode);
}

void DaliLevelParameters::apply(const DaliLevelParameters& edit)
{
    applyValue<std::uint8_t>(level, edit.level, 255);
    applyValue(fadeCode, edit.fadeCode, MixedDaliFadeCode);
}

void DaliSceneParameters::load(Archive::InStream& in)
{
    in >> scene >> fadeCode;
}

void DaliSceneParameters::save(Archive::OutStream& out) const
{
    out << scene << fadeCode;
}

void DaliSceneParameters::merge(const DaliSceneParameters& other)
{
    mergeValue<std::uint8_t>(scene, other.scene, 255);
    mergeValue(fadeCode, other.fadeCode, MixedDaliFadeCode);
}

void DaliSceneParameters::apply(const DaliSceneParameters& edit)
{
    applyValue<std::uint8_t>(scene, edit.scene, 255);
    applyValue(fadeCode, edit.fadeCode, MixedDaliFadeCode);
}

void DaliColourParameters::load(Archive::InStream& in)
{
    in >> colour >> fadeCode;
}

void DaliColourParameters::save(Archive::OutStream& out) const
{
    out << colour << fadeCode;
}

void DaliColourParameters::merge(const DaliColourParameters& other)
{
    mergeValue(colour, other.colour, mixedWholeColour());
    mergeValue(fadeCode, other.fadeCode, MixedDaliFadeCode);
}

void DaliColourParameters::apply(const DaliColourParameters& edit)
{
    applyValue(colour, edit.colour, mixedWholeColour());
    applyValue(fadeCode, edit.fadeCode, MixedDaliFadeCode);
}

void DaliColourTemperatureParameters::load(Archive::InStream& in)
{
    in >> value;
    if (in.version >= 305) {
        in >> temperature;
    } else {
        quint8 stored = 0;
        in >> stored;
        temperature = stored;
    }
    in >> fadeCode;
}

void DaliColourTemperatureParameters::save(Archive::OutStream& out) const
{
    out << value << temperature << fadeCode;
}

void DaliColourTemperatureParameters::merge(const DaliColourTemperatureParameters& other)
{
    mergeValue<std::uint8_t>(value, other.value, 255);
    mergeValue<std::uint16_t>(temperature, other.temperature, 256);
    mergeValue(fadeCode, other.fadeCode, MixedDaliFadeCode);
}

void DaliColourTemperatureParameters::apply(const DaliColourTemperatureParameters& edit)
{
    applyValue<std::uint8_t>(value, edit.value, 255);
    applyValue<std::uint16_t>(temperature, edit.temperature, 256);
    applyValue(fadeCode, edit.fadeCode, MixedDaliFadeCode);
}
