#include "model/programming/element_parameters_2d.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <cmath>

using namespace ElementParameterFields;

namespace {

// Archives up to 88 kept a period in place of the rate they now store: the
// integer part of 3525 / period. A period that gives no finite rate in range
// gives 0.
std::uint32_t rateFromPeriod(float period)
{
    const double rate = 3525.0 / static_cast<double>(period);
    if (!std::isfinite(rate) || rate < 0.0 || rate >= 4294967296.0)
        return 0;
    return static_cast<std::uint32_t>(rate);
}

// Start and end of a played range stay in order when an edit leaves one of
// them mixed.
void applyRange(std::int32_t& start, std::int32_t& end, std::int32_t editStart, std::int32_t editEnd)
{
    const bool startMixed = editStart == IntMax;
    const bool endMixed = editEnd == IntMax;
    if (startMixed && endMixed)
        return;
    if (startMixed) {
        end = editEnd;
        if (end < start)
            start = end;
    } else if (endMixed) {
        start = editStart;
        if (start > end)
            end = start;
    } else {
        start = editStart;
        end = editEnd;
    }
}

} // namespace

// ---- type 200 "Media" ----

void MediaParameters::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    in >> clipId >> timingFlag >> timing >> start >> end >> direction >> value1 >> reflectVertically
        >> reflectHorizontally;
    if (v >= 105)
        in >> value2;
    if (v > 108) {
        in >> value3 >> value4 >> value5;
    } else if (v >= 105) {
        quint32 dropped = 0;
        in >> value4 >> dropped >> dropped;
        value3 = 0;
        value5 = 0;
    }
    if (v >= 120)
        in >> value6;
    if (v >= 183) {
        in >> value7;
        if (v <= 198 && value7 == 2)
            value7 = 0;
    }
}

void MediaParameters::save(Archive::OutStream& out) const
{
    out << clipId << timingFlag << timing << start << end << direction << value1 << reflectVertically
        << reflectHorizontally << value2 << value3 << value4 << value5 << value6 << value7;
}

void MediaParameters::merge(const MediaParameters& other)
{
    mergeValue<std::uint32_t>(clipId, other.clipId, 0xFFFFFFFFu);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue(start, other.start, IntMax);
    mergeValue(end, other.end, IntMax);
    mergeValue<std::uint8_t>(direction, other.direction, 3);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue<std::uint8_t>(reflectVertically, other.reflectVertically, 2);
    mergeValue<std::uint8_t>(reflectHorizontally, other.reflectHorizontally, 2);
    mergeValue<std::uint32_t>(value2, other.value2, 0xFFFFFFFFu);
    mergeValue<std::uint32_t>(value3, other.value3, 0xFFFFFFFFu);
    mergeValue<std::uint32_t>(value4, other.value4, 0xFFFFFFFFu);
    mergeValue<std::uint32_t>(value5, other.value5, 0xFFFFFFFFu);
    mergeValue<std::uint16_t>(value6, other.value6, 0xFFFF);
    mergeValue<std::uint8_t>(value7, other.value7, 255);
}

void MediaParameters::apply(const MediaParameters& edit)
{
    applyValue<std::uint32_t>(clipId, edit.clipId, 0xFFFFFFFFu);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyRange(start, end, edit.start, edit.end);
    applyValue<std::uint8_t>(direction, edit.direction, 3);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue<std::uint8_t>(reflectVertically, edit.reflectVertically, 2);
    applyValue<std::uint8_t>(reflectHorizontally, edit.reflectHorizontally, 2);
    applyValue<std::uint32_t>(value2, edit.value2, 0xFFFFFFFFu);
    applyValue<std::uint32_t>(value3, edit.value3, 0xFFFFFFFFu);
    applyValue<std::uint32_t>(value4, edit.value4, 0xFFFFFFFFu);
    applyValue<std::uint32_t>(value5, edit.value5, 0xFFFFFFFFu);
    applyValue<std::uint16_t>(value6, edit.value6, 0xFFFF);
    applyValue<std::uint8_t>(value7, edit.value7, 255);
}

bool MediaParameters::needsRebuild(const MediaParameters& o) const
{
    return clipId != o.clipId || start != o.start || end != o.end || reflectVertically != o.reflectVertically
        || reflectHorizontally != o.reflectHorizontally || value2 != o.value2 || value3 != o.value3
        || value4 != o.value4 || value5 != o.value5 || value6 != o.value6;
}

// ---- type 203 "Starfield" ----

void StarfieldParameters::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    readColour(in, colourA, 0);
    readColour(in, colourB, 1);
    in >> speed >> count;
    if (v > 85)
        in >> seed;
    else
        seed = 12345;
    if (v > 89) {
        in >> option >> value;
        return;
    }
    // Old archives kept the option and the value in the alpha components.
    option = colourA.alpha < 128 ? 1 : 0;
    colourA.alpha = 255;
    colourA.mask = static_cast<std::uint8_t>(colourA.mask | 0x08);
    value = static_cast<float>(colourB.alpha / 255.0);
    colourB.alpha = 255;
    colourB.mask = static_cast<std::uint8_t>(colourB.mask | 0x08);
}

void StarfieldParameters::save(Archive::OutStream& out) const
{
    out << colourA << colourB << speed << count << seed << option << value;
}

void StarfieldParameters::merge(const StarfieldParameters& other)
{
    mergeColour(colourA, other.colourA);
    mergeColour(colourB, other.colourB);
    mergeValue<std::uint16_t>(speed, other.speed, 0xFFFF);
    mergeValue<std::uint16_t>(count, other.count, 0xFFFF);
    mergeValue<std::uint16_t>(seed, other.seed, 0xFFFF);
    mergeValue<std::uint8_t>(option, other.option, 2);
    mergeValue(value, other.value, FloatMax);
}

void StarfieldParameters::apply(const StarfieldParameters& edit)
{
    applyColour(colourA, edit.colourA);
    applyColour(colourB, edit.colourB);
    applyValue<std::uint16_t>(speed, edit.speed, 0xFFFF);
    applyValue<std::uint16_t>(count, edit.count, 0xFFFF);
    applyValue<std::uint16_t>(seed, edit.seed, 0xFFFF);
    applyValue<std::uint8_t>(option, edit.option, 2);
    applyValue(value, edit.value, FloatMax);
}

// ---- type 205 "Live Video" ----

void LiveVideoParameters::load(Archive::InStream& in)
{
    in >> value1 >> value2;
    if (in.version > 122)
        in >> value3 >> value4 >> value5 >> value6;
    if (in.version > 119)
        in >> value7;
}

void LiveVideoParameters::save(Archive::OutStream& out) const
{
    out << value1 << value2 << value3 << value4 << value5 << value6 << value7;
}

void LiveVideoParameters::merge(const LiveVideoParameters& other)
{
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
    mergeValue<std::uint32_t>(value3, other.value3, 0xFFFFFFFFu);
    mergeValue<std::uint32_t>(value4, other.value4, 0xFFFFFFFFu);
    mergeValue<std::uint32_t>(value5, other.value5, 0xFFFFFFFFu);
    mergeValue<std::uint32_t>(value6, other.value6, 0xFFFFFFFFu);
    mergeValue<std::uint16_t>(value7, other.value7, 0xFFFF);
}

void LiveVideoParameters::apply(const LiveVideoParameters& edit)
{
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
    applyValue<std::uint32_t>(value3, edit.value3, 0xFFFFFFFFu);
    applyValue<std::uint32_t>(value4, edit.value4, 0xFFFFFFFFu);
    applyValue<std::uint32_t>(value5, edit.value5, 0xFFFFFFFFu);
    applyValue<std::uint32_t>(value6, edit.value6, 0xFFFFFFFFu);
    applyValue<std::uint16_t>(value7, edit.value7, 0xFFFF);
}

// ---- types 211 "Fireflies" and 212 "Nebula" ----

void FirefliesParameters::load(Archive::InStream& in)
{
    if (coloursAreCarried(in)) {
        colourC = carriedColour(in, 0);
        colourA = carriedColour(in, 1);
        colourB = carriedColour(in, 2);
    } else {
        in >> colourA >> colourB >> colourC;
    }
    in >> timingFlag >> timing >> density >> value1 >> value2;
    if (in.version > 88)
        in >> value3;
    else
        value3 = rateFromPeriod(value2);
    in >> option >> value4;
}

void FirefliesParameters::save(Archive::OutStream& out) const
{
    out << colourA << colourB << colourC << timingFlag << timing << density << value1 << value2 << value3 << option
        << value4;
}

void FirefliesParameters::merge(const FirefliesParameters& other)
{
    mergeColour(colourA, other.colourA);
    mergeColour(colourB, other.colourB);
    mergeColour(colourC, other.colourC);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(density, other.density, 0xFFFF);
    mergeValue(value1, other.value1, FloatMax);
    mergeValue(value2, other.value2, FloatMax);
    mergeValue<std::uint32_t>(value3, other.value3, 0xFFFFFFFFu);
    mergeValue<std::uint8_t>(option, other.option, 2);
    mergeValue<std::uint16_t>(value4, other.value4, 0xFFFF);
}

void FirefliesParameters::apply(const FirefliesParameters& edit)
{
    applyColour(colourA, edit.colourA);
    applyColour(colourB, edit.colourB);
    applyColour(colourC, edit.colourC);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(density, edit.density, 0xFFFF);
    applyValue(value1, edit.value1, FloatMax);
    applyValue(value2, edit.value2, FloatMax);
    applyValue<std::uint32_t>(value3, edit.value3, 0xFFFFFFFFu);
    applyValue<std::uint8_t>(option, edit.option, 2);
    applyValue<std::uint16_t>(value4, edit.value4, 0xFFFF);
}

// ---- type 213 "Bubbles" ----

void BubblesParameters::load(Archive::InStream& in)
{
    readColour(in, colour, 0);
    in >> timingFlag >> timing >> value1 >> value2 >> value3;
    if (in.version > 88)
        in >> value4;
    else
        value4 = rateFromPeriod(value3);
    in >> option >> value5;
}

void BubblesParameters::save(Archive::OutStream& out) const
{
    out << colour << timingFlag << timing << value1 << value2 << value3 << value4 << option << value5;
}

void BubblesParameters::merge(const BubblesParameters& other)
{
    mergeColour(colour, other.colour);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue(value2, other.value2, FloatMax);
    mergeValue(value3, other.value3, FloatMax);
    mergeValue<std::uint32_t>(value4, other.value4, 0xFFFFFFFFu);
    mergeValue<std::uint8_t>(option, other.option, 2);
    mergeValue<std::uint16_t>(value5, other.value5, 0xFFFF);
}

void BubblesParameters::apply(const BubblesParameters& edit)
{
    applyColour(colour, edit.colour);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue(value2, edit.value2, FloatMax);
    applyValue(value3, edit.value3, FloatMax);
    applyValue<std::uint32_t>(value4, edit.value4, 0xFFFFFFFFu);
    applyValue<std::uint8_t>(option, edit.option, 2);
    applyValue<std::uint16_t>(value5, edit.value5, 0xFFFF);
}

// ---- type 219 "Gradient Mesh" ----

void GradientMeshParameters::load(Archive::InStream& in)
{
    readColourList(in, colours);
    in >> timingFlag >> timing >> value1 >> value2 >> option1 >> value3 >> value4 >> value5 >> option2 >> value6
        >> value7;
}

void GradientMeshParameters::save(Archive::OutStream& out) const
{
    writeColours(out, colours);
    out << timingFlag << timing << value1 << value2 << option1 << value3 << value4 << value5 << option2 << value6
        << value7;
}

void GradientMeshParameters::merge(const GradientMeshParameters& other)
{
    mergeColours(colours, other.colours);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
    mergeValue<std::uint8_t>(option1, other.option1, 2);
    mergeValue<std::uint16_t>(value3, other.value3, 0xFFFF);
    mergeValue<std::uint32_t>(value4, other.value4, 0xFFFFFFFFu);
    mergeValue<std::uint32_t>(value5, other.value5, 0xFFFFFFFFu);
    mergeValue<std::uint8_t>(option2, other.option2, 2);
    mergeValue<std::uint16_t>(value6, other.value6, 0xFFFF);
    mergeValue<std::uint16_t>(value7, other.value7, 0xFFFF);
}

void GradientMeshParameters::apply(const GradientMeshParameters& edit)
{
    applyColours(colours, edit.colours);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
    applyValue<std::uint8_t>(option1, edit.option1, 2);
    applyValue<std::uint16_t>(value3, edit.value3, 0xFFFF);
    applyValue<std::uint32_t>(value4, edit.value4, 0xFFFFFFFFu);
    applyValue<std::uint32_t>(value5, edit.value5, 0xFFFFFFFFu);
    applyValue<std::uint8_t>(option2, edit.option2, 2);
    applyValue<std::uint16_t>(value6, edit.value6, 0xFFFF);
    applyValue<std::uint16_t>(value7, edit.value7, 0xFFFF);
}
