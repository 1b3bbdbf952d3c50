/*
 * Probes the processor once for the widest supported instructions, lets the environment's name
 * lower that result, and keeps both answers in function-local statics, so later calls only read
 * them. A build that is not x86-64 with a GNU-style compiler reports the baseline without probing.
 */
#include "playback/noise_vectors.h"

#include <cstdlib>
#include <cstring>

NoiseVectors noiseVectorsOfProcessor()
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const NoiseVectors found = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f"))
            return NoiseVectors::Avx512;
        if (__builtin_cpu_supports("avx2"))
            return NoiseVectors::Avx2;
        return NoiseVectors::Baseline;
    }();
    return found;
#else
    return NoiseVectors::Baseline;
#endif
}

const char* noiseVectorsName(NoiseVectors vectors)
{
    switch (vectors) {
    case NoiseVectors::Avx512:
        return "avx512";
    case NoiseVectors::Avx2:
        return "avx2";
    case NoiseVectors::Baseline:
        break;
    }
    return "sse2";
}

NoiseVectors noiseVectorsFor(NoiseVectors processor, const char* setting)
{
    if (!setting || !*setting)
        return processor;
    for (const NoiseVectors named : {NoiseVectors::Baseline, NoiseVectors::Avx2, NoiseVectors::Avx512}) {
        // The enumerators rise with the width, so comparing them as integers caps the request:
        // "avx2" on an Avx512 processor gives Avx2, while "avx512" on an Avx2 one stays at Avx2.
        if (std::strcmp(setting, noiseVectorsName(named)) == 0)
            return static_cast<int>(named) < static_cast<int>(processor) ? named : processor;
    }
    return processor;
}

NoiseVectors noiseVectorsChosen()
{
    static const NoiseVectors chosen = noiseVectorsFor(noiseVectorsOfProcessor(), std::getenv("KIVORRA_NOISE_VECTORS"));
    return chosen;
}
