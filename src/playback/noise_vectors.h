#pragma once

// The vector instructions the noise rows run on: the widest the processor
// offers, found once when first asked, or a narrower one named in the
// environment variable KIVORRA_NOISE_VECTORS ("avx512", "avx2" or "sse2",
// the baseline every x86-64 processor has), so that a machine can be made
// to compute as a processor without the wider ones does. A name wider than
// the processor offers, or one not known, leaves the processor's choice.
// Every path gives the same values to the bit.

enum class NoiseVectors {
    Baseline,
    Avx2,
    Avx512,
};

// The widest the processor offers.
NoiseVectors noiseVectorsOfProcessor();
// The processor's, lowered by the setting's name where it names a narrower
// one; null or empty leaves it.
NoiseVectors noiseVectorsFor(NoiseVectors processor, const char* setting);
// The noise rows' choice: the processor's with the environment's setting,
// read once.
NoiseVectors noiseVectorsChosen();
// The name the setting gives the path ("avx512", "avx2", "sse2").
const char* noiseVectorsName(NoiseVectors vectors);
