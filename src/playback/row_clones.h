#pragma once

// The attribute that builds a loop over the points of a row once for each
// vector width the processor may offer (AVX-512, AVX2, the baseline); the
// processor picks one when the program loads. Products and sums are never
// fused (AVX-512 and FMA would otherwise contract them): every one is
// rounded on its own as in the scalar code, so each width gives the same
// bits. GCC and clang alike: a build by either runs the same vector loops
// (without them clang's build of the noise ran at a fifth of the speed).
// Clang has no per-function contraction switch, so a file that uses the
// attribute compiles without contraction throughout (without FMA in the
// baseline there is none to give up outside the clones). Not under the
// thread sanitizer: the loader runs the choosing routine before the
// sanitizer's runtime is up, and its instrumented code then crashes.

#if defined(__clang__) && defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PELLIN_ROW_CLONES_TSAN 1
#endif
#endif

#if defined(__x86_64__) && defined(__clang__) && !defined(PELLIN_ROW_CLONES_TSAN)
#pragma clang fp contract(off)
#define ROW_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#elif defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define ROW_CLONES __attribute__((target_clones("avx512f", "avx2", "default"), optimize("fp-contract=off")))
#else
#define ROW_CLONES
#endif
