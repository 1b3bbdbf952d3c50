#pragma once

// The parameter records of the two-dimensional timeline elements (types 200
// to 219; the particle element 210 has its own record). Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>
#include <vector>

// Type 200 "Media": a range of a media clip (object array 7).
struct MediaParameters
{
    std::uint32_t clipId = 0xFFFFFFFFu;
    bool timingFlag = false;
    std::uint32_t timing = 1;
    std::int32_t start = 0;     // marker int-max
    std::int32_t end = 0;       // marker int-max
    std::uint8_t direction = 0; // marker 3
    std::uint16_t value1 = 0;
    std::uint8_t reflectVertically = 0;   // marker 2
    std::uint8_t reflectHorizontally = 0; // marker 2
    std::uint32_t value2 = 0;
    std::uint32_t value3 = 0;
    std::uint32_t value4 = 0;
    std::uint32_t value5 = 0;
    std::uint16_t value6 = 0;
    std::uint8_t value7 = 0; // marker 255

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const MediaParameters&) const = default;
    void merge(const MediaParameters& other);
    // Keeps start not after end.
    void apply(const MediaParameters& edit);
    bool needsRebuild(const MediaParameters& other) const;
};

// Type 203 "Starfield".
struct StarfieldParameters
{
    RGBData colourA;
    RGBData colourB;
    std::uint16_t speed = 0;
    std::uint16_t count = 0;
    std::uint16_t seed = 0;
    std::uint8_t option = 0; // marker 2
    float value = 0.0f;      // marker float-max

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const StarfieldParameters&) const = default;
    void merge(const StarfieldParameters& other);
    void apply(const StarfieldParameters& edit);
    bool needsRebuild(const StarfieldParameters& other) const { return !(*this == other); }
};

// Type 205 "Live Video".
struct LiveVideoParameters
{
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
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

// Types 211 "Fireflies" and 212 "Nebula".
struct FirefliesParameters
{
    RGBData colourA;
    RGBData colourB;
    RGBData colourC;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t density = 0;
    float value1 = 0.0f; // marker float-max
    float value2 = 0.0f; // marker float-max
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
    bool needsRebuild(const GradientMeshParameters& other) const { return !(*this == other); }
};
