#pragma once

// The parameter records of the single-effect timeline elements (types 1 to
// 15), of the scene element (100) and of the DALI elements (300 to 303).
// Markers of multi-selection editing are -1 in the field's width unless a
// field's comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <QString>

#include <cstdint>
#include <vector>

// Type 1 "Gradient".
struct GradientParameters
{
    ColourGradient gradient;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const GradientParameters&) const = default;
    void merge(const GradientParameters& other);
    void apply(const GradientParameters& edit);
};

// Type 2 "Random": the first colour is chosen, the others generated from it.
struct RandomParameters
{
    std::vector<RGBData> colours;
    std::uint32_t timing = 0;
    bool timingFlag = false;
    std::uint16_t count = 0;
    std::int32_t stepTime = 0; // marker int-max
    std::uint16_t seed = 0;    // 0 counts as 1
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint8_t option = 0; // marker 2; stored from archive 121

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const RandomParameters&) const = default;
    // Only the first colours of the lists take part.
    void merge(const RandomParameters& other);
    // Regenerates the list when the count, the seed or the first colour changed,
    // or when the list's length is not the count.
    void apply(const RandomParameters& edit);
    // Cuts or extends the list to `count` colours and derives every colour after
    // the first from it by the seeded generator.
    void regenerateColours();
};

// Type 3 "Rainbow".
struct RainbowParameters
{
    RGBData colour;
    std::uint32_t timing = 0;
    bool timingFlag = false;
    std::uint32_t value1 = 0;
    std::uint32_t fraction = 0; // 16.16, marker 0; archives before 29 load one whole
    std::uint8_t option = 0;    // marker 2
    std::uint8_t mode = 0;      // marker 3
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const RainbowParameters&) const = default;
    void merge(const RainbowParameters& other);
    void apply(const RainbowParameters& edit);
};

// Type 4 "Strobe".
struct StrobeParameters
{
    RGBData colour;
    std::int32_t timing = 0; // marker int-max
    std::int32_t value1 = 0; // marker int-max
    std::uint8_t option = 0; // marker 2

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const StrobeParameters&) const = default;
    void merge(const StrobeParameters& other);
    void apply(const StrobeParameters& edit);
};

// Type 5 "Sparkle".
struct SparkleParameters
{
    RGBData colourA;
    RGBData colourB;
    std::int32_t value1 = 0;   // marker int-max
    std::uint32_t density = 0; // 16.16 fraction of one

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const SparkleParameters&) const = default;
    void merge(const SparkleParameters& other);
    void apply(const SparkleParameters& edit);
};

// Type 6 "Chase".
struct ChaseParameters
{
    std::vector<RGBData> colours;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::int32_t stepTime = 0; // marker int-max
    std::uint32_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint8_t mode = 0;   // marker 3; mode 2 runs the sequence forth and back

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const ChaseParameters&) const = default;
    void merge(const ChaseParameters& other);
    void apply(const ChaseParameters& edit);
};

// Type 7 "Wave".
struct WaveParameters
{
    RGBData colourA;
    RGBData colourB;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    bool timingFlag = false;
    std::uint32_t value3 = 0;
    std::uint16_t value4 = 0;   // marker 7
    std::uint8_t direction = 0; // marker 3
    std::uint8_t option = 0;    // marker 2
    std::uint16_t density = 0;  // percent; 0 loads as 100
    std::uint16_t value5 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const WaveParameters&) const = default;
    void merge(const WaveParameters& other);
    void apply(const WaveParameters& edit);
};

// Types 8 "White" and 11 "Colour".
struct ColourParameters
{
    RGBData colour;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t mode = 0; // marker 7
    std::uint16_t level = 0;
    std::uint16_t level2 = 0;
    std::uint32_t value1 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint16_t count1 = 0;
    std::uint16_t count2 = 0;

    void load(Archive::InStream& in);
    // The "White" layout of archives before 111.
    void loadLegacyWhite(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const ColourParameters&) const = default;
    void merge(const ColourParameters& other);
    void apply(const ColourParameters& edit);
};

// Type 9 "Flicker".
struct FlickerParameters
{
    ColourGradient gradient;
    std::int32_t interval = 0; // marker int-max
    std::uint16_t value1 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint16_t value4 = 0;
    std::uint16_t value5 = 0;
    std::uint8_t legacyFlag = 0; // marker 2; read after archive 56 except 62, else 1

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const FlickerParameters&) const = default;
    void merge(const FlickerParameters& other);
    // Every applied edit clears the legacy flag.
    void apply(const FlickerParameters& edit);
};

// Type 10 "Hue Fade".
struct HueFadeParameters
{
    RGBData colourA;
    RGBData colourB;
    std::uint8_t option = 0; // marker 2

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const HueFadeParameters&) const = default;
    void merge(const HueFadeParameters& other);
    void apply(const HueFadeParameters& edit);
};

// Type 12 "Burst".
struct BurstParameters
{
    RGBData colourA;
    RGBData colourB;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t style = 0;    // marker 7
    std::uint8_t direction = 0; // marker 3
    std::uint16_t value3 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint16_t density = 0;
    std::uint16_t value4 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const BurstParameters&) const = default;
    void merge(const BurstParameters& other);
    void apply(const BurstParameters& edit);
};

// Type 13 "Crossfade".
struct CrossfadeParameters
{
    RGBData colourA;
    RGBData colourB;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const CrossfadeParameters&) const = default;
    void merge(const CrossfadeParameters& other);
    void apply(const CrossfadeParameters& edit);
};

// Type 14 "Direct Colour": named values, each absent, mixed (in a summary
// only) or a number.
struct DirectColourParameters
{
    struct Entry
    {
        enum Kind : std::uint8_t { None, Mixed, Value };

        QString name;
        Kind kind = None;
        std::uint32_t value = 0;

        bool operator==(const Entry& other) const
        {
            return name == other.name && kind == other.kind && (kind != Value || value == other.value);
        }
    };

    std::vector<Entry> entries;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DirectColourParameters&) const = default;
    void merge(const DirectColourParameters& other);
    void apply(const DirectColourParameters& edit);
};

// Type 15 "Recording": a range of a DMX recording (object array 55).
struct RecordingParameters
{
    std::uint32_t recordingId = 0xFFFFFFFFu;
    bool timingFlag = false;
    std::uint32_t timing = 1;
    std::int32_t start = 0; // marker int-max
    std::int32_t end = 0;   // marker int-max

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const RecordingParameters&) const = default;
    void merge(const RecordingParameters& other);
    // Keeps start not after end.
    void apply(const RecordingParameters& edit);
    bool needsRebuild(const RecordingParameters& other) const;
};

// Type 100 "Scene": the static scene played.
struct SceneParameters
{
    std::int32_t sceneId = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const SceneParameters&) const = default;
    void merge(const SceneParameters& other);
    void apply(const SceneParameters& edit);
};

// The DALI fade-time code of the DALI elements: 0 to 15, marker 16.
constexpr std::uint8_t MixedDaliFadeCode = 16;

// Type 300 "Set Level".
struct DaliLevelParameters
{
    std::uint8_t level = 0; // marker 255
    std::uint8_t fadeCode = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DaliLevelParameters&) const = default;
    void merge(const DaliLevelParameters& other);
    void apply(const DaliLevelParameters& edit);
};

// Type 301 "Recall Scene".
struct DaliSceneParameters
{
    std::uint8_t scene = 0; // marker 255
    std::uint8_t fadeCode = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DaliSceneParameters&) const = default;
    void merge(const DaliSceneParameters& other);
    void apply(const DaliSceneParameters& edit);
};

// Type 302 "Set RGB Colour": the colour merges and applies as one value.
struct DaliColourParameters
{
    RGBData colour{0, 0, 0, 255, 128, 0x1F};
    std::uint8_t fadeCode = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DaliColourParameters&) const = default;
    void merge(const DaliColourParameters& other);
    void apply(const DaliColourParameters& edit);
};

// Type 303 "Set Colour Temperature".
struct DaliColourTemperatureParameters
{
    std::uint8_t value = 0;        // marker 255
    std::uint16_t temperature = 0; // marker 256; one byte before archive 305
    std::uint8_t fadeCode = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DaliColourTemperatureParameters&) const = default;
    void merge(const DaliColourTemperatureParameters& other);
    void apply(const DaliColourTemperatureParameters& edit);
};
