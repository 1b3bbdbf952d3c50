// Reading frames and text the way the engine does once per tick: every
// channel of a 17,000-column frame array (51,000 bytes per frame) at the
// tick's position, and the text intensity of every cell of a 170 x 100 text
// area. Both report the tick's share of the 60 ms period.

#include "model/programming/bitmap_font.h"
#include "model/programming/dynamic_text.h"
#include "model/programming/text_properties.h"
#include "playback/frame_array_registry.h"
#include "playback/mapped_file_ref.h"
#include "playback/text_generator.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t Columns = 17000;
constexpr std::uint32_t FrameBytes = Columns * 3;
constexpr std::uint32_t Frames = 300;

// Per cent of the 60 ms period one tick takes.
void reportShare(benchmark::State& state, std::chrono::steady_clock::time_point begin)
{
    // Covers the whole measured loop, since callers take `begin` after their setup; the division
    // by the iteration count below brings it down to one tick.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    // The floor of 1 keeps the division defined when no iteration ran. Example: 0.6 s over 1,000
    // iterations is 0.0006 s a tick, or 1 per cent of 0.060 s.
    state.counters["pct_of_period"] =
        elapsed.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) / 0.060 * 100;
}

void FrameArrayTick(benchmark::State& state)
{
    // Declared before the registry and the reader, so it is destroyed after them: the folder is
    // removed only once both are gone.
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    FrameArrayRegistry registry;
    {
        // The writing handle lives only in this block and is gone before the reader is opened.
        FrameArrayRegistry::Handle out;
        if (registry.prepareFrameArrayFile(1, folder, QUuid::createUuid(), FrameBytes, Frames, out) != 1) {
            state.SkipWithError("no frame array");
            return;
        }
        std::vector<std::uint8_t> row(FrameBytes);
        for (std::uint32_t f = 0; f < Frames; ++f) {
            // The sum wraps at 256, so neighbouring frames differ at every offset: byte 0 is 1 in
            // frame 1 and 43 in frame 299.
            for (std::uint32_t b = 0; b < FrameBytes; ++b)
                row[b] = static_cast<std::uint8_t>(f + b);
            writeFrameArrayBytes(out, f, 0, FrameBytes, row.data());
        }
    }
    const FrameArrayRegistry::Handle reader = registry.openFrameArrayFile(1, folder, -1);
    std::uint32_t position = 0;
    std::uint64_t sum = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (std::uint32_t offset = 0; offset < FrameBytes; ++offset)
            sum += getFrameArrayByte(reader, offset, position);
        // Wraps within 16 bits: the 50th step goes from 64,239 to 14, not 0. As the step is odd,
        // all 65,536 positions come up before one repeats.
        position = (position + 1311) & 0xFFFF;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * FrameBytes);
    reportShare(state, begin);
}
BENCHMARK(FrameArrayTick)->Unit(benchmark::kMicrosecond);

void TextSampleTick(benchmark::State& state)
{
    auto font = std::make_shared<BitmapFont>();
    font->lineHeight = 16;
    font->verticalOffset = 16;
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        BitmapFont::Glyph glyph;
        glyph.width = 10;
        glyph.advance = 11;
        glyph.pixelMask.resize(10 * 16);
        // Sets every third of the 160 bits, 54 in all, and adds one value for each set bit in the
        // same order, so mask and values stay in step.
        for (std::size_t bit = 0; bit < glyph.pixelMask.size(); bit += 3) {
            glyph.pixelMask.set(bit);
            glyph.pixelValues.push_back(static_cast<std::uint8_t>(bit));
        }
        font->glyphs[c] = glyph;
    }
    std::shared_ptr<const BitmapFont> shared = font;
    TextGenerator generator;
    // Returns the same font for every id; the captured pointer keeps it alive.
    generator.setFontLookup([shared](std::int32_t) { return shared; });
    DynamicText text;
    text.setText("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG");
    TextProperties properties;
    properties.fontId = 1;
    properties.setting1 = 0; // scrolling right to left
    // The loop below samples with the same leading 1 and 0, and its bounds must match this 170 x
    // 100 size.
    generator.registerBuffer(1, 0, text, properties, 170, 100);
    std::int32_t position = 0;
    std::int64_t sum = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (std::uint16_t y = 0; y < 100; ++y)
            for (std::uint16_t x = 0; x < 170; ++x)
                sum += generator.sample(1, 0, position, 0, x, y);
        // Odd step again: the 676th wraps to 36, so later rounds sample other scroll positions.
        position = (position + 97) & 0xFFFF;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 170 * 100);
    reportShare(state, begin);
}
BENCHMARK(TextSampleTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
