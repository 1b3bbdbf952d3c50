#pragma once

// The reference renders of the frame-array effects: a 170 x 100 RGB matrix
// (one colour-mixing element of 0-255 ranges per pixel) and fixed parameters
// with fixed seeds for every renderer, with the CRC-32 of the file each
// writes for a one-second cycle (30 frames; the starfield's loop is always
// 300). The checksums are those of the renders before any of them was made
// faster: the bytes a controller plays must never change. Media clips play
// through a project, whose fixture elements allow a 170 x 10 matrix; the
// other effects render for the matrix without one.

#include "model/programming/colour_gradient.h"
#include "model/programming/fireflies_parameters.h"
#include "model/programming/gradient_mesh_parameters.h"
#include "model/programming/media_parameters.h"
#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/ripple_parameters.h"
#include "model/programming/starfield_parameters.h"
#include "pellin_core/crc32.h"
#include "programming/particle_textures.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace FrameArrayReference {

constexpr int Width = 170;
constexpr int Height = 100;
// The rows of the media renders' matrix.
constexpr int MediaHeight = 10;
// The reference cycle.
constexpr std::uint32_t CycleMs = 1000;

inline std::uint32_t checksum(const QByteArray& bytes)
{
    return Crc32b::generate(bytes.constData(), static_cast<std::uint32_t>(bytes.size()), 0);
}

inline ColourGradient gradient()
{
    ColourGradient g;
    g.insertStop(0, {255, 0, 0, 255, 128, 31});
    g.insertStop(20000, {0, 0, 255, 255, 128, 31});
    g.insertStop(45000, {0, 255, 80, 255, 128, 31});
    g.insertStop(65535, {250, 250, 40, 255, 128, 31});
    return g;
}

// Pulsing influences over a 6 x 4 mesh, colours picked from the list.
inline GradientMeshParameters pulsingMesh(std::uint32_t cycleMs)
{
    GradientMeshParameters mesh;
    mesh.colours = {{255, 0, 0, 255, 128, 31}, {0, 0, 255, 255, 128, 31}, {0, 255, 80, 255, 128, 31},
                    {250, 250, 40, 255, 128, 31}};
    mesh.timingFlag = true;
    mesh.timing = cycleMs;
    mesh.value1 = 6;
    mesh.value2 = 4;
    mesh.value3 = 4;
    mesh.value4 = 30000;
    mesh.value5 = 40000;
    mesh.option2 = 1;
    mesh.value6 = 2;
    mesh.value7 = 11;
    return mesh;
}

// Fixed influences over a 3 x 5 mesh, colours sampled from a gradient of the list.
inline GradientMeshParameters fixedMesh(std::uint32_t cycleMs)
{
    GradientMeshParameters mesh = pulsingMesh(cycleMs);
    mesh.value1 = 3;
    mesh.value2 = 5;
    mesh.option1 = 1;
    mesh.value3 = 2;
    mesh.value4 = 65536;
    mesh.value5 = 20000;
    mesh.option2 = 0;
    mesh.value7 = 5;
    return mesh;
}

inline PerlinNoiseParameters noise(std::uint32_t cycleMs, std::uint16_t depth, std::uint8_t type = 0)
{
    PerlinNoiseParameters parameters;
    parameters.gradient = gradient();
    parameters.timingFlag = true;
    parameters.timing = cycleMs;
    parameters.value1 = 0;
    parameters.scale1 = 3.0f;
    parameters.scale2 = 2.0f;
    parameters.scale3 = 2.0f;
    parameters.value2 = depth;
    parameters.value3 = type;
    parameters.value4 = 5;
    return parameters;
}

// One noise unit per pixel, the loop starting a whole rate in.
inline PerlinNoiseParameters pixelNoise(std::uint32_t cycleMs)
{
    PerlinNoiseParameters parameters = noise(cycleMs, 2);
    parameters.scale1 = -1.0f;
    parameters.scale2 = -1.0f;
    parameters.scale3 = 3.5f;
    parameters.value1 = 360;
    parameters.value4 = 1234;
    return parameters;
}

// Anti-aliased rings of the gradient that fade out.
inline RippleParameters ringRipple(std::uint32_t cycleMs, std::uint16_t count = 8)
{
    RippleParameters ripple;
    ripple.timingFlag = true;
    ripple.timing = cycleMs;
    ripple.colour = {0, 0, 30, 255, 128, 31};
    ripple.gradient = gradient();
    ripple.value1 = static_cast<std::int32_t>(cycleMs * 2 / 5);
    ripple.value2 = 40.0f * 10000.0f / float(cycleMs);
    ripple.value3 = 12;
    ripple.value4 = count;
    ripple.value5 = 3;
    ripple.value6 = 1;
    ripple.value7 = 1;
    ripple.value8 = 1;
    ripple.value9 = 0;
    return ripple;
}

// Discs of a random colour each, without anti-aliasing or fading.
inline RippleParameters discRipple(std::uint32_t cycleMs)
{
    RippleParameters ripple = ringRipple(cycleMs, 12);
    ripple.value1 = static_cast<std::int32_t>(cycleMs * 3 / 4);
    ripple.value5 = 77;
    ripple.value6 = 0;
    ripple.value7 = 0;
    ripple.value8 = 2;
    ripple.value9 = 1;
    return ripple;
}

// Solid discs coloured by age, living longer than the cycle, over a half
// transparent background.
inline RippleParameters solidRipple(std::uint32_t cycleMs)
{
    RippleParameters ripple = ringRipple(cycleMs, 5);
    ripple.colour = {20, 40, 60, 128, 128, 31};
    ripple.value1 = static_cast<std::int32_t>(cycleMs * 9);
    ripple.value3 = 6;
    ripple.value5 = 0;
    ripple.value8 = 0;
    ripple.value9 = 1;
    return ripple;
}

inline FirefliesParameters fireflies(std::uint32_t cycleMs)
{
    FirefliesParameters parameters;
    parameters.colourA = {250, 200, 20, 255, 0x80, 31};
    parameters.colourB = {0, 0, 80, 255, 0x80, 31};
    parameters.colourC = {10, 0, 20, 255, 0x80, 31};
    parameters.timingFlag = true;
    parameters.timing = cycleMs;
    parameters.density = 30;
    parameters.value1 = 0.9f;
    parameters.value2 = 1.5f;
    parameters.value3 = cycleMs * 4 / 5;
    parameters.value4 = 7;
    return parameters;
}

inline StarfieldParameters starfield()
{
    StarfieldParameters parameters;
    parameters.colourA = {0, 0, 40, 255, 0x80, 31};
    parameters.colourB = {255, 240, 200, 255, 0x80, 31};
    parameters.speed = 10000;
    parameters.count = 200;
    parameters.seed = 3;
    parameters.value = 1.0f;
    return parameters;
}

// A particle system of its own (the "Particle" element's settings): the orb
// with gravity, drag, radial and swirl accelerations, additive blending, a
// pulsing opacity and a birth colour fading to the texture's.
inline ParticleSettings particles(std::uint32_t cycleMs)
{
    ParticleSettings settings;
    attachOrbTexture(settings);
    settings.i1 = cycleMs;
    settings.i2 = cycleMs * 7 / 10;
    settings.i3 = 25;
    settings.s1 = 42;
    settings.colour1 = {5, 10, 20, 200, 0x80, 31};
    settings.p1 = QPointF(-20, 10);
    settings.p2 = QPointF(120, 60);
    settings.f2 = 60.0f;
    settings.f3 = 40.0f;
    settings.f4 = 30.0f;
    settings.f5 = 200.0f;
    settings.p3 = QPointF(0, 40);
    settings.f6 = 0.002f;
    settings.f7 = 15.0f;
    settings.f8 = 10.0f;
    settings.f9 = -25.0f;
    settings.f10 = 20.0f;
    settings.f11 = 0.1f;
    settings.f12 = 0.3f;
    settings.f13 = 0.05f;
    settings.colour2 = {255, 60, 0, 255, 0x80, 31};
    settings.flag = true;
    settings.s2 = 7;
    settings.f14 = 0.25f;
    settings.f15 = 0.1f;
    settings.f16 = 0.95f;
    return settings;
}

// A still picture of the matrix's size: a colour ramp across, a second down,
// a dark band that the black threshold blanks.
inline QImage picture()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, y >= 40 && y < 50 ? qRgb(x % 30, 20, 25) : qRgb(x * 3 / 2, y * 5 / 2, (x + y) % 256));
    return image;
}

// The still picture mirrored and flipped, with a black threshold of 30.
inline MediaParameters mediaPicture()
{
    MediaParameters media;
    media.timingFlag = true;
    media.timing = 1000;
    media.start = 0;
    media.end = 1000;
    media.reflectHorizontally = 1;
    media.reflectVertically = 1;
    media.value7 = 30;
    return media;
}

// Three seconds of a 10-frames-a-second clip, scaled up to the matrix.
inline MediaParameters mediaVideo()
{
    MediaParameters media;
    media.timingFlag = true;
    media.timing = 3000;
    media.start = 500;
    media.end = 3500;
    return media;
}

// The element types and parameters of the reference renders.
using Parameters = std::variant<GradientMeshParameters, PerlinNoiseParameters, RippleParameters, MediaParameters,
                                FirefliesParameters, StarfieldParameters, ParticleSettings>;
struct Case
{
    const char* name;
    Parameters parameters;
    // The CRC-32 of the whole file.
    std::uint32_t crc;
};

// The media cases name their clip by the suffix of the file they play.
inline std::vector<Case> cases()
{
    return {
        {"mesh_pulsing", pulsingMesh(CycleMs), 0x528784c2},
        {"mesh_fixed", fixedMesh(CycleMs), 0xc28500c8},
        {"noise_depth_0", noise(CycleMs, 0), 0x7932b0eb},
        {"noise_depth_1", noise(CycleMs, 1), 0x859eb815},
        {"noise_depth_2", noise(CycleMs, 2), 0x25f6bd67},
        {"noise_depth_4", noise(CycleMs, 4), 0xd476b0b5},
        {"noise_depth_16", noise(200, 16), 0x37b40e2a},
        {"noise_simplex_3", noise(CycleMs, 3, 1), 0xc728179b},
        {"noise_pixels", pixelNoise(CycleMs), 0xec91ee6d},
        {"ripple_ring", ringRipple(CycleMs), 0x871207ff},
        {"ripple_disc", discRipple(CycleMs), 0xb6474f98},
        {"ripple_solid", solidRipple(CycleMs), 0xb3b1c3aa},
        {"media_picture", mediaPicture(), 0xfc30e221},
        {"media_video", mediaVideo(), 0x95e7999f},
        {"fireflies", fireflies(CycleMs), 0xfb74875a},
        {"starfield", starfield(), 0x383efad7},
        {"particles", particles(CycleMs), 0xf29fc66a},
    };
}

} // namespace FrameArrayReference
