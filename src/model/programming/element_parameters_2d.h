/*
 * Declares plain value records that share one small interface: load and save move a record through
 * an archive, merge folds a second element into a summary, and apply writes an edited summary back
 * to an element. Fields that differ between the merged elements hold a marker in the summary, and
 * apply takes a marker to mean that the element keeps its own value. Equality compares all
 * members, and some records add needsRebuild to tell whether a change calls for a rebuild. Adding
 * a member therefore also means adding it to the matching field list, or it will not be stored or
 * edited.
 */
#pragma once

// The parameter records of the two-dimensional timeline elements (types 200
// to 219; the particle element 210 has its own record). Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/custom_preset.h"
#include "model/programming/dynamic_text.h"
#include "model/programming/element_parameter_fields.h"
#include "model/programming/text_properties.h"

#include <cstdint>
#include <vector>

// Type 200 "Media": a range of a media clip (object array 7).
struct MediaParameters
{
    // Starts with all bits set, the same pattern as the mixed marker of a 32-bit field.
    std::uint32_t clipId = 0xFFFFFFFFu;
    bool timingFlag = false;
    std::uint32_t timing = 1;
    // Signed, so -1 is an ordinary number here and int-max serves as the marker instead.
    std::int32_t start = 0;     // marker int-max
    std::int32_t end = 0;       // marker int-max
    std::uint8_t direction = 0; // marker 3
    std::uint16_t value1 = 0;
    std::uint8_t reflectVertically = 0;   // marker 2
    std::uint8_t reflectHorizontally = 0; // marker 2
    // Stored from archive 105.
    std::uint32_t value2 = 0;
    // Read from archive 109 on; archives 105 to 108 load it as 0, and value5 likewise.
    std::uint32_t value3 = 0;
    // The only one of value3, value4 and value5 that archives 105 to 108 supply.
    std::uint32_t value4 = 0;
    std::uint32_t value5 = 0;
    // Stored from archive 120.
    std::uint16_t value6 = 0;
    // Stored from archive 183; a 2 from archives up to 198 loads as 0.
    std::uint8_t value7 = 0; // marker 255

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    // Covers every member, so two records can be unequal while needsRebuild returns false.
    bool operator==(const MediaParameters&) const = default;
    void merge(const MediaParameters& other);
    // Keeps start not after end.
    void apply(const MediaParameters& edit);
    // Ignores the timing, direction, value1 and value7.
    bool needsRebuild(const MediaParameters& other) const;
};

// Type 201 "2D Rainbow".
struct Rainbow2DParameters
{
    RGBData colour;
    // A bool has no spare value to act as a marker, so flag and timing are passed to the field
    // list as one pair.
    bool timingFlag = false;
    std::uint32_t timing = 0;
    // Its angle may be converted during load for old archives, so it is not necessarily equal to
    // the stored bytes.
    ContourParameters contour;
    std::uint8_t direction = 0; // marker 3

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const Rainbow2DParameters&) const = default;
    void merge(const Rainbow2DParameters& other);
    void apply(const Rainbow2DParameters& edit);
};

// Type 202 "2D Gradient".
struct Gradient2DParameters
{
    // Together with the contour this is the whole record; there is no timing to edit.
    ColourGradient gradient;
    ContourParameters contour;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const Gradient2DParameters&) const = default;
    void merge(const Gradient2DParameters& other);
    void apply(const Gradient2DParameters& edit);
};

// Type 203 "Starfield".
struct StarfieldParameters
{
    // In archives up to 89 the alpha of this colour encoded option and that of colourB encoded
    // value; load moves them out and sets both alphas to 255.
    RGBData colourA;
    RGBData colourB;
    std::uint16_t speed = 0;
    std::uint16_t count = 0;
    // Stored from archive 86; older archives load as 12345, not as the 0 given here.
    std::uint16_t seed = 0;
    std::uint8_t option = 0; // marker 2
    // From old archives this is an alpha divided by 255, so 255 gives 1.0.
    float value = 0.0f;      // marker float-max

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const StarfieldParameters&) const = default;
    void merge(const StarfieldParameters& other);
    void apply(const StarfieldParameters& edit);
    // Any difference counts. As a float NaN is unequal to itself, a record whose value is NaN
    // reports a rebuild even against an identical copy.
    bool needsRebuild(const StarfieldParameters& other) const { return !(*this == other); }
};

// Type 204 "2D Wave".
struct Wave2DParameters
{
    RGBData colourA;
    RGBData colourB;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    ContourParameters contour;
    // Wider than the other choice fields, yet its marker is 7 and not 0xFFFF.
    std::uint16_t style = 0;    // marker 7
    std::uint16_t density = 0;  // percent; 0 loads as 100
    std::uint8_t direction = 0; // marker 3
    std::uint8_t option = 0;    // marker 2

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const Wave2DParameters&) const = default;
    void merge(const Wave2DParameters& other);
    void apply(const Wave2DParameters& edit);
};

// Type 205 "Live Video".
struct LiveVideoParameters
{
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    // This and the next three are stored from archive 123, while value7 is stored from 120.
    std::uint32_t value3 = 0;
    std::uint32_t value4 = 0;
    std::uint32_t value5 = 0;
    std::uint32_t value6 = 0;
    std::uint16_t value7 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const LiveVideoParameters&) const = default;
    void merge(const LiveVideoParameters& other);
    void apply(const LiveVideoParameters& edit);
};

// Type 206 "Custom": the values of a custom preset (object array 10).
struct CustomParameters
{
    // Starts at 0, while all bits set means that the merged elements use different presets.
    std::uint32_t presetId = 0;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    // Meaningful only together with presetId, which is why merge and apply look at the preset
    // before touching them.
    PresetParameters values;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    // Includes presetId, which needsRebuild leaves out.
    bool operator==(const CustomParameters&) const = default;
    // A summary of different presets keeps no values.
    void merge(const CustomParameters& other);
    // The values of an edit whose preset is mixed are not applied.
    void apply(const CustomParameters& edit);
    // The preset alone does not change rendered frames; its values do.
    bool needsRebuild(const CustomParameters& other) const;
};

// Type 207 "Perlin Noise".
struct PerlinNoiseParameters
{
    ColourGradient gradient;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    // The three scales were 16-bit integers in archives before 356 and are widened on load, so
    // whole numbers are normal here.
    float scale1 = 0.0f; // marker +inf
    float scale2 = 0.0f; // marker +inf
    float scale3 = 0.0f; // marker +inf
    // Limited to 8 when loaded from archives up to 83.
    std::uint16_t value2 = 0;
    // Stored from archive 379; older archives load as 0.
    std::uint8_t value3 = 0; // marker 255
    std::uint16_t value4 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const PerlinNoiseParameters&) const = default;
    void merge(const PerlinNoiseParameters& other);
    void apply(const PerlinNoiseParameters& edit);
    bool needsRebuild(const PerlinNoiseParameters& other) const { return !(*this == other); }
};

// Type 208 "Text".
struct TextParameters
{
    // Archives up to 102 hold no colours for this record; load builds both from a flag and the
    // colour carried with the element.
    RGBData colourA;
    RGBData colourB;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t textId = 0; // the timeline's dynamic-text slot; always mixed in a summary
    // Merged and applied as a whole, with its own mixed state in place of a marker value.
    DynamicText text;
    TextProperties properties;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    // Compares textId too, so two elements with the same text in different slots are unequal.
    bool operator==(const TextParameters&) const = default;
    void merge(const TextParameters& other);
    void apply(const TextParameters& edit);
};

// Type 209 "2D Chase".
struct Chase2DParameters
{
    // The number of entries also enters the conversion of old timing values during load.
    std::vector<RGBData> colours;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    // Zero and negative numbers remain usable as values because the marker sits at the top of the
    // range.
    std::int32_t stepTime = 0; // marker int-max
    std::uint8_t mode = 0;     // marker 3; mode 2 runs forth and back
    ContourParameters contour;
    std::uint8_t option = 0; // marker 2; stored from archive 100

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const Chase2DParameters&) const = default;
    void merge(const Chase2DParameters& other);
    void apply(const Chase2DParameters& edit);
};

// Types 211 "Fireflies" and 212 "Nebula".
struct FirefliesParameters
{
    // One record serves both element types, and no member tells which of the two it belongs to.
    RGBData colourA;
    RGBData colourB;
    RGBData colourC;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t density = 0;
    float value1 = 0.0f; // marker float-max
    float value2 = 0.0f; // marker float-max
    // Computed from value2 for archives up to 88, and 0 when no valid rate results.
    std::uint32_t value3 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint16_t value4 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const FirefliesParameters&) const = default;
    void merge(const FirefliesParameters& other);
    void apply(const FirefliesParameters& edit);
    bool needsRebuild(const FirefliesParameters& other) const { return !(*this == other); }
};

// Type 213 "Bubbles".
struct BubblesParameters
{
    RGBData colour;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    float value2 = 0.0f; // marker float-max
    float value3 = 0.0f; // marker float-max
    // Computed from value3 for archives up to 88, in the same way as value3 of FirefliesParameters
    // is from its value2.
    std::uint32_t value4 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint16_t value5 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const BubblesParameters&) const = default;
    void merge(const BubblesParameters& other);
    void apply(const BubblesParameters& edit);
    bool needsRebuild(const BubblesParameters& other) const { return !(*this == other); }
};

// Type 214 "Tiles".
struct TilesParameters
{
    ColourGradient gradient;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::int32_t value1 = 0; // marker int-max
    // The 8-bit width limits real values to 254, as 255 is read as mixed.
    std::uint8_t value2 = 0; // this and the next four: marker 255
    std::uint8_t value3 = 0;
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::uint8_t value4 = 0;
    std::uint16_t value5 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const TilesParameters&) const = default;
    void merge(const TilesParameters& other);
    void apply(const TilesParameters& edit);
};

// Type 215 "Cells".
struct CellsParameters
{
    ColourGradient gradient;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    // The only 8-bit field here, so its marker is 255 while its neighbours use 65535.
    std::uint8_t value2 = 0; // marker 255
    std::uint16_t value3 = 0;
    std::uint16_t value4 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const CellsParameters&) const = default;
    void merge(const CellsParameters& other);
    void apply(const CellsParameters& edit);
    bool needsRebuild(const CellsParameters& other) const { return !(*this == other); }
};

// Type 216 "Bokeh": the colour merges and applies as one value.
struct BokehParameters
{
    ColourGradient gradient;
    RGBData colour;
    bool timingFlag = false;
    // This record starts from non-zero defaults for its timing and for value1 to value4, so a
    // fresh one is not all zeros like most others here.
    std::uint32_t timing = 1;
    std::uint16_t value1 = 20;
    std::uint16_t value2 = 20;
    std::uint16_t value3 = 20;
    std::uint16_t value4 = 40;
    std::uint16_t value5 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const BokehParameters&) const = default;
    void merge(const BokehParameters& other);
    void apply(const BokehParameters& edit);
    bool needsRebuild(const BokehParameters& other) const { return !(*this == other); }
};

// Type 217 "Ripple".
struct RippleParameters
{
    // The declaration order is not the archive order; the field list alone decides how the record
    // is stored.
    bool timingFlag = false;
    std::uint32_t timing = 0;
    RGBData colour;
    ColourGradient gradient;
    std::int32_t value1 = 0; // marker int-max
    // The float marker is infinity here but the largest finite float in the Starfield, Fireflies
    // and Bubbles records, so a marker test cannot be shared between them.
    float value2 = 0.0f;     // marker +inf
    std::uint16_t value3 = 0;
    std::uint16_t value4 = 0;
    std::uint16_t value5 = 0;
    std::uint16_t value6 = 0;
    std::uint16_t value7 = 0;
    std::uint16_t value8 = 0;
    std::uint16_t value9 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const RippleParameters&) const = default;
    void merge(const RippleParameters& other);
    void apply(const RippleParameters& edit);
    bool needsRebuild(const RippleParameters& other) const { return !(*this == other); }
};

// Type 218 "2D Burst".
struct Burst2DParameters
{
    RGBData colourA;
    RGBData colourB;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    ContourParameters contour;
    // The archive stores mode before style, both after the contour.
    std::uint8_t mode = 0;   // marker 3
    std::uint16_t style = 0; // marker 7
    std::uint8_t option = 0; // marker 2
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const Burst2DParameters&) const = default;
    void merge(const Burst2DParameters& other);
    void apply(const Burst2DParameters& edit);
};

// Type 219 "Gradient Mesh".
struct GradientMeshParameters
{
    std::vector<RGBData> colours;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint8_t option1 = 0; // marker 2
    std::uint16_t value3 = 0;
    // This and value5 are 32 bits wide, so their marker is 0xFFFFFFFF rather than the 0xFFFF of
    // the 16-bit fields around them.
    std::uint32_t value4 = 0;
    std::uint32_t value5 = 0;
    std::uint8_t option2 = 0; // marker 2
    std::uint16_t value6 = 0;
    std::uint16_t value7 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const GradientMeshParameters&) const = default;
    void merge(const GradientMeshParameters& other);
    void apply(const GradientMeshParameters& edit);
    // Compares the colour list as well, so adding, removing or reordering colours counts as a
    // change.
    bool needsRebuild(const GradientMeshParameters& other) const { return !(*this == other); }
};
