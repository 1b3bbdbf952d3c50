#pragma once

// The attribute that builds a loop over the points of a row once for each
// vector width the processor may offer (AVX-512, AVX2, the baseline); the
// processor picks one when the program loads. Products and sums are never
// fused (AVX-512 and FMA would otherwise contract them): every one is
// rounded on its own as in the scalar code, so each width gives the same
// bits. Not under the thread sanitizer: the loader runs the choosing
// routine before the sanitizer's runtime is up, and its instrumented code
// then crashes.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define ROW_CLONES __attribute__((target_clones("avx512f", "avx2", "default"), optimize("fp-contract=off")))
#else
#define ROW_CLONES
#endif
