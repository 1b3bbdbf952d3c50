#include "playback/noise_functions.h"

#include "playback/row_clones.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>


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

// The loops over the points are built for each vector width (gathered
// lookups where the processor has them), every value with the same bits.
#define NOISE_ROWS_CLONES ROW_CLONES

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

NOISE_ROWS_CLONES void hashCorners(const BlockLattice& l, int count, int Z, std::size_t stride,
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

// Improved noise at a z of the hashes' cell for `points` points (whole
// blocks of Lanes), their corner planes `stride` bytes apart: the operations
// of improvedNoise3 in its order, so every value keeps its bits. A block's
// hashes are widened first, so that the arithmetic runs on 32-bit lanes
// only, a block one pass of whole vectors.
NOISE_ROWS_CLONES void blendCorners(const std::uint8_t* __restrict h, std::size_t stride, const float* __restrict xf,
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


} // namespace

std::size_t improvedNoiseRowHashBytes(int count)
{
    return paddedPoints(count) * CornerCount;
}

void improvedNoise3RowHashes(const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y, int zCell,
                             std::uint8_t* hashes)
{
    const int Y = y.finite ? y.cell : 0;
    const int Z = zCell & 255;
    const std::size_t stride = paddedPoints(count);
    for (int start = 0; start < count; start += Lanes) {
        const int n = count - start < Lanes ? count - start : Lanes;
        BlockLattice lattice;
        latticeOf(xs + start, n, Y, lattice);
        hashCorners(lattice, n, Z, stride, hashes + start);
    }
}

namespace {

// improvedNoise3RowAt for `count` points of hash planes `stride` apart.
void rowAt(const std::uint8_t* hashes, std::size_t stride, const float* fractions, const float* fades, int count,
           const ImprovedNoiseZ& y, const ImprovedNoiseZ& z, float* out)
{
    if (!y.finite || !z.finite) {
        for (int k = 0; k < count; ++k)
            out[k] = 0.0f;
        return;
    }
    const std::size_t whole = std::size_t(count) / Lanes * Lanes;
    const auto blend = [&](const std::uint8_t* h, const float* xf, const float* uf, std::size_t points, float* to) {
        blendCorners(h, stride, xf, uf, y.fraction, y.faded, z, points, to);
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
        rowAt(hashes, paddedPoints(count), fractions, fades, count, y, z, out);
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
NOISE_ROWS_CLONES void blockTerms(const std::uint8_t* __restrict hashes, const float* __restrict xf, float y0,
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

} // namespace

std::size_t improvedNoiseRowTermCount(int count)
{
    return paddedPoints(count) / Lanes * BlockTerms;
}

void improvedNoise3RowTerms(const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y, int zCell, float* terms)
{
    const int Y = y.finite ? y.cell : 0;
    const int Z = zCell & 255;
    for (int start = 0; start < count; start += Lanes) {
        const int n = count - start < Lanes ? count - start : Lanes;
        BlockLattice lattice;
        latticeOf(xs + start, n, Y, lattice);
        std::uint8_t hashes[CornerCount * Lanes];
        hashCorners(lattice, n, Z, Lanes, hashes);
        float xf[Lanes] = {};
        for (int k = 0; k < n; ++k)
            xf[k] = xs[start + k].fraction;
        blockTerms(hashes, xf, y.fraction, terms + std::size_t(start / Lanes) * BlockTerms);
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
// multiplies.
template<bool Reciprocal>
NOISE_ROWS_CLONES void loopOctaveFromTerms(const LoopTermsRow& r, const LoopBlend& loop, float* __restrict sums)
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
        loopOctaveFromTerms<true>(row, loop, sums);
    else
        loopOctaveFromTerms<false>(row, loop, sums);
}

void improvedNoise3PairRow(const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y, const ImprovedNoiseZ& z1,
                           const ImprovedNoiseZ& z2, float* first, float* second)
{
    std::uint8_t hashes[CornerCount * Lanes];
    for (int start = 0; start < count; start += Lanes) {
        const int n = count - start < Lanes ? count - start : Lanes;
        float xf[Lanes], uf[Lanes];
        for (int k = 0; k < n; ++k) {
            xf[k] = xs[start + k].fraction;
            uf[k] = xs[start + k].faded;
        }
        improvedNoise3RowHashes(xs + start, n, y, z1.cell, hashes);
        improvedNoise3RowAt(hashes, xf, uf, n, y, z1, first + start);
        improvedNoise3RowHashes(xs + start, n, y, z2.cell, hashes);
        improvedNoise3RowAt(hashes, xf, uf, n, y, z2, second + start);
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

// One simplex corner's share, or +0 out of its reach.
inline float simplexCorner(int hash, float dx, float dy, float dz)
{
    float r = 0.6f - dx * dx - dy * dy - dz * dz;
    const std::uint32_t keep = r < 0.0f ? 0u : ~0u;
    r *= r;
    const float term = r * r * selectGradient(hash, dx, dy, dz);
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(term) & keep);
}

// Simplex noise of a block of points of one y and z, every coordinate finite
// and within the limit: the operations of simplexNoise3 in its order, the
// corner choice and the skipped corners written as selections, so the points
// run side by side and every value keeps its bits.
NOISE_ROWS_CLONES void simplexBlock(const float* xs, int count, float y, float z, float* out)
{
    constexpr float F3 = 1.0f / 3.0f;
    constexpr float G3 = 1.0f / 6.0f;
    const std::int32_t* table = P32.data();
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
        const int i = static_cast<int>(fi) & 255;
        const int j = static_cast<int>(fj) & 255;
        const int kk = static_cast<int>(fk) & 255;
        const float x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
        const float x2 = x0 - i2 + 2.0f * G3, y2 = y0 - j2 + 2.0f * G3, z2 = z0 - k2 + 2.0f * G3;
        const float x3 = x0 - 1.0f + 3.0f * G3, y3 = y0 - 1.0f + 3.0f * G3, z3 = z0 - 1.0f + 3.0f * G3;
        const int h0 = table[(i + table[(j + table[kk & 255]) & 255]) & 255];
        const int h1 = table[(i + i1 + table[(j + j1 + table[(kk + k1) & 255]) & 255]) & 255];
        const int h2 = table[(i + i2 + table[(j + j2 + table[(kk + k2) & 255]) & 255]) & 255];
        const int h3 = table[(i + 1 + table[(j + 1 + table[(kk + 1) & 255]) & 255]) & 255];
        // A corner out of reach adds +0 (its term's bits cleared), which
        // leaves any sum as it was.
        float sum = 0.0f;
        sum += simplexCorner(h0, x0, y0, z0);
        sum += simplexCorner(h1, x1, y1, z1);
        sum += simplexCorner(h2, x2, y2, z2);
        sum += simplexCorner(h3, x3, y3, z3);
        out[k] = 32.0f * sum;
    }
}

bool withinSimplexRowLimit(float v)
{
    return v > -SimplexRowLimit && v < SimplexRowLimit;
}

} // namespace

void simplexNoise3Row(const float* xs, int count, float y, float z, float* out)
{
    const bool yzFast = withinSimplexRowLimit(y) && withinSimplexRowLimit(z);
    // The usual row lies within the limit throughout: one pass over it all.
    bool rowFast = yzFast;
    for (int k = 0; k < count; ++k)
        rowFast = rowFast & withinSimplexRowLimit(xs[k]);
    if (rowFast) {
        simplexBlock(xs, count, y, z, out);
        return;
    }
    for (int start = 0; start < count; start += Lanes) {
        const int n = count - start < Lanes ? count - start : Lanes;
        bool fast = yzFast;
        for (int k = 0; k < n && fast; ++k)
            fast = withinSimplexRowLimit(xs[start + k]);
        if (fast) {
            simplexBlock(xs + start, n, y, z, out + start);
        } else {
            for (int k = 0; k < n; ++k)
                out[start + k] = simplexNoise3(xs[start + k], y, z);
        }
    }
}
