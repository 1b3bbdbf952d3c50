// Rebuilding the 400 pixel hue-saturation disc (one octant computed, mirrored
// eight ways, the disabled grey in the same pass), and repainting the colour
// picker after one colour change. Target: one rebuild well inside a 16 ms frame.

#include "bench_main.h"
#include "pellin_widgets/colour/colour_palette_model.h"
#include "pellin_widgets/colour/colour_picker.h"
#include "pellin_widgets/colour/hs_picker.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_DiscRebuild(benchmark::State& state)
{
    HSPicker picker;
    QImage image(402, 402, QImage::Format_ARGB32);
    bool wide = false;
    for (auto _ : state) {
        // Alternating diameters make every paint rebuild the disc.
        wide = !wide;
        picker.resize(wide ? 402 : 400, wide ? 402 : 400);
        picker.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PickerRepaintAfterColourChange(benchmark::State& state)
{
    ColourPaletteModel palettes;
    ColourPicker picker(palettes);
    picker.resize(600, 300);
    QImage image(picker.size(), QImage::Format_ARGB32);
    picker.render(&image);
    std::uint8_t red = 0;
    for (auto _ : state) {
        picker.setColour(RGBData{++red, 80, 160, 255, 128, RGBData::MaskAll});
        picker.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_DiscRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerRepaintAfterColourChange)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    findBuiltInLightThemeIcons();
    return runBenchmarks<QApplication>(argc, argv);
}
