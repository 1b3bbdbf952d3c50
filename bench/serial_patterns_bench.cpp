// Reading and writing the data patterns of serial and Ethernet triggers as
// the trigger list does when a project with many of them opens: 10,000
// patterns of 64 bytes with four wildcards each, typed as text or as spaced
// hexadecimal, read into patterns and written back as text.

#include "text_utils/serial_data_patterns.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int PatternCount = 10000;

// 56 data bytes and four two-byte wildcards (one with a variable and a range).
std::vector<QString> patternTexts(int format)
{
    std::vector<QString> texts;
    texts.reserve(PatternCount);
    for (int n = 0; n < PatternCount; ++n) {
        SerialString pattern;
        for (int i = 0; i < 64; ++i)
            pattern.bytes.push_back(static_cast<std::uint8_t>(format == SerialString::Text ? 'A' + (n + i) % 26 : n + i));
        for (int w = 0; w < 4; ++w) {
            TriggerWildcard wildcard;
            wildcard.kind = static_cast<std::uint8_t>(w);
            wildcard.position = static_cast<std::uint16_t>(4 + w * 16);
            wildcard.length = 2;
            if (w == 1) {
                wildcard.variable = 3;
                wildcard.limit = 500;
            }
            pattern.bytes[wildcard.position] = 0;
            pattern.bytes[wildcard.position + 1] = 0;
            pattern.wildcards.push_back(wildcard);
        }
        texts.push_back(TextUtils::serialDataText(pattern, format, format == SerialString::Hexadecimal, true));
    }
    return texts;
}

void BM_ReadAndWriteTenThousandPatterns(benchmark::State& state)
{
    const int format = static_cast<int>(state.range(0));
    const std::vector<QString> texts = patternTexts(format);
    SerialString pattern;
    for (auto _ : state) {
        for (const QString& text : texts) {
            const QStringList errors = textToSerialString(text, format, pattern, true);
            QString written = TextUtils::serialDataText(pattern, format, format == SerialString::Hexadecimal, true);
            benchmark::DoNotOptimize(errors);
            benchmark::DoNotOptimize(written);
        }
    }
    state.SetItemsProcessed(state.iterations() * PatternCount);
}
BENCHMARK(BM_ReadAndWriteTenThousandPatterns)
    ->Arg(SerialString::Text)
    ->Arg(SerialString::Hexadecimal)
    ->Arg(SerialString::DecimalNotation)
    ->Arg(SerialString::Utf8Text)
    ->Unit(benchmark::kMillisecond);

void BM_ReadTenThousandPatterns(benchmark::State& state)
{
    const int format = static_cast<int>(state.range(0));
    const std::vector<QString> texts = patternTexts(format);
    SerialString pattern;
    for (auto _ : state) {
        for (const QString& text : texts)
            benchmark::DoNotOptimize(textToSerialString(text, format, pattern, true));
    }
    state.SetItemsProcessed(state.iterations() * PatternCount);
}
BENCHMARK(BM_ReadTenThousandPatterns)
    ->Arg(SerialString::Text)
    ->Arg(SerialString::Hexadecimal)
    ->Arg(SerialString::DecimalNotation)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
