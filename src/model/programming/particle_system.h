#pragma once

// The parameters of the particle element (timeline element type 210), with the
// particle texture itself so that a saved element is self-contained. Owners
// frame it with begin and end tags of its code.

#include "archive/record_code.h"
#include "model/programming/colour_records.h"
#include "pellin_core/image.h"

#include <QPointF>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class ParticleSystem
{
public:
    ARCHIVE_RECORD_CODE(ParticleSystem, 273)

    // The flag is stored from archive version 90 on. A texture whose stored
    // bytes do not fit its stored size and format is a load error.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // Points compare fuzzily, textures by size, format and pixel bytes.
    bool operator==(const ParticleSystem& other) const;

    // The whole default record is the mixed marker: records that differ merge
    // into it, and applying it changes nothing.
    void merge(const ParticleSystem& other);
    void apply(const ParticleSystem& edit);
    bool needsRebuild(const ParticleSystem& other) const { return !(*this == other); }

    std::uint32_t i1 = 2000;
    std::uint32_t i2 = 2000;
    std::uint32_t i3 = 20;
    std::uint16_t s1 = 0;
    float f1 = 100.0f;
    Image texture;
    RGBData colour1{0, 0, 0, 0, 128, 0x1F};
    QPointF p1;
    QPointF p2;
    float f2 = 100.0f;
    float f3 = 0.0f;
    float f4 = 0.0f;
    float f5 = 360.0f;
    QPointF p3;
    float f6 = 0.0f;
    float f7 = 0.0f;
    float f8 = 0.0f;
    float f9 = 0.0f;
    float f10 = 0.0f;
    float f11 = 0.15f;
    float f12 = 0.75f;
    float f13 = 0.0f;
    RGBData colour2{0, 0, 0, 255, 128, 0x18};
    RGBData colour3{0, 0, 0, 255, 128, 0x18};
    bool flag = false;
    std::uint16_t s2 = 4;
    float f14 = 0.2f;
    float f15 = 0.0f;
    float f16 = 0.75f;
};
