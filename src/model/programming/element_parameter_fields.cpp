/*
 * Supplies the steps, one set per kind of field, that read, write, merge and apply element
 * parameters. A merge turns a difference into a marker, such as a cleared mask bit, an empty list
 * or MixedTiming, and the matching apply skips that marker, so a field left mixed does not
 * overwrite the target. Colours have two sources: the load context for archives up to
 * LastCarriedColoursVersion, the stream for later ones.
 */
#include "model/programming/element_parameter_fields.h"

#include "archive/stream.h"
#include "model/programming/carried_colours.h"
#include "model/programming/timeline_el_parameter_holder.h"
#include "model/programming/timeline_el_parameter_record.h"

namespace ElementParameterFields {
namespace {

// The index is also the component's bit number in the mask; any index outside 0 to 3 gives
// temperature.
std::uint8_t& component(RGBData& colour, int i)
{
    switch (i) {
    case 0:
        return colour.red;
    case 1:
        return colour.green;
    case 2:
        return colour.blue;
    case 3:
        return colour.alpha;
    default:
        return colour.temperature;
    }
}

std::uint8_t component(const RGBData& colour, int i)
{
    return component(const_cast<RGBData&>(colour), i);
}

// A stored colour is six bytes.
constexpr quint64 StoredColourSize = 6;

} // namespace

// Mask bits are only cleared, never set, so a component once mixed stays mixed through later
// merges. Red 200 against 180 clears bit 0 and leaves the value 200 in place.
void mergeColour(RGBData& summary, const RGBData& other)
{
    for (int i = 0; i < 5; ++i) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << i);
        // A component set on one side only differs as well.
        if (component(summary, i) != component(other, i) || (summary.mask & bit) != (other.mask & bit))
            summary.mask = static_cast<std::uint8_t>(summary.mask & ~bit);
    }
}

void applyColour(RGBData& target, const RGBData& edit)
{
    for (int i = 0; i < 5; ++i) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << i);
        if (edit.mask & bit) {
            component(target, i) = component(edit, i);
            target.mask = static_cast<std::uint8_t>(target.mask | bit);
        }
    }
}

void mergeColours(std::vector<RGBData>& summary, const std::vector<RGBData>& other)
{
    if (summary.size() != other.size()) {
        // The empty list is the marker that applyColours ignores. It survives later merges, since
        // a filled list again differs in size.
        summary.clear();
        return;
    }
    for (std::size_t i = 0; i < summary.size(); ++i)
        mergeColour(summary[i], other[i]);
}

void applyColours(std::vector<RGBData>& target, const std::vector<RGBData>& edit)
{
    if (edit.empty())
        return;
    // Taken before the resize: colours that existed receive only the edit's set components, new
    // ones are copied whole with their mask. Three colours edited with five update three and copy
    // two; an edit with two drops the third.
    const std::size_t kept = std::min(target.size(), edit.size());
    target.resize(edit.size());
    for (std::size_t i = 0; i < edit.size(); ++i) {
        if (i < kept)
            applyColour(target[i], edit[i]);
        else
            target[i] = edit[i];
    }
}

void mergeWholeColour(RGBData& summary, const RGBData& other)
{
    if (summary.mask == AllComponents && !(summary == other))
        summary = mixedWholeColour();
}

void applyWholeColour(RGBData& target, const RGBData& edit)
{
    if (edit.mask == AllComponents)
        target = edit;
}

void mergeFirstColour(std::vector<RGBData>& summary, const std::vector<RGBData>& other)
{
    if (summary.empty() != other.empty())
        summary.clear();
    else if (!summary.empty())
        mergeColour(summary.front(), other.front());
}

// A filled target keeps its length and its later colours; only an empty one takes the edit's whole
// list.
void applyFirstColour(std::vector<RGBData>& target, const std::vector<RGBData>& edit)
{
    if (edit.empty())
        return;
    if (target.empty())
        target = edit;
    else
        applyColour(target.front(), edit.front());
}

void applyRange(std::int32_t& start, std::int32_t& end, std::int32_t editStart, std::int32_t editEnd)
{
    const bool startMixed = editStart == IntMax;
    const bool endMixed = editEnd == IntMax;
    if (startMixed && endMixed)
        return;
    if (startMixed) {
        end = editEnd;
        // The end just set wins and pulls the start along: 10 to 20 with a new end of 5 becomes 5
        // to 5.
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

void convertChaseTiming(quint16 version, std::uint8_t mode, bool timingFlag, std::uint32_t& timing,
                        std::size_t colourCount)
{
    if (!(version < 58 || version == 62))
        return;
    if (mode != 2 || !timingFlag || colourCount == 0)
        return;
    const auto n = static_cast<std::uint32_t>(colourCount);
    // From two colours up the timing scales by (2n - 2) / n, rounded down: four colours turn 1000
    // into 6 * 1000 / 4 = 1500, while one or two leave it unchanged.
    const std::uint32_t m = n < 2 ? 1 : 2 * n - 2;
    timing = (m * timing) / n;
}

void mergeTiming(bool& flag, std::uint32_t& timing, bool otherFlag, std::uint32_t otherTiming)
{
    if (flag != otherFlag || timing != otherTiming)
        timing = MixedTiming;
}

void applyTiming(bool& flag, std::uint32_t& timing, bool editFlag, std::uint32_t editTiming)
{
    if (editTiming == MixedTiming)
        return;
    flag = editFlag;
    timing = editTiming;
}

void mergeGradient(ColourGradient& summary, const ColourGradient& other)
{
    if (!(summary == other))
        summary.clear();
}

void applyGradient(ColourGradient& target, const ColourGradient& edit)
{
    if (edit.hasStops())
        target = edit;
}

void readGradient(Archive::InStream& in, ColourGradient& gradient)
{
    // The gradient's reader adds to what it holds.
    gradient.clear();
    in.beginTag(ColourGradient::_getClassTag());
    gradient.load(in);
    in.endTag(ColourGradient::_getClassTag());
}

void writeGradient(Archive::OutStream& out, const ColourGradient& gradient)
{
    out.beginTag(ColourGradient::_getClassTag(), true);
    gradient.save(out);
    out.endTag(ColourGradient::_getClassTag());
}

void readContour(Archive::InStream& in, ContourParameters& contour)
{
    in.beginTag(ContourParameters::_getClassTag());
    contour.load(in);
    in.endTag(ContourParameters::_getClassTag());
}

void writeContour(Archive::OutStream& out, const ContourParameters& contour)
{
    out.beginTag(ContourParameters::_getClassTag(), true);
    contour.save(out);
    out.endTag(ContourParameters::_getClassTag());
}

void turnOldContourAngle(const Archive::InStream& in, ContourParameters& contour)
{
    if (in.version > 438)
        return;
    switch (contour.type) {
    case ContourParameters::Linear:
    case ContourParameters::Radial:
    case ContourParameters::Conical:
    case ContourParameters::Square:
    case ContourParameters::Bilinear:
    case ContourParameters::Shaped:
        // Since 450 is 360 + 90, angles below 360 stay positive before the remainder: 0 becomes
        // 90, 90 becomes 0 and 180 becomes 270. A second pass would restore the old angle, so this
        // must run once per load.
        contour.angle = static_cast<std::uint16_t>((450 - static_cast<int>(contour.angle)) % 360);
        break;
    default:
        break;
    }
}

void readColours(Archive::InStream& in, std::vector<RGBData>& colours)
{
    colours.clear();
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(StoredColourSize);
    colours.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        RGBData colour;
        in >> colour;
        colours.push_back(colour);
    }
    in.endTag(Archive::TagVector);
}

void writeColours(Archive::OutStream& out, const std::vector<RGBData>& colours)
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(colours.size());
    for (const RGBData& colour : colours)
        out << colour;
    out.endTag(Archive::TagVector);
}

bool coloursAreCarried(const Archive::InStream& in)
{
    return in.version <= LastCarriedColoursVersion;
}

const std::vector<RGBData>& carriedColours(const Archive::InStream& in)
{
    // Static, so that the returned reference stays valid when the load has no carried colours.
    static const std::vector<RGBData> none;
    const CarriedColours* carried = Archive::findLoadContext<CarriedColours>(in);
    return carried ? carried->colours : none;
}

RGBData carriedColour(const Archive::InStream& in, std::size_t index)
{
    const std::vector<RGBData>& colours = carriedColours(in);
    return index < colours.size() ? colours[index] : defaultColour();
}

void readColour(Archive::InStream& in, RGBData& colour, std::size_t carriedIndex)
{
    // Nothing is taken from the stream in this case; reading a colour would consume bytes of the
    // next field.
    if (coloursAreCarried(in))
        colour = carriedColour(in, carriedIndex);
    else
        in >> colour;
}

void readColourList(Archive::InStream& in, std::vector<RGBData>& colours)
{
    if (coloursAreCarried(in))
        colours = carriedColours(in);
    else
        readColours(in, colours);
}

} // namespace ElementParameterFields
