/*
 * Groups map pixels in one pass, comparing each with the latest run alone.
 */
#include "programming/pixel_runs.h"

#include "programming/frame_array_writer.h"

std::vector<PixelRun> pixelRuns(const std::vector<MatrixPixel>& pixels)
{
    std::vector<PixelRun> runs;
    for (std::size_t j = 0; j < pixels.size(); ++j) {
        const MatrixPixel& pixel = pixels[j];
        if (!runs.empty()) {
            PixelRun& last = runs.back();
            // Widened to 64 bits so the sum cannot overflow; a repeated column starts a new run.
            if (last.y == pixel.y && last.count < MaxPixelRun && std::int64_t(last.x0) + last.count == pixel.x) {
                ++last.count;
                continue;
            }
        }
        runs.push_back(PixelRun{j, pixel.y, pixel.x, 1});
    }
    return runs;
}
