#pragma once

// Coherent three-dimensional noise for the noise effects: improved Perlin
// noise and simplex noise, both about -1 to 1, both repeating every 256 units
// along each axis. Table lookups and single-precision arithmetic only; they
// read nothing but a constant table, so any thread may call them.

#include "playback/noise_vectors.h"

#include <cstddef>
#include <cstdint>

// Improved Perlin noise (Perlin 2002); 0 at every integer lattice point.
float improvedNoise3(float x, float y, float z);
// Improved noise at many points of one z, as the noise effects ask for a
// whole frame: the z part is prepared once, and two z values share the work
// of x and y. The results equal improvedNoise3's exactly.
struct ImprovedNoiseZ
{
    int cell = 0;
    float fraction = 0.0f;
    float faded = 0.0f;
    bool finite = true;
};
ImprovedNoiseZ prepareImprovedNoiseZ(float z);
struct NoisePair
{
    float first = 0.0f;
    float second = 0.0f;
};
NoisePair improvedNoise3Pair(float x, float y, const ImprovedNoiseZ& z1, const ImprovedNoiseZ& z2);
// The functions of runs below compute on the vectors noiseVectorsChosen()
// names; their ...On forms on the vectors given, or the widest below them
// the processor offers. Every path gives the same bits.
// A coordinate prepared the same way (cell, fraction, fade) serves as x or y.
inline ImprovedNoiseZ prepareImprovedNoiseAxis(float v)
{
    return prepareImprovedNoiseZ(v);
}
// The pairs of a run of points of one y: point k at the prepared x xs[k];
// first[k] and second[k] equal improvedNoise3Pair's exactly. The lattice
// lookups of a few points go first and the arithmetic runs across the points
// together, so the compiler can vectorise it.
void improvedNoise3PairRow(const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y, const ImprovedNoiseZ& z1,
                           const ImprovedNoiseZ& z2, float* first, float* second);
void improvedNoise3PairRowOn(NoiseVectors vectors, const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y,
                             const ImprovedNoiseZ& z1, const ImprovedNoiseZ& z2, float* first, float* second);

// The same a run at a time: the corner hashes of the points for one z cell
// (they stay while z moves within its cell), corner by corner in whole
// vectors, into improvedNoiseRowHashBytes(count) bytes, then the noise at a
// z of that cell from them and the points' x fractions and fades, every x a
// finite number. Equal to improvedNoise3 exactly.
std::size_t improvedNoiseRowHashBytes(int count);
void improvedNoise3RowHashes(const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y, int zCell,
                             std::uint8_t* hashes);
void improvedNoise3RowAt(const std::uint8_t* hashes, const float* fractions, const float* fades, int count,
                         const ImprovedNoiseZ& y, const ImprovedNoiseZ& z, float* out);

// One octave of a noise that loops over time: the noise a at `now` and b at
// `before`, blended as ((rate - position) a + position b) / rate and added
// times amplitude into a sum, every step rounded as when done one by one.
struct LoopBlend
{
    float position = 0.0f;
    float rate = 1.0f;
    float amplitude = 1.0f;
};

// That octave for a run, from gradient terms, for renders that ask the same
// points at many z of a cell (frame after frame): runs padded to whole
// vectors of improvedNoisePaddedCount(count) points, and for each corner of
// each point the part of its gradient without z and the factor of its z
// offset (-1, 0 or 1), improvedNoiseRowTermCount(count) floats for a z cell.
// Every x finite.
std::size_t improvedNoisePaddedCount(int count);
std::size_t improvedNoiseRowTermCount(int count);
void improvedNoise3RowTerms(const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y, int zCell, float* terms);
void improvedNoise3RowTermsOn(NoiseVectors vectors, const ImprovedNoiseZ* xs, int count, const ImprovedNoiseZ& y,
                              int zCell, float* terms);
// The octave at the two z values from the terms of their cells into sums;
// fades and sums hold the padded count of values (the padding's sums mean
// nothing). Equal to improvedNoise3 and the blend step by step.
void improvedNoise3LoopRowAddTerms(const float* nowTerms, const float* beforeTerms, const float* fades, int count,
                                   const ImprovedNoiseZ& y, const ImprovedNoiseZ& now, const ImprovedNoiseZ& before,
                                   const LoopBlend& loop, float* sums);
void improvedNoise3LoopRowAddTermsOn(NoiseVectors vectors, const float* nowTerms, const float* beforeTerms,
                                     const float* fades, int count, const ImprovedNoiseZ& y, const ImprovedNoiseZ& now,
                                     const ImprovedNoiseZ& before, const LoopBlend& loop, float* sums);

// Three-dimensional simplex noise, scaled by 32; 0 at the origin.
float simplexNoise3(float x, float y, float z);
// Simplex noise at a run of points of one y and z: out[k] equals
// simplexNoise3(xs[k], y, z) exactly, the points computed side by side on
// the vectors noiseVectorsChosen() names.
void simplexNoise3Row(const float* xs, int count, float y, float z, float* out);
// The same on the vectors given, or the widest below them the processor
// offers; the tests hold every path to the same bits.
void simplexNoise3RowOn(NoiseVectors vectors, const float* xs, int count, float y, float z, float* out);
// The same on the baseline's vectors, as a processor without AVX-512 and
// AVX2 computes it.
void simplexNoise3RowPortable(const float* xs, int count, float y, float z, float* out);
// The same at two z values (a frame's and the one a loop before it), the
// work of the run's x values shared: first[k] and second[k] equal
// simplexNoise3(xs[k], y, z1) and simplexNoise3(xs[k], y, z2) exactly.
void simplexNoise3PairRow(const float* xs, int count, float y, float z1, float z2, float* first, float* second);
void simplexNoise3PairRowOn(NoiseVectors vectors, const float* xs, int count, float y, float z1, float z2, float* first,
                            float* second);
