#include "model/programming/bokeh_parameters.h"
#include "model/programming/bubbles_parameters.h"
#include "model/programming/burst_2d_parameters.h"
#include "model/programming/cells_parameters.h"
#include "model/programming/chase_2d_parameters.h"
#include "model/programming/custom_parameters.h"
#include "model/programming/fireflies_parameters.h"
#include "model/programming/gradient_2d_parameters.h"
#include "model/programming/gradient_mesh_parameters.h"
#include "model/programming/live_video_parameters.h"
#include "model/programming/media_parameters.h"
#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/rainbow_2d_parameters.h"
#include "model/programming/ripple_parameters.h"
#include "model/programming/starfield_parameters.h"
#include "model/programming/text_parameters.h"
#include "model/programming/tiles_parameters.h"
#include "model/programming/wave_2d_parameters.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// ---- type 201 "2D Rainbow" ----

void Rainbow2DParameters::load(Archive::InStream& in)
{
    readColour(in, colour, 0);
    in >> timingFlag >> timing;
    readContour(in, contour);
    in >> direction;
    turnOldContourAngle(in, contour);
}

void Rainbow2DParameters::save(Archive::OutStream& out) const
{
    out << colour << timingFlag << timing;
    writeContour(out, contour);
    out << direction;
}

void Rainbow2DParameters::merge(const Rainbow2DParameters& other)
{
    mergeColour(colour, other.colour);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    contour.mergeForSelection(other.contour);
    mergeValue<std::uint8_t>(direction, other.direction, 3);
}

void Rainbow2DParameters::apply(const Rainbow2DParameters& edit)
{
    applyColour(colour, edit.colour);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    contour.applyFrom(edit.contour);
    applyValue<std::uint8_t>(direction, edit.direction, 3);
}

// ---- type 202 "2D Gradient" ----

void Gradient2DParameters::load(Archive::InStream& in)
{
    readGradient(in, gradient);
    readContour(in, contour);
    turnOldContourAngle(in, contour);
}

void Gradient2DParameters::save(Archive::OutStream& out) const
{
    writeGradient(out, gradient);
    writeContour(out, contour);
}

void Gradient2DParameters::merge(const Gradient2DParameters& other)
{
    mergeGradient(gradient, other.gradient);
    contour.mergeForSelection(other.contour);
}

void Gradient2DParameters::apply(const Gradient2DParameters& edit)
{
    applyGradient(gradient, edit.gradient);
    contour.applyFrom(edit.contour);
}

// ---- type 204 "2D Wave" ----

void Wave2DParameters::load(Archive::InStream& in)
{
    readColour(in, colourA, 0);
    readColour(in, colourB, 1);
    in >> timingFlag >> timing >> value1;
    readContour(in, contour);
    in >> style >> density >> direction >> option;
    if (density == 0)
        density = 100;
    turnOldContourAngle(in, contour);
}

void Wave2DParameters::save(Archive::OutStream& out) const
{
    out << colourA << colourB << timingFlag << timing << value1;
    writeContour(out, contour);
    out << style << density << direction << option;
}

void Wave2DParameters::merge(const Wave2DParameters& other)
{
    mergeColour(colourA, other.colourA);
    mergeColour(colourB, other.colourB);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    contour.mergeForSelection(other.contour);
    mergeValue<std::uint16_t>(style, other.style, 7);
    mergeValue<std::uint16_t>(density, other.density, 0xFFFF);
    mergeValue<std::uint8_t>(direction, other.direction, 3);
    mergeValue<std::uint8_t>(option, other.option, 2);
}

void Wave2DParameters::apply(const Wave2DParameters& edit)
{
    applyColour(colourA, edit.colourA);
    applyColour(colourB, edit.colourB);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    contour.applyFrom(edit.contour);
    applyValue<std::uint16_t>(style, edit.style, 7);
    applyValue<std::uint16_t>(density, edit.density, 0xFFFF);
    applyValue<std::uint8_t>(direction, edit.direction, 3);
    applyValue<std::uint8_t>(option, edit.option, 2);
}

// ---- type 206 "Custom" ----

void CustomParameters::load(Archive::InStream& in)
{
    in >> presetId >> timingFlag >> timing;
    Archive::readRecord(in, values);
}

void CustomParameters::save(Archive::OutStream& out) const
{
    out << presetId << timingFlag << timing;
    Archive::writeRecord(out, values);
}

void CustomParameters::merge(const CustomParameters& other)
{
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint32_t>(presetId, other.presetId, 0xFFFFFFFFu);
    if (presetId == 0xFFFFFFFFu)
        values.values.clear();
    else
        values.mergeSelection(other.values);
}

void CustomParameters::apply(const CustomParameters& edit)
{
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint32_t>(presetId, edit.presetId, 0xFFFFFFFFu);
    // A summary of elements of different presets holds no values to write;
    // rebuilding from it would drop every element's own values.
    if (edit.presetId != 0xFFFFFFFFu)
        values.applySelection(edit.values);
}

bool CustomParameters::needsRebuild(const CustomParameters& other) const
{
    return timingFlag != other.timingFlag || timing != other.timing || values.differs(other.values);
}

// ---- type 207 "Perlin Noise" ----

void PerlinNoiseParameters::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    readGradient(in, gradient);
    in >> timingFlag >> timing >> value1;
    if (v < 356) {
        quint16 s1 = 0;
        quint16 s2 = 0;
        quint16 s3 = 0;
        in >> s1 >> s2 >> value2 >> s3;
        scale1 = s1;
        scale2 = s2;
        scale3 = s3;
    } else {
        in >> scale1 >> scale2 >> scale3 >> value2;
    }
    if (v >= 379)
        in >> value3;
    else
        value3 = 0;
    in >> value4;
    if (v <= 83)
        value2 = std::min<std::uint16_t>(value2, 8);
}

void PerlinNoiseParameters::save(Archive::OutStream& out) const
{
    writeGradient(out, gradient);
    out << timingFlag << timing << value1 << scale1 << scale2 << scale3 << value2 << value3 << value4;
}

void PerlinNoiseParameters::merge(const PerlinNoiseParameters& other)
{
    mergeGradient(gradient, other.gradient);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue(scale1, other.scale1, PlusInf);
    mergeValue(scale2, other.scale2, PlusInf);
    mergeValue(scale3, other.scale3, PlusInf);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
    mergeValue<std::uint8_t>(value3, other.value3, 255);
    mergeValue<std::uint16_t>(value4, other.value4, 0xFFFF);
}

void PerlinNoiseParameters::apply(const PerlinNoiseParameters& edit)
{
    applyGradient(gradient, edit.gradient);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue(scale1, edit.scale1, PlusInf);
    applyValue(scale2, edit.scale2, PlusInf);
    applyValue(scale3, edit.scale3, PlusInf);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
    applyValue<std::uint8_t>(value3, edit.value3, 255);
    applyValue<std::uint16_t>(value4, edit.value4, 0xFFFF);
}

// ---- type 208 "Text" ----

void TextParameters::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v <= 102) {
        // A flag stood in place of the colours: set, the text was drawn in
        // the element's colour on a clear ground; clear, on black.
        quint8 flag = 0;
        in >> flag;
        colourA = carriedColour(in, 0);
        colourB = defaultColour();
        if (flag) {
            colourA.alpha = 0;
            colourA.mask = static_cast<std::uint8_t>(colourA.mask | 0x08);
            colourB = carriedColour(in, 0);
        } else {
            colourB.red = 0;
            colourB.green = 0;
            colourB.blue = 0;
            colourB.alpha = 0;
            colourB.mask = static_cast<std::uint8_t>(colourB.mask | 0x0F);
        }
    } else {
        readColour(in, colourA, 0);
        readColour(in, colourB, 1);
    }
    in >> timingFlag >> timing >> textId;
    Archive::readRecord(in, text);
    Archive::readRecord(in, properties);
}

void TextParameters::save(Archive::OutStream& out) const
{
    out << colourA << colourB << timingFlag << timing << textId;
    Archive::writeRecord(out, text);
    Archive::writeRecord(out, properties);
}

void TextParameters::merge(const TextParameters& other)
{
    mergeColour(colourA, other.colourA);
    mergeColour(colourB, other.colourB);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    // Every element has a slot of its own.
    textId = 0xFFFF;
    if (!(text == other.text))
        text.markMixed();
    properties.mergeSelection(other.properties);
}

void TextParameters::apply(const TextParameters& edit)
{
    applyColour(colourA, edit.colourA);
    applyColour(colourB, edit.colourB);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(textId, edit.textId, 0xFFFF);
    if (!edit.text.isMixed() && !(edit.text == text))
        text = edit.text;
    properties.applySelection(edit.properties);
}

// ---- type 209 "2D Chase" ----

void Chase2DParameters::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    readColourList(in, colours);
    in >> timingFlag >> timing >> value1 >> stepTime >> mode;
    readContour(in, contour);
    if (v >= 100)
        in >> option;
    else
        option = 0;
    if ((v < 58 || v == 62) && mode == 2 && timingFlag && !colours.empty()) {
        const auto n = static_cast<std::uint32_t>(colours.size());
        const std::uint32_t m = n < 2 ? 1 : 2 * n - 2;
        timing = (m * timing) / n;
    }
    turnOldContourAngle(in, contour);
}

void Chase2DParameters::save(Archive::OutStream& out) const
{
    writeColours(out, colours);
    out << timingFlag << timing << value1 << stepTime << mode;
    writeContour(out, contour);
    out << option;
}

void Chase2DParameters::merge(const Chase2DParameters& other)
{
    mergeColours(colours, other.colours);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue(stepTime, other.stepTime, IntMax);
    mergeValue<std::uint8_t>(mode, other.mode, 3);
    contour.mergeForSelection(other.contour);
    mergeValue<std::uint8_t>(option, other.option, 2);
}

void Chase2DParameters::apply(const Chase2DParameters& edit)
{
    applyColours(colours, edit.colours);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue(stepTime, edit.stepTime, IntMax);
    applyValue<std::uint8_t>(mode, edit.mode, 3);
    contour.applyFrom(edit.contour);
    applyValue<std::uint8_t>(option, edit.option, 2);
}

// ---- type 214 "Tiles" ----

void TilesParameters::load(Archive::InStream& in)
{
    readGradient(in, gradient);
    in >> timingFlag >> timing >> value1 >> value2 >> value3 >> width >> height >> value4 >> value5;
}

void TilesParameters::save(Archive::OutStream& out) const
{
    writeGradient(out, gradient);
    out << timingFlag << timing << value1 << value2 << value3 << width << height << value4 << value5;
}

void TilesParameters::merge(const TilesParameters& other)
{
    mergeGradient(gradient, other.gradient);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue(value1, other.value1, IntMax);
    mergeValue<std::uint8_t>(value2, other.value2, 255);
    mergeValue<std::uint8_t>(value3, other.value3, 255);
    mergeValue<std::uint8_t>(width, other.width, 255);
    mergeValue<std::uint8_t>(height, other.height, 255);
    mergeValue<std::uint8_t>(value4, other.value4, 255);
    mergeValue<std::uint16_t>(value5, other.value5, 0xFFFF);
}

void TilesParameters::apply(const TilesParameters& edit)
{
    applyGradient(gradient, edit.gradient);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue(value1, edit.value1, IntMax);
    applyValue<std::uint8_t>(value2, edit.value2, 255);
    applyValue<std::uint8_t>(value3, edit.value3, 255);
    applyValue<std::uint8_t>(width, edit.width, 255);
    applyValue<std::uint8_t>(height, edit.height, 255);
    applyValue<std::uint8_t>(value4, edit.value4, 255);
    applyValue<std::uint16_t>(value5, edit.value5, 0xFFFF);
}

// ---- type 215 "Cells" ----

void CellsParameters::load(Archive::InStream& in)
{
    readGradient(in, gradient);
    in >> timingFlag >> timing >> value1 >> value2 >> value3 >> value4;
}

void CellsParameters::save(Archive::OutStream& out) const
{
    writeGradient(out, gradient);
    out << timingFlag << timing << value1 << value2 << value3 << value4;
}

void CellsParameters::merge(const CellsParameters& other)
{
    mergeGradient(gradient, other.gradient);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue<std::uint8_t>(value2, other.value2, 255);
    mergeValue<std::uint16_t>(value3, other.value3, 0xFFFF);
    mergeValue<std::uint16_t>(value4, other.value4, 0xFFFF);
}

void CellsParameters::apply(const CellsParameters& edit)
{
    applyGradient(gradient, edit.gradient);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue<std::uint8_t>(value2, edit.value2, 255);
    applyValue<std::uint16_t>(value3, edit.value3, 0xFFFF);
    applyValue<std::uint16_t>(value4, edit.value4, 0xFFFF);
}

// ---- type 216 "Bokeh" ----

void BokehParameters::load(Archive::InStream& in)
{
    readGradient(in, gradient);
    in >> colour >> timingFlag >> timing >> value1 >> value2 >> value3 >> value4 >> value5;
}

void BokehParameters::save(Archive::OutStream& out) const
{
    writeGradient(out, gradient);
    out << colour << timingFlag << timing << value1 << value2 << value3 << value4 << value5;
}

void BokehParameters::merge(const BokehParameters& other)
{
    mergeGradient(gradient, other.gradient);
    if (colour.mask == AllComponents && !(colour == other.colour))
        colour = mixedWholeColour();
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
    mergeValue<std::uint16_t>(value3, other.value3, 0xFFFF);
    mergeValue<std::uint16_t>(value4, other.value4, 0xFFFF);
    mergeValue<std::uint16_t>(value5, other.value5, 0xFFFF);
}

void BokehParameters::apply(const BokehParameters& edit)
{
    applyGradient(gradient, edit.gradient);
    if (edit.colour.mask == AllComponents)
        colour = edit.colour;
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
    applyValue<std::uint16_t>(value3, edit.value3, 0xFFFF);
    applyValue<std::uint16_t>(value4, edit.value4, 0xFFFF);
    applyValue<std::uint16_t>(value5, edit.value5, 0xFFFF);
}

// ---- type 217 "Ripple" ----

void RippleParameters::load(Archive::InStream& in)
{
    in >> timingFlag >> timing;
    readColour(in, colour, 0);
    readGradient(in, gradient);
    in >> value6 >> value7 >> value4 >> value2 >> value3 >> value8 >> value1 >> value5 >> value9;
}

void RippleParameters::save(Archive::OutStream& out) const
{
    out << timingFlag << timing << colour;
    writeGradient(out, gradient);
    out << value6 << value7 << value4 << value2 << value3 << value8 << value1 << value5 << value9;
}

void RippleParameters::merge(const RippleParameters& other)
{
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeColour(colour, other.colour);
    mergeGradient(gradient, other.gradient);
    mergeValue(value1, other.value1, IntMax);
    mergeValue(value2, other.value2, PlusInf);
    for (auto [mine, theirs] : {std::pair{&value3, &other.value3}, {&value4, &other.value4}, {&value5, &other.value5},
                                {&value6, &other.value6}, {&value7, &other.value7}, {&value8, &other.value8},
                                {&value9, &other.value9}})
        mergeValue<std::uint16_t>(*mine, *theirs, 0xFFFF);
}

void RippleParameters::apply(const RippleParameters& edit)
{
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyColour(colour, edit.colour);
    applyGradient(gradient, edit.gradient);
    applyValue(value1, edit.value1, IntMax);
    applyValue(value2, edit.value2, PlusInf);
    for (auto [mine, theirs] : {std::pair{&value3, &edit.value3}, {&value4, &edit.value4}, {&value5, &edit.value5},
                                {&value6, &edit.value6}, {&value7, &edit.value7}, {&value8, &edit.value8},
                                {&value9, &edit.value9}})
        applyValue<std::uint16_t>(*mine, *theirs, 0xFFFF);
}

// ---- type 218 "2D Burst" ----

void Burst2DParameters::load(Archive::InStream& in)
{
    readColour(in, colourA, 0);
    readColour(in, colourB, 1);
    in >> timingFlag >> timing >> value1;
    readContour(in, contour);
    in >> mode >> style >> option >> value2 >> value3;
    turnOldContourAngle(in, contour);
}

void Burst2DParameters::save(Archive::OutStream& out) const
{
    out << colourA << colourB << timingFlag << timing << value1;
    writeContour(out, contour);
    out << mode << style << option << value2 << value3;
}

void Burst2DParameters::merge(const Burst2DParameters& other)
{
    mergeColour(colourA, other.colourA);
    mergeColour(colourB, other.colourB);
    mergeTiming(timingFlag, timing, other.timingFlag, other.timing);
    mergeValue<std::uint16_t>(value1, other.value1, 0xFFFF);
    contour.mergeForSelection(other.contour);
    mergeValue<std::uint8_t>(mode, other.mode, 3);
    mergeValue<std::uint16_t>(style, other.style, 7);
    mergeValue<std::uint8_t>(option, other.option, 2);
    mergeValue<std::uint16_t>(value2, other.value2, 0xFFFF);
    mergeValue<std::uint16_t>(value3, other.value3, 0xFFFF);
}

void Burst2DParameters::apply(const Burst2DParameters& edit)
{
    applyColour(colourA, edit.colourA);
    applyColour(colourB, edit.colourB);
    applyTiming(timingFlag, timing, edit.timingFlag, edit.timing);
    applyValue<std::uint16_t>(value1, edit.value1, 0xFFFF);
    contour.applyFrom(edit.contour);
    applyValue<std::uint8_t>(mode, edit.mode, 3);
    applyValue<std::uint16_t>(style, edit.style, 7);
    applyValue<std::uint8_t>(option, edit.option, 2);
    applyValue<std::uint16_t>(value2, edit.value2, 0xFFFF);
    applyValue<std::uint16_t>(value3, edit.value3, 0xFFFF);
}
