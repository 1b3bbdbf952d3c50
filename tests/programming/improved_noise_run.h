#pragma once

// A run of random x coordinates prepared for the improved-noise rows, as
// the noise tests ask for them: the coordinates, their prepared cells and
// their fades padded to the rows' whole vectors.

#include "playback/noise_functions.h"
#include "programming/presets/preset_utils.h"

#include <vector>

namespace ProgrammingTest {

struct ImprovedNoiseRun
{
    std::vector<float> coordinates;
    std::vector<ImprovedNoiseZ> xs;
    std::vector<float> fades;
};

inline ImprovedNoiseRun randomImprovedNoiseRun(PresetUtils::MinStd& engine, int count)
{
    ImprovedNoiseRun run;
    run.fades.assign(improvedNoisePaddedCount(count), 0.0f);
    for (int k = 0; k < count; ++k) {
        run.coordinates.push_back(float(PresetUtils::uniformReal(engine, -700.0, 70000.0)));
        run.xs.push_back(prepareImprovedNoiseAxis(run.coordinates.back()));
        run.fades[std::size_t(k)] = run.xs.back().faded;
    }
    return run;
}

} // namespace ProgrammingTest
