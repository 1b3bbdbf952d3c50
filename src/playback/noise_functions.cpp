#include "playback/noise_functions.h"

#include "playback/noise_vectors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// GCC 12's AVX-512 intrinsics start their unused pass-through operands as
// "undefined" values, which its uninitialised-use check then reports from
// within the header.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#define SIMPLEX_WIDE 1
// Nothing fused in the kernel; clang leaves contraction off for the whole
// file (row_clones.h).
#define SIMPLEX_WIDE_TARGET target("avx512f"), optimize("fp-contract=off")
#define SIMPLEX_AVX2_TARGET target("avx2"), optimize("fp-contract=off")
#elif defined(__x86_64__) && defined(__clang__)
#include <immintrin.h>
#define SIMPLEX_WIDE 1
#define SIMPLEX_WIDE_TARGET target("avx512f")
#define SIMPLEX_AVX2_TARGET target("avx2")
#else
#define SIMPLEX_WIDE 0
#endif

namespace {

// The permutation of the published reference implementation.
constexpr std::uint8_t Permutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The table doubled, so that sums of two entries need no wrap.
constexpr std::array<std::uint8_t, 512> doubled()
{
    std::array<std::uint8_t, 512> table{};
    for (int i = 0; i < 512; ++i)
        table[static_cast<std::size_t>(i)] = Permutation[i & 255];
    return table;
}
constexpr std::array<std::uint8_t, 512> P = doubled();

// floor() without a library call for the coordinates met in practice.
inline float floorOf(float v)
{
    if (v > -16777216.0f && v < 16777216.0f) {
        const float truncated = static_cast<float>(static_cast<int>(v));
        return truncated > v ? truncated - 1.0f : truncated;
    }
    return std::floor(v);
}

inline float fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

inline float lerp(float t, float a, float b)
{
    return a + t * (b - a);
}

// The gradient of the hash's corner direction: ±u ± v with u one of x and y
// and v one of y, x and z. Chosen and negated on the bits, without branches
// (the hashes follow no pattern a branch predictor could learn): the same
// values as selecting and negating the floats.
inline float gradient(int hash, float x, float y, float z)
{
    const std::uint32_t h = static_cast<std::uint32_t>(hash) & 15u;
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t yb = std::bit_cast<std::uint32_t>(y);
    const std::uint32_t zb = std::bit_cast<std::uint32_t>(z);
    const std::uint32_t uIsX = 0u - std::uint32_t(h < 8);
    const std::uint32_t vIsY = 0u - std::uint32_t(h < 4);
    const std::uint32_t vIsX = 0u - std::uint32_t(h == 12 || h == 14);
    const std::uint32_t ub = ((xb & uIsX) | (yb & ~uIsX)) ^ ((h & 1u) << 31);
    const std::uint32_t vb = ((yb & vIsY) | (((xb & vIsX) | (zb & ~vIsX)) & ~vIsY)) ^ ((h & 2u) << 30);
    return std::bit_cast<float>(ub) + std::bit_cast<float>(vb);
}

// The lattice cell of a whole-numbered coordinate, reduced modulo 256 (also
// for negative ones and for coordinates beyond any integer type).
inline int cell(float floored)
{
    if (floored > -16777216.0f && floored < 16777216.0f)
        return static_cast<int>(floored) & 255;
    return static_cast<int>(std::fmod(floored, 256.0f)) & 255;
}

inline int perm(int i)
{
    return Permutation[i & 255];
}

} // namespace

float improvedNoise3(float x, float y, float z)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return 0.0f;
    const float fx = floorOf(x);
    const float fy = floorOf(y);
    const float fz = floorOf(z);
    const int X = cell(fx);
    const int Y = cell(fy);
    const int Z = cell(fz);
    x -= fx;
    y -= fy;
    z -= fz;
    const float u = fade(x);
    const float v = fade(y);
    const float w = fade(z);
    const int A = P[X] + Y;
    const int AA = P[A] + Z;
    const int AB = P[A + 1] + Z;
    const int B = P[X + 1] + Y;
    const int BA = P[B] + Z;
    const int BB = P[B + 1] + Z;
    return lerp(w,
                lerp(v, lerp(u, gradient(P[AA], x, y, z), gradient(P[BA], x - 1, y, z)),
                     lerp(u, gradient(P[AB], x, y - 1, z), gradient(P[BB], x - 1, y - 1, z))),
                lerp(v, lerp(u, gradient(P[AA + 1], x, y, z - 1), gradient(P[BA + 1], x - 1, y, z - 1)),
                     lerp(u, gradient(P[AB + 1], x, y - 1, z - 1), gradient(P[BB + 1], x - 1, y - 1, z - 1))));
}

ImprovedNoiseZ prepareImprovedNoiseZ(float z)
{
    ImprovedNoiseZ prepared;
    prepared.finite = std::isfinite(z);
    if (!prepared.finite)
        return prepared;
    const float fz = floorOf(z);
    prepared.cell = cell(fz);
    prepared.fraction = z - fz;
    prepared.faded = fade(prepared.fraction);
    return prepared;
}

namespace {

// The z half of improved noise, after the x and y lattice work.
[[gnu::always_inline]] inline float blendZ(int A, int B, float x, float y, float u, float v, const ImprovedNoiseZ& zp)
{
    const int Z = zp.cell;
    const float z = zp.fraction;
    const float w = zp.faded;
    const int AA = P[A] + Z;
    const int AB = P[A + 1] + Z;
    const int BA = P[B] + Z;
    const int BB = P[B + 1] + Z;
    return lerp(w,
                lerp(v, lerp(u, gradient(P[AA], x, y, z), gradient(P[BA], x - 1, y, z)),
                     lerp(u, gradient(P[AB], x, y - 1, z), gradient(P[BB], x - 1, y - 1, z))),
                lerp(v, lerp(u, gradient(P[AA + 1], x, y, z - 1), gradient(P[BA + 1], x - 1, y, z - 1)),
                     lerp(u, gradient(P[AB + 1], x, y - 1, z - 1), gradient(P[BB + 1], x - 1, y - 1, z - 1))));
}

} // namespace

NoisePair improvedNoise3Pair(float x, float y, const ImprovedNoiseZ& z1, const ImprovedNoiseZ& z2)
{
    NoisePair pair;
    if (!std::isfinite(x) || !std::isfinite(y))
        return pair;
    const float fx = floorOf(x);
    const float fy = floorOf(y);
    const int X = cell(fx);
    const int Y = cell(fy);
    x -= fx;
    y -= fy;
    const float u = fade(x);
    const float v = fade(y);
    const int A = P[X] + Y;
    const int B = P[X + 1] + Y;
    if (z1.finite)
        pair.first = blendZ(A, B, x, y, u, v, z1);
    if (z2.finite)
        pair.second = blendZ(A, B, x, y, u, v, z2);
    return pair;
}

namespace {

// Points handled together: their hashes first, then their arithmetic.
constexpr int Lanes = 16;

// The doubled table in 32-bit entries: lookups of many points at once can
// then be gathered.
constexpr std::array<std::int32_t, 512> wide()
{
    std::array<std::int32_t, 512> table{};
    for (int i = 0; i < 512; ++i)
        table[static_cast<std::size_t>(i)] = Permutation[i & 255];
    return table;
}
constexpr std::array<std::int32_t, 512> P32 = wide();

// The loops over the points are built once for each vector path (gathered
// lookups where the processor has them) and the path is chosen when they are
// called, not when the program loads: noiseVectorsChosen(), which the
// environment can lower, so that one machine computes as a narrower processor
// does and every path can be measured and compared here. A loop's body is
// written once and inlined into a function per path; nothing is fused on any
// of them (each product and sum rounded on its own, as in the scalar code), so every path gives the same bits.
#if defined(__x86_64__) && defined(__clang__)
#pragma clang fp contract(off)
#define NOISE_PATH_BODY [[gnu::always_inline]] inline
#define NOISE_PATH_AVX512 __attribute__((target("avx512f")))
#define NOISE_PATH_AVX2 __attribute__((target("avx2")))
#define NOISE_PATH_BASELINE
#elif defined(__x86_64__) && defined(__GNUC__)
#define NOISE_PATH_BODY __attribute__((always_inline, optimize("fp-contract=off"))) inline
#define NOISE_PATH_AVX512 __attribute__((target("avx512f"), optimize("fp-contract=off")))
#define NOISE_PATH_AVX2 __attribute__((target("avx2"), optimize("fp-contract=off")))
#define NOISE_PATH_BASELINE __attribute__((optimize("fp-contract=off")))
#else
#define NOISE_PATH_BODY inline
#define NOISE_PATH_AVX512
#define NOISE_PATH_AVX2
#define NOISE_PATH_BASELINE
#endif
#define NOISE_PATH_PARAMETERS(...) __VA_ARGS__

// name(vectors, ...) runs nameBody on the path named (the caller's choice,
// never wider than the processor offers).
#define NOISE_ON_EVERY_PATH(name, parameters, arguments)                                                               \
    NOISE_PATH_AVX512 void name##Avx512 parameters                                                                     \
    {                                                                                                                  \
        name##Body arguments;                                                                                          \
    }                                                                                                                  \
    NOISE_PATH_AVX2 void name##Avx2 parameters                                                                         \
    {                                                                                                                  \
        name##Body arguments;                                                                                          \
    }                                                                                                                  \
    NOISE_PATH_BASELINE void name##Baseline parameters                                                                 \
    {                                                                                                                  \
        name##Body arguments;                                                                                          \
    }                                                                                                                  \
    void name(NoiseVectors vectors, NOISE_PATH_PARAMETERS parameters)                                                  \
    {                                                                                                                  \
        switch (vectors) {                                                                                             \
        case NoiseVectors::Avx512:                                                                                     \
            name##Avx512 arguments;                                                                                    \
            return;                                                                                                    \
        case NoiseVectors::Avx2:                                                                                       \
            name##Avx2 arguments;                                                                                      \
            return;                                                                                                    \
        case NoiseVectors::Baseline:                                                                                   \
            break;                                                                                                     \
        }                                                                                                              \
        name##Baseline arguments;                                                                                      \
    }

// The path named, lowered to the widest the processor offers.
NoiseVectors usableVectors(NoiseVectors named)
{
    const NoiseVectors processor = noiseVectorsOfProcessor();
    return static_cast<int>(named) < static_cast<int>(processor) ? named : processor;
}

// The gradient of one hash at a lattice corner, without branches, so that a
// loop of them vectorises; the same operations as gradient(), so the same bits.
inline float selectGradient(int hash, float x, float y, float z)
{
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

// The corner hashes of a run for one z cell, corner by corner: the bytes of
// one corner for all the run's points side by side (aa, ba, ab, bb, then
// the same four one z cell up), each corner's plane padded to whole blocks
// of Lanes points, so that the arithmetic runs over whole vectors.
enum Corner { AA, BA, AB, BB, AA1, BA1, AB1, BB1, CornerCount };

std::size_t paddedPoints(int count)
{
    return count > 0 ? std::size_t((count + Lanes - 1) / Lanes) * Lanes : 0;
}

// The x and y lattice work of a block: the four hashes the z cell is added to.
struct BlockLattice
{
    int a0[Lanes], a1[Lanes], b0[Lanes], b1[Lanes];
};

void latticeOf(const ImprovedNoiseZ* x, int count, int Y, BlockLattice& l)
{
    for (int k = 0; k < count; ++k) {
        const int A = P32[std::size_t(x[k].cell)] + Y;
        const int B = P32[std::size_t(x[k].cell) + 1] + Y;
        l.a0[k] = P32[std::size_t(A)];
        l.a1[k] = P32[std::size_t(A) + 1];
        l.b0[k] = P32[std::size_t(B)];
        l.b1[k] = P32[std::size_t(B) + 1];
    }
}

NOISE_PATH_BODY void hashCornersBody(const BlockLattice& l, int count, int Z, std::size_t stride,
                                     std::uint8_t* __restrict h)
{
    const std::int32_t* table = P32.data();
    for (int k = 0; k < count; ++k) {
        const int aa = l.a0[k] + Z;
        const int ab = l.a1[k] + Z;
        const int ba = l.b0[k] + Z;
        const int bb = l.b1[k] + Z;
        h[AA * stride + k] = std::uint8_t(table[aa]);
        h[BA * stride + k] = std::uint8_t(table[ba]);
        h[AB * stride + k] = std::uint8_t(table[ab]);
        h[BB * stride + k] = std::uint8_t(table[bb]);
        h[AA1 * stride + k] = std::uint8_t(table[aa + 1]);
        h[BA1 * stride + k] = std::uint8_t(table[ba + 1]);
        h[AB1 * stride + k] = std::uint8_t(table[ab + 1]);
        h[BB1 * stride + k] = std::uint8_t(table[bb + 1]);
    }
    // The padding lanes get hashes too: their noise is computed and dropped.
    for (int c = 0; c < CornerCount; ++c)
        for (int k = count; k < Lanes; ++k)
            h[std::size_t(c) * stride + std::size_t(k)] = 0;
}
NOISE_ON_EVERY_PATH(hashCorners,
                    (const BlockLattice& l, int count, int Z, std::size_t stride, std::uint8_t* __restrict h),
                    (l, count, Z, stride, h))

// Improved noise at a z of the hashes' cell for `points` points (whole
// blocks of Lanes), their corner planes `stride` bytes apart: the operations
// of improvedNoise3 in its order, so every value keeps its bits. A block's
// hashes are widened first, so that the arithmetic runs on 32-bit lanes
// only, a block one pass of whole vectors.
NOISE_PATH_BODY void blendCornersBody(const std::uint8_t* __restrict h, std::size_t stride, const float* __restrict xf,
                                      const float* __restrict uf, float y, float v, const ImprovedNoiseZ& zp,
                                      std::size_t points, float* __restrict out)
{
    const float z = zp.fraction;
    const float w = zp.faded;
    const float y1 = y - 1;
    const float z1 = z - 1;
    for (std::size_t start = 0; start < points; start += Lanes) {
        int c[CornerCount][Lanes];
        for (int corner = 0; corner < CornerCount; ++corner)
            for (int l = 0; l < Lanes; ++l)
                c[corner][l] = h[std::size_t(corner) * stride + start + std::size_t(l)];
        const float* __restrict bx = xf + start;
        const float* __restrict bu = uf + start;
        float* __restrict bo = out + start;
        for (int l = 0; l < Lanes; ++l) {
            const float x = bx[l];
            const float u = bu[l];
            const float x1 = x - 1;
            bo[l] = lerp(w,
                         lerp(v, lerp(u, selectGradient(c[AA][l], x, y, z), selectGradient(c[BA][l], x1, y, z)),
                              lerp(u, selectGradient(c[AB][l], x, y1, z), selectGradient(c[BB][l], x1, y1, z))),
                         lerp(v, lerp(u, selectGradient(c[AA1][l], x, y, z1), selectGradient(c[BA1][l], x1, y, z1)),
                              lerp(u, selectGradient(c[AB1][l], x, y1, z1), selectGradient(c[BB1][l], x1, y1, z1))));
        }
    }
}
NOISE_ON_EVERY_PATH(blendCorners,
                    (const std::uint8_t* __restrict h, std::size_t stride, const float* __restrict xf,
                     const float* __restrict uf, float y, float v, const ImprovedNoiseZ& zp, std::size_t points,
                     float* __restrict out),
                    (h, stride, xf, uf, y, v, zp, points, out))

} // namespace

std::size_t improvedNoiseRowHashBytes(int count)
{
    return paddedPoints(count) * CornerCount;
}

namespace {

void rowHashes(NoiseVectors vectors, const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y, int zCell,
               std::uint8_t* hashes)
{
    const int Y = y.finite ? y.cell : 0;
    const int Z = zCell & 255;
    const std::size_t stride = paddedPoints(count);
    for (int start = 0; start < count; start += Lanes) {
        const int n = count - start < Lanes ? count - start : Lanes;
        BlockLattice lattice;
        latticeOf(xs + start, n, Y, lattice);
        hashCorners(vectors, lattice, n, Z, stride, hashes + start);
    }
}

} // namespace

void improvedNoise3RowHashes(const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y, int zCell,
                             std::uint8_t* hashes)
{
    rowHashes(noiseVectorsChosen(), xs, count, y, zCell, hashes);
}

namespace {

// improvedNoise3RowAt for `count` points of hash planes `stride` apart.
void rowAt(NoiseVectors vectors, const std::uint8_t* hashes, std::size_t stride, const float* fractions,
           const float* fades, int count, const ImprovedNoiseZ& y, const ImprovedNoiseZ& z, float* out)
{
    if (!y.finite || !z.finite) {
        for (int k = 0; k < count; ++k)
            out[k] = 0.0f;
        return;
    }
    const std::size_t whole = std::size_t(count) / Lanes * Lanes;
    const auto blend = [&](const std::uint8_t* h, const float* xf, const float* uf, std::size_t points, float* to) {
        blendCorners(vectors, h, stride, xf, uf, y.fraction, y.faded, z, points, to);
    };
    blend(hashes, fractions, fades, whole, out);
    // The last part block through whole-block buffers: the caller's arrays
    // end with the run.
    const std::size_t rest = std::size_t(count) - whole;
    if (rest == 0)
        return;
    float xf[Lanes] = {};
    float uf[Lanes] = {};
    float tail[Lanes];
    for (std::size_t k = 0; k < rest; ++k) {
        xf[k] = fractions[whole + k];
        uf[k] = fades[whole + k];
    }
    blend(hashes + whole, xf, uf, Lanes, tail);
    for (std::size_t k = 0; k < rest; ++k)
        out[whole + k] = tail[k];
}

} // namespace

void improvedNoise3RowAt(const std::uint8_t* hashes, const float* fractions, const float* fades, int count,
                         const ImprovedNoiseZ& y, const ImprovedNoiseZ& z, float* out)
{
    if (count > 0)
        rowAt(noiseVectorsChosen(), hashes, paddedPoints(count), fractions, fades, count, y, z, out);
}

namespace {

// The loop blend of blocks of points from their two noises, as the effects
// do it step by step.
void addLoopBlend(const float* first, const float* second, std::size_t n, const LoopBlend& loop, float* sums)
{
    const float toNow = loop.rate - loop.position;
    for (std::size_t k = 0; k < n; ++k) {
        const float blended = (toNow * first[k] + loop.position * second[k]) / loop.rate;
        sums[k] += blended * loop.amplitude;
    }
}

} // namespace

std::size_t improvedNoisePaddedCount(int count)
{
    return paddedPoints(count);
}

namespace {

// A block's terms side by side: the eight corners' gradients without z for
// its Lanes points, then the eight corners' z factors, so that one pointer
// reaches all of them.
constexpr std::size_t BlockTerms = 2 * CornerCount * Lanes;
constexpr std::size_t ZFactorsAt = CornerCount * Lanes;

// The terms of one block's corners from its hashes; the padding lanes
// (x 0, hash 0) get terms too, which nothing reads.
NOISE_PATH_BODY void blockTermsBody(const std::uint8_t* __restrict hashes, const float* __restrict xf, float y0,
                                    float* __restrict terms)
{
    const float y1 = y0 - 1;
    // Widened first, so that the selections below run on 32-bit lanes.
    int wide[CornerCount * Lanes];
    for (int k = 0; k < CornerCount * Lanes; ++k)
        wide[k] = hashes[k] & 15;
    for (int c = 0; c < CornerCount; ++c) {
        // Corners BA and BB (and those above them) lie one x cell on, AB
        // and BB one y cell on.
        const bool nextX = c == BA || c == BB || c == BA1 || c == BB1;
        const float dy = c == AB || c == BB || c == AB1 || c == BB1 ? y1 : y0;
        float* __restrict cornerXy = terms + std::size_t(c) * Lanes;
        float* __restrict cornerZ = terms + ZFactorsAt + std::size_t(c) * Lanes;
        for (int k = 0; k < Lanes; ++k) {
            const int h = wide[c * Lanes + k];
            const float x = xf[k];
            const float dx = nextX ? x - 1 : x;
            // The gradient without its z offset; the z offset's factor is
            // its sign where the gradient takes z.
            cornerXy[k] = selectGradient(h, dx, dy, 0.0f);
            const bool takesZ = h >= 4 && h != 12 && h != 14;
            cornerZ[k] = takesZ ? ((h & 2) ? -1.0f : 1.0f) : 0.0f;
        }
    }
}
NOISE_ON_EVERY_PATH(blockTerms,
                    (const std::uint8_t* __restrict hashes, const float* __restrict xf, float y0,
                     float* __restrict terms),
                    (hashes, xf, y0, terms))

} // namespace

std::size_t improvedNoiseRowTermCount(int count)
{
    return paddedPoints(count) / Lanes * BlockTerms;
}

void improvedNoise3RowTerms(const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y, int zCell, float* terms)
{
    improvedNoise3RowTermsOn(noiseVectorsChosen(), xs, count, y, zCell, terms);
}

void improvedNoise3RowTermsOn(NoiseVectors vectors, const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y,
                              int zCell, float* terms)
{
    vectors = usableVectors(vectors);
    const int Y = y.finite ? y.cell : 0;
    const int Z = zCell & 255;
    for (int start = 0; start < count; start += Lanes) {
        const int n = count - start < Lanes ? count - start : Lanes;
        BlockLattice lattice;
        latticeOf(xs + start, n, Y, lattice);
        std::uint8_t hashes[CornerCount * Lanes];
        hashCorners(vectors, lattice, n, Z, Lanes, hashes);
        float xf[Lanes] = {};
        for (int k = 0; k < n; ++k)
            xf[k] = xs[start + k].fraction;
        blockTerms(vectors, hashes, xf, y.fraction, terms + std::size_t(start / Lanes) * BlockTerms);
    }
}

namespace {

// One noise of lane l of a block from its terms: blendCorners's steps in its
// order, the gradient of a corner its part without z plus its z factor times
// the z offset, which is the same sum of the same two offsets (a zero term
// changes nothing but the sign of a zero, which no later step can see).
[[gnu::always_inline]] inline float noiseFromTerms(const float* __restrict t, int l, float u, float v, float z,
                                                   float z1, float w)
{
    const auto g = [&](int c, float dz) { return t[c * Lanes + l] + t[ZFactorsAt + std::size_t(c * Lanes + l)] * dz; };
    return lerp(w, lerp(v, lerp(u, g(AA, z), g(BA, z)), lerp(u, g(AB, z), g(BB, z))),
                lerp(v, lerp(u, g(AA1, z1), g(BA1, z1)), lerp(u, g(AB1, z1), g(BB1, z1))));
}

struct LoopTermsRow
{
    const float* now;
    const float* before;
    const float* fades;
    std::size_t blocks;
    float v;
    float z, z1, w;
    float zb, zb1, wb;
};

// Both noises of a loop octave and their blend into the sums, block after
// block, a block one pass of whole vectors. Dividing by a power of two and
// multiplying by its reciprocal give the same value, so such a rate
// multiplies. The body of both clone sets below (clang builds no clones of
// a template).
template<bool Reciprocal>
[[gnu::always_inline]] inline void loopOctaveBody(const LoopTermsRow& r, const LoopBlend& loop, float* __restrict sums)
{
    const float toNow = loop.rate - loop.position;
    const float toBefore = loop.position;
    const float rate = loop.rate;
    const float reciprocal = 1.0f / loop.rate;
    const float amplitude = loop.amplitude;
    for (std::size_t b = 0; b < r.blocks; ++b) {
        const float* __restrict now = r.now + b * BlockTerms;
        const float* __restrict before = r.before + b * BlockTerms;
        const float* __restrict fades = r.fades + b * Lanes;
        float* __restrict blockSums = sums + b * Lanes;
        for (int l = 0; l < Lanes; ++l) {
            const float u = fades[l];
            const float a = noiseFromTerms(now, l, u, r.v, r.z, r.z1, r.w);
            const float c = noiseFromTerms(before, l, u, r.v, r.zb, r.zb1, r.wb);
            const float mixed = toNow * a + toBefore * c;
            const float blended = Reciprocal ? mixed * reciprocal : mixed / rate;
            blockSums[l] += blended * amplitude;
        }
    }
}

NOISE_PATH_BODY void loopOctaveByReciprocalBody(const LoopTermsRow& r, const LoopBlend& loop, float* __restrict sums)
{
    loopOctaveBody<true>(r, loop, sums);
}
NOISE_ON_EVERY_PATH(loopOctaveByReciprocal, (const LoopTermsRow& r, const LoopBlend& loop, float* __restrict sums),
                    (r, loop, sums))

NOISE_PATH_BODY void loopOctaveByDivisionBody(const LoopTermsRow& r, const LoopBlend& loop, float* __restrict sums)
{
    loopOctaveBody<false>(r, loop, sums);
}
NOISE_ON_EVERY_PATH(loopOctaveByDivision, (const LoopTermsRow& r, const LoopBlend& loop, float* __restrict sums),
                    (r, loop, sums))

bool reciprocalIsExact(float rate)
{
    int exponent = 0;
    return std::isfinite(rate) && std::frexp(rate, &exponent) == 0.5f && std::isnormal(1.0f / rate);
}

} // namespace

void improvedNoise3LoopRowAddTerms(const float* nowTerms, const float* beforeTerms, const float* fades, int count,
                                   const ImprovedNoiseZ& y, const ImprovedNoiseZ& now, const ImprovedNoiseZ& before,
                                   const LoopBlend& loop, float* sums)
{
    improvedNoise3LoopRowAddTermsOn(noiseVectorsChosen(), nowTerms, beforeTerms, fades, count, y, now, before, loop,
                                    sums);
}

void improvedNoise3LoopRowAddTermsOn(NoiseVectors vectors, const float* nowTerms, const float* beforeTerms,
                                     const float* fades, int count, const ImprovedNoiseZ& y, const ImprovedNoiseZ& now,
                                     const ImprovedNoiseZ& before, const LoopBlend& loop, float* sums)
{
    if (count <= 0)
        return;
    if (!y.finite || !now.finite || !before.finite) {
        // A coordinate that is not a number has no noise.
        for (int k = 0; k < count; ++k) {
            const float* nowBlock = nowTerms + std::size_t(k / Lanes) * BlockTerms;
            const float* beforeBlock = beforeTerms + std::size_t(k / Lanes) * BlockTerms;
            const int l = k % Lanes;
            const float first = y.finite && now.finite ? noiseFromTerms(nowBlock, l, fades[k], y.faded, now.fraction,
                                                                        now.fraction - 1, now.faded)
                                                       : 0.0f;
            const float second = y.finite && before.finite
                                     ? noiseFromTerms(beforeBlock, l, fades[k], y.faded, before.fraction,
                                                      before.fraction - 1, before.faded)
                                     : 0.0f;
            addLoopBlend(&first, &second, 1, loop, sums + k);
        }
        return;
    }
    const LoopTermsRow row{nowTerms,          beforeTerms,   fades,           paddedPoints(count) / Lanes,
                           y.faded,           now.fraction,  now.fraction - 1, now.faded,
                           before.fraction,   before.fraction - 1, before.faded};
    if (reciprocalIsExact(loop.rate))
        loopOctaveByReciprocal(usableVectors(vectors), row, loop, sums);
    else
        loopOctaveByDivision(usableVectors(vectors), row, loop, sums);
}

void improvedNoise3PairRow(const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y, const ImprovedNoiseZ& z1,
                           const ImprovedNoiseZ& z2, float* first, float* second)
{
    improvedNoise3PairRowOn(noiseVectorsChosen(), xs, count, y, z1, z2, first, second);
}

void improvedNoise3PairRowOn(NoiseVectors vectors, const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y,
                             const ImprovedNoiseZ& z1, const ImprovedNoiseZ& z2, float* first, float* second)
{
    vectors = usableVectors(vectors);
    std::uint8_t hashes[CornerCount * Lanes];
    for (int start = 0; start < count; start += Lanes) {
        const int n = count - start < Lanes ? count - start : Lanes;
        float xf[Lanes], uf[Lanes];
        for (int k = 0; k < n; ++k) {
            xf[k] = xs[start + k].fraction;
            uf[k] = xs[start + k].faded;
        }
        rowHashes(vectors, xs + start, n, y, z1.cell, hashes);
        rowAt(vectors, hashes, paddedPoints(n), xf, uf, n, y, z1, first + start);
        rowHashes(vectors, xs + start, n, y, z2.cell, hashes);
        rowAt(vectors, hashes, paddedPoints(n), xf, uf, n, y, z2, second + start);
        // A point whose x is not a number has no noise.
        for (int k = 0; k < n; ++k) {
            if (!xs[start + k].finite)
                first[start + k] = second[start + k] = 0.0f;
        }
    }
}

float simplexNoise3(float x, float y, float z)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return 0.0f;
    constexpr float F3 = 1.0f / 3.0f;
    constexpr float G3 = 1.0f / 6.0f;
    const float s = (x + y + z) * F3;
    const float fi = floorOf(x + s);
    const float fj = floorOf(y + s);
    const float fk = floorOf(z + s);
    const float t = (fi + fj + fk) * G3;
    const float x0 = x - (fi - t);
    const float y0 = y - (fj - t);
    const float z0 = z - (fk - t);
    int i1, j1, k1, i2, j2, k2;
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }
    const float offsets[4][3] = {{x0, y0, z0},
                                 {x0 - i1 + G3, y0 - j1 + G3, z0 - k1 + G3},
                                 {x0 - i2 + 2.0f * G3, y0 - j2 + 2.0f * G3, z0 - k2 + 2.0f * G3},
                                 {x0 - 1.0f + 3.0f * G3, y0 - 1.0f + 3.0f * G3, z0 - 1.0f + 3.0f * G3}};
    const int corner[4][3] = {{0, 0, 0}, {i1, j1, k1}, {i2, j2, k2}, {1, 1, 1}};
    const int i = cell(fi);
    const int j = cell(fj);
    const int k = cell(fk);
    float sum = 0.0f;
    for (int c = 0; c < 4; ++c) {
        const float dx = offsets[c][0];
        const float dy = offsets[c][1];
        const float dz = offsets[c][2];
        float r = 0.6f - dx * dx - dy * dy - dz * dz;
        if (r < 0.0f)
            continue;
        r *= r;
        const int hash = perm(i + corner[c][0] + perm(j + corner[c][1] + perm(k + corner[c][2])));
        sum += r * r * gradient(hash, dx, dy, dz);
    }
    return 32.0f * sum;
}

namespace {

// Coordinates whose skewed sums stay below 2^24, where floorOf and cell take
// their fast, exact branch.
constexpr float SimplexRowLimit = 4194304.0f;

// One simplex corner's share, or +0 out of its reach; the gradient from the
// hash as the hashes' source reads it.
template <class Hashes>
NOISE_PATH_BODY float simplexCorner(int hash, float dx, float dy, float dz)
{
    float r = 0.6f - dx * dx - dy * dy - dz * dz;
    const std::uint32_t keep = r < 0.0f ? 0u : ~0u;
    r *= r;
    const float term = r * r * Hashes::gradient(hash, dx, dy, dz);
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(term) & keep);
}

// selectGradient's choice of a hash's low four bits recoded so that vectors
// take it apart in fewer steps: bit 0 negates u and bit 1 v (as in the
// hash), bit 2 makes u y rather than x, bit 3 makes v z, else v is y where u
// is x and x where u is y.
constexpr std::uint32_t gradientCodeOf(int hash)
{
    const int h = hash & 15;
    const bool uIsY = h >= 8;
    const bool vIsZ = h >= 4 && h != 12 && h != 14;
    return std::uint32_t(h & 3) | (uIsY ? 4u : 0u) | (vIsZ ? 8u : 0u);
}
constexpr std::array<std::uint32_t, 16> gradientCodes()
{
    std::array<std::uint32_t, 16> codes{};
    for (int h = 0; h < 16; ++h)
        codes[std::size_t(h)] = gradientCodeOf(h);
    return codes;
}
constexpr std::array<std::uint32_t, 16> GradientCodes = gradientCodes();

// selectGradient from such a code, whose bits above the lowest four are
// ignored: the same values chosen and negated on the bits, so the same sum.
NOISE_PATH_BODY float codedGradient(std::uint32_t code, float x, float y, float z)
{
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t yb = std::bit_cast<std::uint32_t>(y);
    const std::uint32_t zb = std::bit_cast<std::uint32_t>(z);
    const auto bitAsMask = [code](int bit) { return std::uint32_t(std::int32_t(code << (31 - bit)) >> 31); };
    const std::uint32_t swap = (xb ^ yb) & bitAsMask(2);
    const std::uint32_t ub = (xb ^ swap) ^ (code << 31);
    const std::uint32_t wb = yb ^ swap;
    const std::uint32_t vb = (wb ^ ((wb ^ zb) & bitAsMask(3))) ^ ((code << 30) & 0x80000000u);
    return std::bit_cast<float>(ub) + std::bit_cast<float>(vb);
}

// Simplex noise of a block of points of one y and z, every coordinate finite
// and within the limit: the operations of simplexNoise3 in its order, the
// corner choice and the skipped corners written as selections, so the points
// run side by side and every value keeps its bits.
// The corner hashes from the permutation, the lattice work done for every point.
// A point's four corner hashes, from its cell (i, j, k) and the steps of its
// second and third corners (each 0 or 1).
struct CornerSteps
{
    int i1, j1, k1;
    int i2, j2, k2;
};
struct CornerHashes
{
    int h0, h1, h2, h3;
};

struct PermutationHashes
{
    NOISE_PATH_BODY static int at(int i, int j, int k)
    {
        const std::int32_t* table = P32.data();
        return table[(i + table[(j + table[k & 255]) & 255]) & 255];
    }
    NOISE_PATH_BODY static float gradient(int hash, float x, float y, float z) { return selectGradient(hash, x, y, z); }
    NOISE_PATH_BODY CornerHashes operator()(int i, int j, int k, const CornerSteps& s) const
    {
        return {at(i, j, k), at(i + s.i1, j + s.j1, k + s.k1), at(i + s.i2, j + s.j2, k + s.k2),
                at(i + 1, j + 1, k + 1)};
    }
};

// The corner hashes of a run from a table made for it (rowHashTable): entry
// (i - i0) * 16 + (j - j0) * 4 + (k - k0) holds, a nibble each, the gradient
// codes (gradientCodeOf) of the permutation's hashes of the eight corners of
// cell i, j, k's cube: nibble 4 di + 2 dj + dk for corner i + di, j + dj,
// k + dk. One lookup a point then serves its four corners, each picked by
// shifts and masks rather than looked up again.
struct RowHashes
{
    const std::uint32_t* table;
    int i0;
    int j0;
    int k0;
    NOISE_PATH_BODY static float gradient(int code, float x, float y, float z)
    {
        return codedGradient(std::uint32_t(code), x, y, z);
    }
    NOISE_PATH_BODY CornerHashes operator()(int i, int j, int k, const CornerSteps& s) const
    {
        const std::uint32_t cube = table[(i - i0) * 16 + (j - j0) * 4 + (k - k0)];
        // The second corner steps along one axis, the third along two; a mask
        // of all ones for the step taken keeps its nibble (the gradient reads
        // a code's lowest four bits only, so the bits above stay).
        const auto when = [](int step) { return 0u - std::uint32_t(step); };
        const std::uint32_t second =
            ((cube >> 16) & when(s.i1)) | ((cube >> 8) & when(s.j1)) | ((cube >> 4) & when(s.k1));
        const std::uint32_t third = ((cube >> 24) & when(s.i2 & s.j2)) | ((cube >> 20) & when(s.i2 & s.k2))
                                    | ((cube >> 12) & when(s.j2 & s.k2));
        return {int(cube), int(second), int(third), int(cube >> 28)};
    }
};

template <class Hashes>
NOISE_PATH_BODY void simplexPointsBody(const float* xs, int count, float y, float z, float* out, const Hashes& hash)
{
    constexpr float F3 = 1.0f / 3.0f;
    constexpr float G3 = 1.0f / 6.0f;
    for (int k = 0; k < count; ++k) {
        const float x = xs[k];
        const float s = (x + y + z) * F3;
        const float vx = x + s;
        const float vy = y + s;
        const float vz = z + s;
        // floorOf in whole numbers: one less than the truncation when that
        // lies above, converted back exactly (all below 2^24). No value is
        // computed on one side of a choice only, so the points run together.
        const int ix = static_cast<int>(vx);
        const int iy = static_cast<int>(vy);
        const int iz = static_cast<int>(vz);
        const float fi = static_cast<float>(ix - int(static_cast<float>(ix) > vx));
        const float fj = static_cast<float>(iy - int(static_cast<float>(iy) > vy));
        const float fk = static_cast<float>(iz - int(static_cast<float>(iz) > vz));
        const float t = (fi + fj + fk) * G3;
        const float x0 = x - (fi - t);
        const float y0 = y - (fj - t);
        const float z0 = z - (fk - t);
        const int xy = x0 >= y0;
        const int yz = y0 >= z0;
        const int xz = x0 >= z0;
        // The six orders of x0, y0, z0, as the branches of simplexNoise3 pick them.
        const int i1 = xy & (yz | xz);
        const int j1 = (xy ^ 1) & yz;
        const int k1 = (xy & ((yz | xz) ^ 1)) | ((xy ^ 1) & (yz ^ 1));
        const int i2 = xy | (yz & xz);
        const int j2 = (xy ^ 1) | yz;
        const int k2 = (xy & (yz ^ 1)) | ((xy ^ 1) & ((yz & xz) ^ 1));
        const int i = static_cast<int>(fi);
        const int j = static_cast<int>(fj);
        const int kk = static_cast<int>(fk);
        const float x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
        const float x2 = x0 - i2 + 2.0f * G3, y2 = y0 - j2 + 2.0f * G3, z2 = z0 - k2 + 2.0f * G3;
        const float x3 = x0 - 1.0f + 3.0f * G3, y3 = y0 - 1.0f + 3.0f * G3, z3 = z0 - 1.0f + 3.0f * G3;
        const CornerHashes h = hash(i, j, kk, CornerSteps{i1, j1, k1, i2, j2, k2});
        const int h0 = h.h0;
        const int h1 = h.h1;
        const int h2 = h.h2;
        const int h3 = h.h3;
        // A corner out of reach adds +0 (its term's bits cleared), which
        // leaves any sum as it was.
        float sum = 0.0f;
        sum += simplexCorner<Hashes>(h0, x0, y0, z0);
        sum += simplexCorner<Hashes>(h1, x1, y1, z1);
        sum += simplexCorner<Hashes>(h2, x2, y2, z2);
        sum += simplexCorner<Hashes>(h3, x3, y3, z3);
        out[k] = 32.0f * sum;
    }
}

NOISE_PATH_BODY void simplexBlockBody(const float* xs, int count, float y, float z, float* out)
{
    simplexPointsBody(xs, count, y, z, out, PermutationHashes{});
}
NOISE_ON_EVERY_PATH(simplexBlock, (const float* xs, int count, float y, float z, float* out), (xs, count, y, z, out))

NOISE_PATH_BODY void simplexRowBlockBody(const float* xs, int count, float y, float z, float* out,
                                         const RowHashes& hashes)
{
    simplexPointsBody(xs, count, y, z, out, hashes);
}
NOISE_ON_EVERY_PATH(simplexRowBlock,
                    (const float* xs, int count, float y, float z, float* out, const RowHashes& hashes),
                    (xs, count, y, z, out, hashes))

bool withinSimplexRowLimit(float v)
{
    return v > -SimplexRowLimit && v < SimplexRowLimit;
}

// What a run's x values tell before its noise is computed: whether any lies
// beyond the limit or is not a number, else the smallest and the largest.
struct RowScan
{
    bool beyond = false;
    float low = 0.0f;
    float high = 0.0f;
};

// The y and z cells of a run at one z: the first cells and how many further
// its points reach (each step from x to a cell rounds monotonically, so they
// lie between those of the smallest and the largest x).
struct RowCells
{
    int j0 = 0;
    int k0 = 0;
    int span = 0;
};

inline RowCells rowCells(const RowScan& scan, float y, float z)
{
    constexpr float F3 = 1.0f / 3.0f;
    const float sLow = (scan.low + y + z) * F3;
    const float sHigh = (scan.high + y + z) * F3;
    RowCells cells;
    cells.j0 = static_cast<int>(floorOf(y + sLow));
    cells.k0 = static_cast<int>(floorOf(z + sLow));
    cells.span = std::max(static_cast<int>(floorOf(y + sHigh)) - cells.j0,
                          static_cast<int>(floorOf(z + sHigh)) - cells.k0);
    return cells;
}

#if SIMPLEX_WIDE

// simplexBlock written out for AVX-512, sixteen points a vector. GCC's
// generic tuning never gathers, so its clone of simplexBlock looks every hash
// up one lane at a time, and gathers from memory cost about as much here: the
// permutation is held in vector registers instead and looked up with
// permutes. The arithmetic is simplexBlock's, operation for operation in its
// order and rounding (nothing fused). A run's last, partial vector is masked:
// its unused lanes compute whatever and are never stored.
#define SIMPLEX_WIDE_FUNCTION __attribute__((SIMPLEX_WIDE_TARGET))
#define SIMPLEX_WIDE_INLINE __attribute__((SIMPLEX_WIDE_TARGET, always_inline)) inline

// The permutation as bytes in 64 words: word w holds entries w, w + 64,
// w + 128 and w + 192, so an index's bits 0 to 4 pick a word of a pair of
// registers, bit 5 the pair and bits 6 and 7 the byte.
constexpr std::array<std::uint32_t, 64> permutationBytes()
{
    std::array<std::uint32_t, 64> words{};
    for (int w = 0; w < 64; ++w) {
        for (int b = 0; b < 4; ++b)
            words[std::size_t(w)] |= std::uint32_t(Permutation[w + 64 * b]) << (8 * b);
    }
    return words;
}
alignas(64) constexpr std::array<std::uint32_t, 64> PermutationBytes = permutationBytes();

// What a hash's gradient takes, in four bits. selectGradient adds u and v,
// each negated or not; as u + v and v + u are the same float, the pairs are
// three: x and y (u = y, v = x counts as u = x, v = y, the signs swapped), x
// and z, and y and z. Bit 3: negate the pair's first, bit 2: its second;
// bit 1: the pair is y and z, bit 0: it is x and y.
constexpr std::uint32_t gradientCode(int hash)
{
    const int h = hash & 15;
    const bool uIsX = h < 8;
    const bool vIsY = h < 4;
    const bool vIsX = h == 12 || h == 14;
    bool negateU = (h & 1) != 0;
    bool negateV = (h & 2) != 0;
    if (vIsX) {
        const bool swapped = negateU;
        negateU = negateV;
        negateV = swapped;
    }
    const bool xy = vIsY || vIsX;
    const bool yz = !uIsX && !vIsX;
    return (negateU ? 8u : 0u) | (negateV ? 4u : 0u) | (yz ? 2u : 0u) | (xy ? 1u : 0u);
}

// Every entry's gradient code in 32 words: word w holds entries w, w + 32,
// ..., w + 224, an index's bits 5 to 7 picking the nibble.
constexpr std::array<std::uint32_t, 32> permutationNibbles()
{
    std::array<std::uint32_t, 32> words{};
    for (int w = 0; w < 32; ++w) {
        for (int n = 0; n < 8; ++n)
            words[std::size_t(w)] |= gradientCode(Permutation[w + 32 * n]) << (4 * n);
    }
    return words;
}
alignas(64) constexpr std::array<std::uint32_t, 32> PermutationNibbles = permutationNibbles();

// A table of 64 entries in four registers, looked up by an index's low six bits.
struct WideTable
{
    __m512i low0, low1, high0, high1;
};

struct WideTables
{
    WideTable bytes;
    __m512i nibbles0, nibbles1;
};

SIMPLEX_WIDE_INLINE WideTable loadTable(const std::uint32_t* words)
{
    return {_mm512_load_si512(words), _mm512_load_si512(words + 16), _mm512_load_si512(words + 32),
            _mm512_load_si512(words + 48)};
}

SIMPLEX_WIDE_INLINE __m512i tableWord(const WideTable& table, __m512i index)
{
    const __m512i low = _mm512_permutex2var_epi32(table.low0, index, table.low1);
    const __m512i high = _mm512_permutex2var_epi32(table.high0, index, table.high1);
    return _mm512_mask_blend_epi32(_mm512_test_epi32_mask(index, _mm512_set1_epi32(32)), low, high);
}

// Permutation[index & 255] in every lane's low byte (the bits above it not
// cleared): only an index's low byte counts, so sums of cells and entries
// need no reduction, as in simplexBlock's doubled table.
SIMPLEX_WIDE_INLINE __m512i permuted(const WideTables& tables, __m512i index)
{
    const __m512i shift = _mm512_and_si512(_mm512_srli_epi32(index, 3), _mm512_set1_epi32(24));
    return _mm512_srlv_epi32(tableWord(tables.bytes, index), shift);
}

// The gradient code of Permutation[index & 255] in every lane's top four
// bits (the bits below them not cleared).
SIMPLEX_WIDE_INLINE __m512i gradientCodes(const WideTables& tables, __m512i index)
{
    const __m512i shift = _mm512_andnot_si512(_mm512_srli_epi32(index, 3), _mm512_set1_epi32(28));
    const __m512i word = _mm512_permutex2var_epi32(tables.nibbles0, index, tables.nibbles1);
    return _mm512_sllv_epi32(word, shift);
}

// selectGradient from a gradient code: the pair chosen, each negated by
// flipping its sign bit (as negating a float does).
SIMPLEX_WIDE_INLINE __m512 gradientWide(__m512i code, __m512 x, __m512 y, __m512 z)
{
    const __m512i sign = _mm512_set1_epi32(std::int32_t(0x80000000u));
    const __m512 first = _mm512_mask_blend_ps(_mm512_test_epi32_mask(code, _mm512_set1_epi32(1 << 29)), x, y);
    const __m512 second = _mm512_mask_blend_ps(_mm512_test_epi32_mask(code, _mm512_set1_epi32(1 << 28)), z, y);
    // 0x78: a ^ (b & c).
    const __m512i firstBits = _mm512_ternarylogic_epi32(_mm512_castps_si512(first), code, sign, 0x78);
    const __m512i secondBits =
        _mm512_ternarylogic_epi32(_mm512_castps_si512(second), _mm512_slli_epi32(code, 1), sign, 0x78);
    return _mm512_add_ps(_mm512_castsi512_ps(firstBits), _mm512_castsi512_ps(secondBits));
}

// simplexCorner: the term, or +0 out of the corner's reach.
SIMPLEX_WIDE_INLINE __m512 cornerWide(__m512i hash, __m512 dx, __m512 dy, __m512 dz)
{
    const __m512 r = _mm512_sub_ps(_mm512_sub_ps(_mm512_sub_ps(_mm512_set1_ps(0.6f), _mm512_mul_ps(dx, dx)),
                                                 _mm512_mul_ps(dy, dy)),
                                   _mm512_mul_ps(dz, dz));
    const __mmask16 keep = _mm512_cmp_ps_mask(r, _mm512_setzero_ps(), _CMP_NLT_UQ);
    const __m512 squared = _mm512_mul_ps(r, r);
    return _mm512_maskz_mul_ps(keep, _mm512_mul_ps(squared, squared), gradientWide(hash, dx, dy, dz));
}

// The y and z lattice work of a run whose points' y and z cells lie in a
// span of seven: the middle hash (as simplexBlock's middle lookup gives it)
// of each pair of cells j0 + dj, k0 + dk, dj and dk 0 to 7, as bytes in one
// register: entry dj * 8 + dk in word (entry & 15), byte (entry >> 4).
struct RowLattice
{
    __m512i hashes;
    int base = 0;
};

// The middle hashes of entries first to first + 15 of a row lattice of Width
// entries a y cell, each cleared above its byte.
template <int Width>
SIMPLEX_WIDE_INLINE __m512i latticeHashes(const WideTables& tables, int j0, int k0, int first)
{
    constexpr int Shift = Width == 8 ? 3 : 2;
    const __m512i entry = _mm512_add_epi32(_mm512_set1_epi32(first),
                                           _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    const __m512i byK = permuted(
        tables, _mm512_add_epi32(_mm512_set1_epi32(k0), _mm512_and_si512(entry, _mm512_set1_epi32(Width - 1))));
    const __m512i j = _mm512_add_epi32(_mm512_set1_epi32(j0), _mm512_srli_epi32(entry, Shift));
    return _mm512_and_si512(permuted(tables, _mm512_add_epi32(j, byK)), _mm512_set1_epi32(255));
}

SIMPLEX_WIDE_INLINE RowLattice rowLattice(const WideTables& tables, int j0, int k0)
{
    __m512i hashes = _mm512_setzero_si512();
    for (int q = 0; q < 4; ++q)
        hashes = _mm512_or_si512(hashes, _mm512_slli_epi32(latticeHashes<8>(tables, j0, k0, 16 * q), 8 * q));
    return {hashes, j0 * 8 + k0};
}

// A row lattice's entries (in the low byte, the bits above not cleared).
SIMPLEX_WIDE_INLINE __m512i rowHash(const RowLattice& row, __m512i entry)
{
    const __m512i shift = _mm512_and_si512(_mm512_srli_epi32(entry, 1), _mm512_set1_epi32(24));
    return _mm512_srlv_epi32(_mm512_permutexvar_epi32(entry, row.hashes), shift);
}

// The same for cells within a span of three, dj and dk 0 to 3: entry
// dj * 4 + dk a word of its own.
SIMPLEX_WIDE_INLINE RowLattice smallRowLattice(const WideTables& tables, int j0, int k0)
{
    return {latticeHashes<4>(tables, j0, k0, 0), j0 * 4 + k0};
}

// Where a vector's middle hashes come from.
enum class Middles
{
    Permutation,
    Row,
    SmallRow,
};

struct Cells
{
    __m512i i, j, k;
};

struct Choice
{
    __mmask16 i1, j1, k1, i2, j2, k2;
};

// The four middle hashes (y and z lattice work) of a vector of points.
struct Middle
{
    __m512i m0, m1, m2, m3;
};

SIMPLEX_WIDE_INLINE Middle middleFromPermutation(const WideTables& tables, const Cells& c, const Choice& o)
{
    const __m512i one = _mm512_set1_epi32(1);
    const __m512i k0 = permuted(tables, c.k);
    const __m512i kUp = permuted(tables, _mm512_add_epi32(c.k, one));
    Middle m;
    m.m0 = permuted(tables, _mm512_add_epi32(c.j, k0));
    m.m1 = permuted(tables, _mm512_add_epi32(_mm512_mask_add_epi32(c.j, o.j1, c.j, one),
                                             _mm512_mask_blend_epi32(o.k1, k0, kUp)));
    m.m2 = permuted(tables, _mm512_add_epi32(_mm512_mask_add_epi32(c.j, o.j2, c.j, one),
                                             _mm512_mask_blend_epi32(o.k2, k0, kUp)));
    m.m3 = permuted(tables, _mm512_add_epi32(_mm512_add_epi32(c.j, one), kUp));
    return m;
}

// The row lattice entries of a vector's four corners, in a lattice of
// Width entries a y cell.
struct Entries
{
    __m512i e0, e1, e2, e3;
};

template <int Width>
SIMPLEX_WIDE_INLINE Entries latticeEntries(const RowLattice& row, const Cells& c, const Choice& o)
{
    constexpr int Shift = Width == 8 ? 3 : 2;
    const __m512i at =
        _mm512_sub_epi32(_mm512_add_epi32(_mm512_slli_epi32(c.j, Shift), c.k), _mm512_set1_epi32(row.base));
    const __m512i one = _mm512_set1_epi32(1);
    const __m512i width = _mm512_set1_epi32(Width);
    const __m512i up1 = _mm512_mask_add_epi32(at, o.j1, at, width);
    const __m512i up2 = _mm512_mask_add_epi32(at, o.j2, at, width);
    return {at, _mm512_mask_add_epi32(up1, o.k1, up1, one), _mm512_mask_add_epi32(up2, o.k2, up2, one),
            _mm512_add_epi32(at, _mm512_set1_epi32(Width + 1))};
}

SIMPLEX_WIDE_INLINE Middle middleFromRow(const RowLattice& row, const Cells& c, const Choice& o)
{
    const Entries e = latticeEntries<8>(row, c, o);
    return {rowHash(row, e.e0), rowHash(row, e.e1), rowHash(row, e.e2), rowHash(row, e.e3)};
}

SIMPLEX_WIDE_INLINE Middle middleFromSmallRow(const RowLattice& row, const Cells& c, const Choice& o)
{
    const Entries e = latticeEntries<4>(row, c, o);
    return {_mm512_permutexvar_epi32(e.e0, row.hashes), _mm512_permutexvar_epi32(e.e1, row.hashes),
            _mm512_permutexvar_epi32(e.e2, row.hashes), _mm512_permutexvar_epi32(e.e3, row.hashes)};
}

// One vector of points on its way through simplexBlock's steps.
struct WideVector
{
    __mmask16 lanes;
    __m512 x0, y0, z0;
    Cells c;
    Choice o;
    Middle m;
    __m512i h0, h1, h2, h3;
};

// Its cells, its offsets from the first corner and the corner choice.
SIMPLEX_WIDE_INLINE void startVector(WideVector& v, const float* xs, int left, __m512 yv, __m512 zv)
{
    constexpr float F3 = 1.0f / 3.0f;
    constexpr float G3 = 1.0f / 6.0f;
    constexpr int Floor = _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC;
    v.lanes = left >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << left) - 1u);
    const __m512 x = _mm512_maskz_loadu_ps(v.lanes, xs);
    const __m512 s = _mm512_mul_ps(_mm512_add_ps(_mm512_add_ps(x, yv), zv), _mm512_set1_ps(F3));
    // Converted rounding down: floorOf's whole numbers (+0 for a zero, as
    // floorOf gives, once converted back).
    v.c.i = _mm512_cvt_roundps_epi32(_mm512_add_ps(x, s), Floor);
    v.c.j = _mm512_cvt_roundps_epi32(_mm512_add_ps(yv, s), Floor);
    v.c.k = _mm512_cvt_roundps_epi32(_mm512_add_ps(zv, s), Floor);
    const __m512 fi = _mm512_cvtepi32_ps(v.c.i);
    const __m512 fj = _mm512_cvtepi32_ps(v.c.j);
    const __m512 fk = _mm512_cvtepi32_ps(v.c.k);
    const __m512 t = _mm512_mul_ps(_mm512_add_ps(_mm512_add_ps(fi, fj), fk), _mm512_set1_ps(G3));
    v.x0 = _mm512_sub_ps(x, _mm512_sub_ps(fi, t));
    v.y0 = _mm512_sub_ps(yv, _mm512_sub_ps(fj, t));
    v.z0 = _mm512_sub_ps(zv, _mm512_sub_ps(fk, t));
    // simplexBlock's corner choice, a lane a bit, in mask registers. For
    // numbers (every lane that is kept) x0 >= y0 >= z0 implies x0 >= z0,
    // which leaves: i1 where x0 is largest, k1 where z0 is, j1 otherwise;
    // k2 clear where z0 is smallest, i2 where x0 is, j2 otherwise.
    const __mmask16 xy = _mm512_cmp_ps_mask(v.x0, v.y0, _CMP_GE_OQ);
    const __mmask16 yx = _mm512_cmp_ps_mask(v.x0, v.y0, _CMP_LT_OQ);
    const __mmask16 xz = _mm512_cmp_ps_mask(v.x0, v.z0, _CMP_GE_OQ);
    const __mmask16 yz = _mm512_cmp_ps_mask(v.y0, v.z0, _CMP_GE_OQ);
    v.o.i1 = _mm512_mask_cmp_ps_mask(xy, v.x0, v.z0, _CMP_GE_OQ);
    v.o.j1 = _mm512_mask_cmp_ps_mask(yx, v.y0, v.z0, _CMP_GE_OQ);
    v.o.k1 = _mm512_mask_cmp_ps_mask(_mm512_cmp_ps_mask(v.y0, v.z0, _CMP_LT_OQ), v.x0, v.z0, _CMP_LT_OQ);
    v.o.i2 = _mm512_kor(xy, xz);
    v.o.j2 = _mm512_kor(yx, yz);
    v.o.k2 = _mm512_knot(_mm512_kand(yz, v.o.i2));
}

SIMPLEX_WIDE_INLINE void cornerHashes(WideVector& v, const WideTables& tables)
{
    const __m512i one = _mm512_set1_epi32(1);
    v.h0 = gradientCodes(tables, _mm512_add_epi32(v.c.i, v.m.m0));
    v.h1 = gradientCodes(tables, _mm512_add_epi32(_mm512_mask_add_epi32(v.c.i, v.o.i1, v.c.i, one), v.m.m1));
    v.h2 = gradientCodes(tables, _mm512_add_epi32(_mm512_mask_add_epi32(v.c.i, v.o.i2, v.c.i, one), v.m.m2));
    v.h3 = gradientCodes(tables, _mm512_add_epi32(_mm512_add_epi32(v.c.i, one), v.m.m3));
}

// The four corners' sum, scaled, into the vector's lanes of out.
SIMPLEX_WIDE_INLINE void finishVector(const WideVector& v, float* out)
{
    constexpr float G3 = 1.0f / 6.0f;
    const __m512 one = _mm512_set1_ps(1.0f);
    // Subtracting 0 leaves a coordinate's bits as they are.
    const __m512 x1 = _mm512_add_ps(_mm512_mask_sub_ps(v.x0, v.o.i1, v.x0, one), _mm512_set1_ps(G3));
    const __m512 y1 = _mm512_add_ps(_mm512_mask_sub_ps(v.y0, v.o.j1, v.y0, one), _mm512_set1_ps(G3));
    const __m512 z1 = _mm512_add_ps(_mm512_mask_sub_ps(v.z0, v.o.k1, v.z0, one), _mm512_set1_ps(G3));
    const __m512 x2 = _mm512_add_ps(_mm512_mask_sub_ps(v.x0, v.o.i2, v.x0, one), _mm512_set1_ps(2.0f * G3));
    const __m512 y2 = _mm512_add_ps(_mm512_mask_sub_ps(v.y0, v.o.j2, v.y0, one), _mm512_set1_ps(2.0f * G3));
    const __m512 z2 = _mm512_add_ps(_mm512_mask_sub_ps(v.z0, v.o.k2, v.z0, one), _mm512_set1_ps(2.0f * G3));
    const __m512 x3 = _mm512_add_ps(_mm512_sub_ps(v.x0, one), _mm512_set1_ps(3.0f * G3));
    const __m512 y3 = _mm512_add_ps(_mm512_sub_ps(v.y0, one), _mm512_set1_ps(3.0f * G3));
    const __m512 z3 = _mm512_add_ps(_mm512_sub_ps(v.z0, one), _mm512_set1_ps(3.0f * G3));
    __m512 sum = _mm512_setzero_ps();
    sum = _mm512_add_ps(sum, cornerWide(v.h0, v.x0, v.y0, v.z0));
    sum = _mm512_add_ps(sum, cornerWide(v.h1, x1, y1, z1));
    sum = _mm512_add_ps(sum, cornerWide(v.h2, x2, y2, z2));
    sum = _mm512_add_ps(sum, cornerWide(v.h3, x3, y3, z3));
    _mm512_mask_storeu_ps(out, v.lanes, _mm512_mul_ps(_mm512_set1_ps(32.0f), sum));
}

// A vector of points to compute: its x values, how many points remain from
// them, its z, its row lattice and where its results go.
struct WideTask
{
    const float* xs;
    int left;
    __m512 z;
    const RowLattice* row;
    float* out;
};

// Groups vectors at a time, each step over all of them before the next, so
// the processor has independent work while one waits for its results.
template <Middles From, int Groups>
SIMPLEX_WIDE_INLINE void simplexGroup(const WideTables& tables, const WideTask (&tasks)[Groups], __m512 yv)
{
    WideVector v[Groups];
    for (int g = 0; g < Groups; ++g)
        startVector(v[g], tasks[g].xs, tasks[g].left, yv, tasks[g].z);
    for (int g = 0; g < Groups; ++g) {
        if constexpr (From == Middles::Row)
            v[g].m = middleFromRow(*tasks[g].row, v[g].c, v[g].o);
        else if constexpr (From == Middles::SmallRow)
            v[g].m = middleFromSmallRow(*tasks[g].row, v[g].c, v[g].o);
        else
            v[g].m = middleFromPermutation(tables, v[g].c, v[g].o);
    }
    for (int g = 0; g < Groups; ++g)
        cornerHashes(v[g], tables);
    for (int g = 0; g < Groups; ++g)
        finishVector(v[g], tasks[g].out);
}

// A run at one z, two vectors at a time.
template <Middles From>
SIMPLEX_WIDE_FUNCTION void simplexVectors(const WideTables& tables, const RowLattice& row, const float* xs, int count,
                                          float y, float z, float* out)
{
    const __m512 yv = _mm512_set1_ps(y);
    const __m512 zv = _mm512_set1_ps(z);
    int start = 0;
    for (; count - start > 16; start += 32) {
        const WideTask tasks[2] = {{xs + start, count - start, zv, &row, out + start},
                                   {xs + start + 16, count - start - 16, zv, &row, out + start + 16}};
        simplexGroup<From, 2>(tables, tasks, yv);
    }
    if (start < count) {
        const WideTask tasks[1] = {{xs + start, count - start, zv, &row, out + start}};
        simplexGroup<From, 1>(tables, tasks, yv);
    }
}

// A run at two z values, each vector of points at both side by side.
template <Middles From>
SIMPLEX_WIDE_FUNCTION void simplexPairVectors(const WideTables& tables, const RowLattice (&rows)[2], const float* xs,
                                              int count, float y, float z1, float z2, float* first, float* second)
{
    const __m512 yv = _mm512_set1_ps(y);
    const __m512 z1v = _mm512_set1_ps(z1);
    const __m512 z2v = _mm512_set1_ps(z2);
    for (int start = 0; start < count; start += 16) {
        const WideTask tasks[2] = {{xs + start, count - start, z1v, &rows[0], first + start},
                                   {xs + start, count - start, z2v, &rows[1], second + start}};
        simplexGroup<From, 2>(tables, tasks, yv);
    }
}

SIMPLEX_WIDE_FUNCTION RowScan scanRow(const float* xs, int count)
{
    // Lanes past the run's end are taken from its first x.
    const __m512 limit = _mm512_set1_ps(SimplexRowLimit);
    const __m512 firstX = _mm512_set1_ps(xs[0]);
    __m512 low = firstX;
    __m512 high = firstX;
    __mmask16 within = 0xFFFF;
    for (int start = 0; start < count; start += 16) {
        const int left = count - start;
        const __mmask16 lanes = left >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << left) - 1u);
        const __m512 x = _mm512_mask_loadu_ps(firstX, lanes, xs + start);
        within = _mm512_mask_cmp_ps_mask(within, _mm512_abs_ps(x), limit, _CMP_LT_OQ);
        low = _mm512_min_ps(low, x);
        high = _mm512_max_ps(high, x);
    }
    return {within != 0xFFFF, _mm512_reduce_min_ps(low), _mm512_reduce_max_ps(high)};
}

// Rows over few cells have their y and z lattice work done once (the
// corners reach one cell past a point's).
SIMPLEX_WIDE_INLINE Middles middlesFor(const RowScan& scan, int span)
{
    return scan.beyond ? Middles::Permutation
                       : span <= 2 ? Middles::SmallRow : span <= 6 ? Middles::Row : Middles::Permutation;
}

SIMPLEX_WIDE_INLINE RowLattice latticeFor(Middles from, const WideTables& tables, const RowCells& cells)
{
    if (from == Middles::SmallRow)
        return smallRowLattice(tables, cells.j0, cells.k0);
    if (from == Middles::Row)
        return rowLattice(tables, cells.j0, cells.k0);
    return {_mm512_setzero_si512(), 0};
}

SIMPLEX_WIDE_INLINE WideTables wideTables()
{
    return {loadTable(PermutationBytes.data()), _mm512_load_si512(PermutationNibbles.data()),
            _mm512_load_si512(PermutationNibbles.data() + 16)};
}

// Points beyond the limit or not numbers, one by one.
void finishBeyond(const RowScan& scan, const float* xs, int count, float y, float z, float* out)
{
    if (!scan.beyond)
        return;
    for (int k = 0; k < count; ++k) {
        if (!withinSimplexRowLimit(xs[k]))
            out[k] = simplexNoise3(xs[k], y, z);
    }
}

// simplexNoise3Row for a y and z within the limit, on AVX-512.
SIMPLEX_WIDE_FUNCTION void simplexRowWide(const float* xs, int count, float y, float z, float* out)
{
    const RowScan scan = scanRow(xs, count);
    const WideTables tables = wideTables();
    const RowCells cells = scan.beyond ? RowCells{} : rowCells(scan, y, z);
    const Middles from = middlesFor(scan, cells.span);
    const RowLattice row = latticeFor(from, tables, cells);
    switch (from) {
    case Middles::SmallRow:
        simplexVectors<Middles::SmallRow>(tables, row, xs, count, y, z, out);
        break;
    case Middles::Row:
        simplexVectors<Middles::Row>(tables, row, xs, count, y, z, out);
        break;
    case Middles::Permutation:
        simplexVectors<Middles::Permutation>(tables, row, xs, count, y, z, out);
        break;
    }
    finishBeyond(scan, xs, count, y, z, out);
}

// The same at two z values, the run scanned once and both z values' lattice
// work kept alike.
SIMPLEX_WIDE_FUNCTION void simplexPairRowWide(const float* xs, int count, float y, float z1, float z2, float* first,
                                              float* second)
{
    const RowScan scan = scanRow(xs, count);
    const WideTables tables = wideTables();
    const RowCells cells1 = scan.beyond ? RowCells{} : rowCells(scan, y, z1);
    const RowCells cells2 = scan.beyond ? RowCells{} : rowCells(scan, y, z2);
    const Middles from = middlesFor(scan, std::max(cells1.span, cells2.span));
    const RowLattice rows[2] = {latticeFor(from, tables, cells1), latticeFor(from, tables, cells2)};
    switch (from) {
    case Middles::SmallRow:
        simplexPairVectors<Middles::SmallRow>(tables, rows, xs, count, y, z1, z2, first, second);
        break;
    case Middles::Row:
        simplexPairVectors<Middles::Row>(tables, rows, xs, count, y, z1, z2, first, second);
        break;
    case Middles::Permutation:
        simplexPairVectors<Middles::Permutation>(tables, rows, xs, count, y, z1, z2, first, second);
        break;
    }
    finishBeyond(scan, xs, count, y, z1, first);
    finishBeyond(scan, xs, count, y, z2, second);
}

#endif

#if SIMPLEX_WIDE

// simplexBlock written out for AVX2, eight points a vector, for processors
// without AVX-512. The permutation is too large for AVX2's register
// permutes, so its lookups are gathered from the doubled table (an index
// never passes 511, so none needs reducing); the arithmetic is
// simplexBlock's, operation for operation in its order and rounding
// (nothing fused). A run's last, partial vector is computed from a copy
// padded with its first x and only its points are stored.
#define SIMPLEX_AVX2_FUNCTION __attribute__((SIMPLEX_AVX2_TARGET))
#define SIMPLEX_AVX2_INLINE __attribute__((SIMPLEX_AVX2_TARGET, always_inline)) inline

SIMPLEX_AVX2_INLINE __m256i lookUp(__m256i index)
{
    return _mm256_i32gather_epi32(P32.data(), index, 4);
}

// selectGradient: u is x below 8, else y; v is y below 4, x at 12 and 14,
// else z; each negated by flipping its sign bit (as negating a float does).
SIMPLEX_AVX2_INLINE __m256 gradientAvx2(__m256i hash, __m256 x, __m256 y, __m256 z)
{
    const __m256i h = _mm256_and_si256(hash, _mm256_set1_epi32(15));
    const __m256 uIsX = _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(8), h));
    const __m256 vIsY = _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(4), h));
    const __m256 vIsX = _mm256_castsi256_ps(
        _mm256_or_si256(_mm256_cmpeq_epi32(h, _mm256_set1_epi32(12)), _mm256_cmpeq_epi32(h, _mm256_set1_epi32(14))));
    const __m256 u = _mm256_blendv_ps(y, x, uIsX);
    const __m256 v = _mm256_blendv_ps(_mm256_blendv_ps(z, x, vIsX), y, vIsY);
    const __m256 uSign = _mm256_castsi256_ps(_mm256_slli_epi32(_mm256_and_si256(h, _mm256_set1_epi32(1)), 31));
    const __m256 vSign = _mm256_castsi256_ps(_mm256_slli_epi32(_mm256_and_si256(h, _mm256_set1_epi32(2)), 30));
    return _mm256_add_ps(_mm256_xor_ps(u, uSign), _mm256_xor_ps(v, vSign));
}

// simplexCorner: the term, or +0 out of the corner's reach.
SIMPLEX_AVX2_INLINE __m256 cornerAvx2(__m256i hash, __m256 dx, __m256 dy, __m256 dz)
{
    const __m256 r =
        _mm256_sub_ps(_mm256_sub_ps(_mm256_sub_ps(_mm256_set1_ps(0.6f), _mm256_mul_ps(dx, dx)), _mm256_mul_ps(dy, dy)),
                      _mm256_mul_ps(dz, dz));
    const __m256 keep = _mm256_cmp_ps(r, _mm256_setzero_ps(), _CMP_NLT_UQ);
    const __m256 squared = _mm256_mul_ps(r, r);
    return _mm256_and_ps(keep, _mm256_mul_ps(_mm256_mul_ps(squared, squared), gradientAvx2(hash, dx, dy, dz)));
}

// A corner's offset: one less where the step is chosen (all ones), then the
// skew; subtracting 0 leaves a coordinate's bits as they are.
SIMPLEX_AVX2_INLINE __m256 offsetAvx2(__m256 v0, __m256i step, float skew)
{
    return _mm256_add_ps(_mm256_sub_ps(v0, _mm256_and_ps(_mm256_castsi256_ps(step), _mm256_set1_ps(1.0f))),
                         _mm256_set1_ps(skew));
}

// The middle hashes (the y and z lattice work) of a run whose points' y and
// z cells lie within a span of two of j0 and k0: entry dj * 4 + dk, dj and
// dk 0 to 3 (the corners reach one cell past a point's), the same values the
// gathered lookups give, held in two registers and looked up with permutes.
struct Avx2RowLattice
{
    __m256i low;
    __m256i high;
    int j0 = 0;
    int k0 = 0;
};

SIMPLEX_AVX2_INLINE Avx2RowLattice avx2RowLattice(int j0, int k0)
{
    alignas(32) std::int32_t entries[16];
    for (int dj = 0; dj < 4; ++dj)
        for (int dk = 0; dk < 4; ++dk)
            entries[dj * 4 + dk] = perm(j0 + dj + perm(k0 + dk));
    return {_mm256_load_si256(reinterpret_cast<const __m256i*>(entries)),
            _mm256_load_si256(reinterpret_cast<const __m256i*>(entries + 8)), j0, k0};
}

SIMPLEX_AVX2_INLINE __m256i rowMiddle(const Avx2RowLattice& row, __m256i entry)
{
    const __m256i upper = _mm256_cmpgt_epi32(entry, _mm256_set1_epi32(7));
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(row.low, entry), _mm256_permutevar8x32_epi32(row.high, entry),
                              upper);
}

// Eight points of one y and z, every coordinate within the limit; the middle
// hashes from the row's lattice where one is given, else gathered.
template <bool FromRow>
SIMPLEX_AVX2_INLINE __m256 simplexAvx2(__m256 x, __m256 y, __m256 z, const Avx2RowLattice& row)
{
    constexpr float F3 = 1.0f / 3.0f;
    constexpr float G3 = 1.0f / 6.0f;
    const __m256 s = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(x, y), z), _mm256_set1_ps(F3));
    // floorOf's whole numbers, converted back through integers (+0 for a
    // zero, as floorOf gives).
    const __m256i ci = _mm256_cvtps_epi32(_mm256_floor_ps(_mm256_add_ps(x, s)));
    const __m256i cj = _mm256_cvtps_epi32(_mm256_floor_ps(_mm256_add_ps(y, s)));
    const __m256i ck = _mm256_cvtps_epi32(_mm256_floor_ps(_mm256_add_ps(z, s)));
    const __m256 fi = _mm256_cvtepi32_ps(ci);
    const __m256 fj = _mm256_cvtepi32_ps(cj);
    const __m256 fk = _mm256_cvtepi32_ps(ck);
    const __m256 t = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(fi, fj), fk), _mm256_set1_ps(G3));
    const __m256 x0 = _mm256_sub_ps(x, _mm256_sub_ps(fi, t));
    const __m256 y0 = _mm256_sub_ps(y, _mm256_sub_ps(fj, t));
    const __m256 z0 = _mm256_sub_ps(z, _mm256_sub_ps(fk, t));
    // simplexBlock's corner choice, each a lane of all ones or zeros.
    const __m256i xy = _mm256_castps_si256(_mm256_cmp_ps(x0, y0, _CMP_GE_OQ));
    const __m256i yz = _mm256_castps_si256(_mm256_cmp_ps(y0, z0, _CMP_GE_OQ));
    const __m256i xz = _mm256_castps_si256(_mm256_cmp_ps(x0, z0, _CMP_GE_OQ));
    const __m256i yzOrXz = _mm256_or_si256(yz, xz);
    const __m256i yzAndXz = _mm256_and_si256(yz, xz);
    const __m256i i1 = _mm256_and_si256(xy, yzOrXz);
    const __m256i j1 = _mm256_andnot_si256(xy, yz);
    const __m256i k1 = _mm256_or_si256(_mm256_andnot_si256(yzOrXz, xy),
                                       _mm256_andnot_si256(_mm256_or_si256(xy, yz), _mm256_set1_epi32(-1)));
    const __m256i i2 = _mm256_or_si256(xy, yzAndXz);
    const __m256i j2 = _mm256_or_si256(_mm256_andnot_si256(xy, _mm256_set1_epi32(-1)), yz);
    const __m256i k2 = _mm256_or_si256(_mm256_andnot_si256(yz, xy),
                                       _mm256_andnot_si256(_mm256_or_si256(xy, yzAndXz), _mm256_set1_epi32(-1)));
    const __m256i byte = _mm256_set1_epi32(255);
    const __m256i i = _mm256_and_si256(ci, byte);
    const __m256i j = _mm256_and_si256(cj, byte);
    const __m256i k = _mm256_and_si256(ck, byte);
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 x1 = offsetAvx2(x0, i1, G3), y1 = offsetAvx2(y0, j1, G3), z1 = offsetAvx2(z0, k1, G3);
    const __m256 x2 = offsetAvx2(x0, i2, 2.0f * G3), y2 = offsetAvx2(y0, j2, 2.0f * G3),
                 z2 = offsetAvx2(z0, k2, 2.0f * G3);
    const __m256 x3 = _mm256_add_ps(_mm256_sub_ps(x0, one), _mm256_set1_ps(3.0f * G3));
    const __m256 y3 = _mm256_add_ps(_mm256_sub_ps(y0, one), _mm256_set1_ps(3.0f * G3));
    const __m256 z3 = _mm256_add_ps(_mm256_sub_ps(z0, one), _mm256_set1_ps(3.0f * G3));
    // A chosen step is all ones, -1: subtracting it adds one.
    const __m256i iOne = _mm256_add_epi32(i, _mm256_set1_epi32(1));
    __m256i m0, m1, m2, m3;
    if constexpr (FromRow) {
        const __m256i at = _mm256_add_epi32(_mm256_slli_epi32(_mm256_sub_epi32(cj, _mm256_set1_epi32(row.j0)), 2),
                                            _mm256_sub_epi32(ck, _mm256_set1_epi32(row.k0)));
        const __m256i four = _mm256_set1_epi32(4);
        const __m256i oneStep = _mm256_set1_epi32(1);
        m0 = rowMiddle(row, at);
        m1 = rowMiddle(
            row, _mm256_add_epi32(_mm256_add_epi32(at, _mm256_and_si256(j1, four)), _mm256_and_si256(k1, oneStep)));
        m2 = rowMiddle(
            row, _mm256_add_epi32(_mm256_add_epi32(at, _mm256_and_si256(j2, four)), _mm256_and_si256(k2, oneStep)));
        m3 = rowMiddle(row, _mm256_add_epi32(at, _mm256_set1_epi32(5)));
    } else {
        const __m256i kUp = lookUp(_mm256_add_epi32(k, _mm256_set1_epi32(1)));
        const __m256i kAt = lookUp(k);
        const __m256i jOne = _mm256_add_epi32(j, _mm256_set1_epi32(1));
        m0 = lookUp(_mm256_add_epi32(j, kAt));
        m1 = lookUp(_mm256_add_epi32(_mm256_sub_epi32(j, j1), _mm256_blendv_epi8(kAt, kUp, k1)));
        m2 = lookUp(_mm256_add_epi32(_mm256_sub_epi32(j, j2), _mm256_blendv_epi8(kAt, kUp, k2)));
        m3 = lookUp(_mm256_add_epi32(jOne, kUp));
    }
    const __m256i h0 = lookUp(_mm256_add_epi32(i, m0));
    const __m256i h1 = lookUp(_mm256_add_epi32(_mm256_sub_epi32(i, i1), m1));
    const __m256i h2 = lookUp(_mm256_add_epi32(_mm256_sub_epi32(i, i2), m2));
    const __m256i h3 = lookUp(_mm256_add_epi32(iOne, m3));
    __m256 sum = _mm256_setzero_ps();
    sum = _mm256_add_ps(sum, cornerAvx2(h0, x0, y0, z0));
    sum = _mm256_add_ps(sum, cornerAvx2(h1, x1, y1, z1));
    sum = _mm256_add_ps(sum, cornerAvx2(h2, x2, y2, z2));
    sum = _mm256_add_ps(sum, cornerAvx2(h3, x3, y3, z3));
    return _mm256_mul_ps(_mm256_set1_ps(32.0f), sum);
}

// A run's y and z cells on AVX2 (as rowCells finds them): the smallest and
// the largest x of a run all within the limit, else beyond.
SIMPLEX_AVX2_INLINE RowScan scanRowAvx2(const float* xs, int count)
{
    const __m256 limit = _mm256_set1_ps(SimplexRowLimit);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    __m256 low = _mm256_set1_ps(xs[0]);
    __m256 high = low;
    int within = 0xff;
    int start = 0;
    for (; start + 8 <= count; start += 8) {
        const __m256 x = _mm256_loadu_ps(xs + start);
        within &= _mm256_movemask_ps(_mm256_cmp_ps(_mm256_and_ps(x, magnitude), limit, _CMP_LT_OQ));
        low = _mm256_min_ps(low, x);
        high = _mm256_max_ps(high, x);
    }
    alignas(32) float lows[8];
    alignas(32) float highs[8];
    _mm256_store_ps(lows, low);
    _mm256_store_ps(highs, high);
    RowScan scan{within != 0xff, lows[0], highs[0]};
    for (int k = 1; k < 8; ++k) {
        scan.low = std::min(scan.low, lows[k]);
        scan.high = std::max(scan.high, highs[k]);
    }
    for (; start < count; ++start) {
        scan.beyond = scan.beyond || !withinSimplexRowLimit(xs[start]);
        scan.low = std::min(scan.low, xs[start]);
        scan.high = std::max(scan.high, xs[start]);
    }
    return scan;
}

// The run's points a vector at a time, a last partial vector from a copy
// padded with its first x, only the run's points stored.
template <bool FromRow>
SIMPLEX_AVX2_INLINE void simplexVectorsAvx2(const Avx2RowLattice& row, const float* xs, int count, float y, float z,
                                            float* out)
{
    const __m256 yv = _mm256_set1_ps(y);
    const __m256 zv = _mm256_set1_ps(z);
    int start = 0;
    for (; start + 8 <= count; start += 8)
        _mm256_storeu_ps(out + start, simplexAvx2<FromRow>(_mm256_loadu_ps(xs + start), yv, zv, row));
    if (start < count) {
        alignas(32) float padded[8];
        alignas(32) float tail[8];
        for (int k = 0; k < 8; ++k)
            padded[k] = start + k < count ? xs[start + k] : xs[start];
        _mm256_store_ps(tail, simplexAvx2<FromRow>(_mm256_load_ps(padded), yv, zv, row));
        for (int k = 0; start + k < count; ++k)
            out[start + k] = tail[k];
    }
}

// simplexNoise3Row for a y and z within the limit, on AVX2: a run over few
// cells takes its middle hashes from a row lattice, the points beyond the
// limit or not numbers are computed one by one afterwards.
SIMPLEX_AVX2_FUNCTION void simplexRowAvx2(const float* xs, int count, float y, float z, float* out)
{
    const RowScan scan = scanRowAvx2(xs, count);
    const RowCells cells = scan.beyond ? RowCells{} : rowCells(scan, y, z);
    if (!scan.beyond && cells.span <= 2) {
        simplexVectorsAvx2<true>(avx2RowLattice(cells.j0, cells.k0), xs, count, y, z, out);
        return;
    }
    simplexVectorsAvx2<false>(Avx2RowLattice{}, xs, count, y, z, out);
    finishBeyond(scan, xs, count, y, z, out);
}

#endif

// simplexNoise3Row on the shared loops built for the path given, each point
// beyond the limit one by one.
// A run's smallest and largest x, and whether any lies beyond the limit or
// is not a number (then the smallest and largest tell nothing), four at a
// time where the processor's baseline vectors allow.
RowScan scanRowPortable(const float* xs, int count)
{
    RowScan scan{false, xs[0], xs[0]};
    int start = 0;
#if SIMPLEX_WIDE && defined(__SSE2__)
    const __m128 limit = _mm_set1_ps(SimplexRowLimit);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 low = _mm_set1_ps(xs[0]);
    __m128 high = low;
    int within = 0xf;
    for (; start + 4 <= count; start += 4) {
        const __m128 x = _mm_loadu_ps(xs + start);
        within &= _mm_movemask_ps(_mm_cmplt_ps(_mm_and_ps(x, magnitude), limit));
        low = _mm_min_ps(low, x);
        high = _mm_max_ps(high, x);
    }
    alignas(16) float lows[4];
    alignas(16) float highs[4];
    _mm_store_ps(lows, low);
    _mm_store_ps(highs, high);
    scan.beyond = within != 0xf;
    for (int k = 0; k < 4; ++k) {
        scan.low = std::min(scan.low, lows[k]);
        scan.high = std::max(scan.high, highs[k]);
    }
#endif
    for (; start < count; ++start) {
        scan.beyond = scan.beyond || !withinSimplexRowLimit(xs[start]);
        scan.low = std::min(scan.low, xs[start]);
        scan.high = std::max(scan.high, xs[start]);
    }
    return scan;
}

// The most entries a run's hash table holds (rowHashTable).
constexpr int MaxRowHashes = 4096;

// A run of points within the limit over few cells has its corner hashes
// looked up once per cell, not through three lookups per corner and point:
// the table of RowHashes for cells i0 on (the corners reach one cell past a
// point's), one lookup a point, or false where the run spans too many cells
// to gain by it.
bool rowHashTable(const RowScan& scan, int count, float y, float z, std::uint32_t* table, RowHashes& hashes)
{
    constexpr float F3 = 1.0f / 3.0f;
    const RowCells cells = rowCells(scan, y, z);
    // x + s rounds monotonically in x, as the y and z cells do.
    const int i0 = static_cast<int>(floorOf(scan.low + (scan.low + y + z) * F3));
    const int iLast = static_cast<int>(floorOf(scan.high + (scan.high + y + z) * F3));
    const int iCells = iLast - i0 + 2;
    const int entries = iCells * 16;
    if (cells.span > 2 || entries > MaxRowHashes || entries > count * 4 + 64)
        return false;
    int middles[16];
    for (int dj = 0; dj < 4; ++dj)
        for (int dk = 0; dk < 4; ++dk)
            middles[dj * 4 + dk] = perm(cells.j0 + dj + perm(cells.k0 + dk));
    // The cubes' halves at one i, four j, k neighbours' codes each: nibble
    // 2 dj + dk of half[at] for the corner at + dj * 4 + dk. A point's cell
    // lies within the span of two, its corners one further on each axis.
    std::uint32_t halves[MaxRowHashes];
    for (int di = 0; di < iCells; ++di) {
        std::uint32_t low[16];
        for (int m = 0; m < 16; ++m)
            low[m] = GradientCodes[std::size_t(perm(i0 + di + middles[m]) & 15)];
        for (int dj = 0; dj <= 2; ++dj)
            for (int dk = 0; dk <= 2; ++dk) {
                const int at = dj * 4 + dk;
                halves[di * 16 + at] = low[at] | low[at + 1] << 4 | low[at + 4] << 8 | low[at + 5] << 12;
            }
    }
    for (int di = 0; di + 1 < iCells; ++di)
        for (int dj = 0; dj <= 2; ++dj)
            for (int dk = 0; dk <= 2; ++dk) {
                const int at = di * 16 + dj * 4 + dk;
                table[at] = halves[at] | halves[at + 16] << 16;
            }
    hashes = RowHashes{table, i0, cells.j0, cells.k0};
    return true;
}

void portableRow(NoiseVectors vectors, const float* xs, int count, float y, float z, float* out)
{
    if (count <= 0)
        return;
    const bool yzFast = withinSimplexRowLimit(y) && withinSimplexRowLimit(z);
    // The usual row lies within the limit throughout: one pass over it all.
    const RowScan scan = scanRowPortable(xs, count);
    const bool rowFast = yzFast && !scan.beyond;
    if (rowFast) {
        std::uint32_t table[MaxRowHashes];
        RowHashes hashes{};
        if (rowHashTable(scan, count, y, z, table, hashes))
            simplexRowBlock(vectors, xs, count, y, z, out, hashes);
        else
            simplexBlock(vectors, xs, count, y, z, out);
        return;
    }
    for (int start = 0; start < count; start += Lanes) {
        const int n = count - start < Lanes ? count - start : Lanes;
        bool fast = yzFast;
        for (int k = 0; k < n && fast; ++k)
            fast = withinSimplexRowLimit(xs[start + k]);
        if (fast) {
            simplexBlock(vectors, xs + start, n, y, z, out + start);
        } else {
            for (int k = 0; k < n; ++k)
                out[start + k] = simplexNoise3(xs[start + k], y, z);
        }
    }
}

} // namespace

void simplexNoise3Row(const float* xs, int count, float y, float z, float* out)
{
    simplexNoise3RowOn(noiseVectorsChosen(), xs, count, y, z, out);
}

void simplexNoise3RowOn(NoiseVectors vectors, const float* xs, int count, float y, float z, float* out)
{
#if SIMPLEX_WIDE
    // Never wider than the processor offers.
    vectors = usableVectors(vectors);
    if (count > 0 && withinSimplexRowLimit(y) && withinSimplexRowLimit(z)) {
        if (vectors == NoiseVectors::Avx512) {
            simplexRowWide(xs, count, y, z, out);
            return;
        }
        if (vectors == NoiseVectors::Avx2) {
            simplexRowAvx2(xs, count, y, z, out);
            return;
        }
    }
#endif
    portableRow(vectors, xs, count, y, z, out);
}

void simplexNoise3RowPortable(const float* xs, int count, float y, float z, float* out)
{
    portableRow(NoiseVectors::Baseline, xs, count, y, z, out);
}

void simplexNoise3PairRow(const float* xs, int count, float y, float z1, float z2, float* first, float* second)
{
    simplexNoise3PairRowOn(noiseVectorsChosen(), xs, count, y, z1, z2, first, second);
}

void simplexNoise3PairRowOn(NoiseVectors vectors, const float* xs, int count, float y, float z1, float z2, float* first,
                            float* second)
{
#if SIMPLEX_WIDE
    if (count > 0 && withinSimplexRowLimit(y) && withinSimplexRowLimit(z1) && withinSimplexRowLimit(z2)
        && vectors == NoiseVectors::Avx512 && noiseVectorsOfProcessor() == NoiseVectors::Avx512) {
        simplexPairRowWide(xs, count, y, z1, z2, first, second);
        return;
    }
#endif
    simplexNoise3RowOn(vectors, xs, count, y, z1, first);
    simplexNoise3RowOn(vectors, xs, count, y, z2, second);
}
