#pragma once

// The building blocks every timeline element parameter record shares: the
// mixed markers of multi-selection editing and how single fields, colours,
// colour lists and the timing pair are merged into a summary and applied from
// an edit; the colours that archives up to version 350 kept outside the
// records; and the type-erased holder through which an element owns its
// record.

#include "archive/load_context.h"
#include "model/programming/colour_records.h"
#include "model/programming/parameter_field_merge.h"

#include <QtGlobal>

#include <cstdint>
#include <limits>
#include <vector>

namespace ElementParameterFields {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr float FloatMax = std::numeric_limits<float>::max();
constexpr float PlusInf = std::numeric_limits<float>::infinity();
constexpr std::uint32_t MixedTiming = 0xFFFFFFFFu;

// The colour a fresh record starts from.
inline RGBData defaultColour() { return RGBData{}; }
// The one-value mixed colour of the records that merge a colour as a whole.
constexpr RGBData mixedWholeColour()
{
    return RGBData{0, 0, 0, 255, 128, 0x18};
}
constexpr std::uint8_t AllComponents = 0x1F;

// A component that differs loses its mask bit.
void mergeColour(RGBData& summary, const RGBData& other);
// Every component set in the edit is copied and marked set.
void applyColour(RGBData& target, const RGBData& edit);

// Lists of different lengths become empty; otherwise entry by entry.
void mergeColours(std::vector<RGBData>& summary, const std::vector<RGBData>& other);
// An empty edit leaves the list alone; otherwise the list takes the edit's
// length (new entries copied whole) and its entries the set components.
void applyColours(std::vector<RGBData>& target, const std::vector<RGBData>& edit);

// A complete colour that differs becomes the one-value mixed colour; only a
// complete edit is applied, whole.
void mergeWholeColour(RGBData& summary, const RGBData& other);
void applyWholeColour(RGBData& target, const RGBData& edit);

// Lists whose first colours alone take part: a list empty on one side only
// becomes empty; an edit's list is copied into an empty one.
void mergeFirstColour(std::vector<RGBData>& summary, const std::vector<RGBData>& other);
void applyFirstColour(std::vector<RGBData>& target, const std::vector<RGBData>& edit);

// Start and end of a played range stay in order when an edit leaves one of
// them mixed (int-max).
void applyRange(std::int32_t& start, std::int32_t& end, std::int32_t editStart, std::int32_t editEnd);

// Old archives stored the chase timing per colour step of a forth-and-back
// run (mode 2); it now holds the whole loop.
void convertChaseTiming(quint16 version, std::uint8_t mode, bool timingFlag, std::uint32_t& timing,
                        std::size_t colourCount);

// The timing pair merges and applies as one unit.
void mergeTiming(bool& flag, std::uint32_t& timing, bool otherFlag, std::uint32_t otherTiming);
void applyTiming(bool& flag, std::uint32_t& timing, bool editFlag, std::uint32_t editTiming);

// A gradient that differs becomes empty; an edit's gradient is copied when it has stops.
void mergeGradient(ColourGradient& summary, const ColourGradient& other);
void applyGradient(ColourGradient& target, const ColourGradient& edit);
// Between begin and end tags 185; reading replaces the gradient.
void readGradient(Archive::InStream& in, ColourGradient& gradient);
void writeGradient(Archive::OutStream& out, const ColourGradient& gradient);

// Between begin and end tags 194.
void readContour(Archive::InStream& in, ContourParameters& contour);
void writeContour(Archive::OutStream& out, const ContourParameters& contour);
// Archives up to 438 measured the angle of the angled contours the other way
// round: x becomes (450 - x) mod 360.
void turnOldContourAngle(const Archive::InStream& in, ContourParameters& contour);

// Colour lists: begin tag 6, uint32 count, the colours, end tag 6.
void readColours(Archive::InStream& in, std::vector<RGBData>& colours);
void writeColours(Archive::OutStream& out, const std::vector<RGBData>& colours);

constexpr quint16 LastCarriedColoursVersion = 350;

bool coloursAreCarried(const Archive::InStream& in);
// The carried list; empty outside an element's load.
const std::vector<RGBData>& carriedColours(const Archive::InStream& in);
// An entry of the carried list; the fresh colour when the list is shorter.
RGBData carriedColour(const Archive::InStream& in, std::size_t index);

// A colour stored in the record, or carried over by an old archive.
void readColour(Archive::InStream& in, RGBData& colour, std::size_t carriedIndex);
// A colour list stored in the record, or the whole carried-over list.
void readColourList(Archive::InStream& in, std::vector<RGBData>& colours);

} // namespace ElementParameterFields
