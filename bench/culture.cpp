// Number text on the hot path: the gold labels format F2 on every refresh.
#include "engine/text/Culture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Gold-like values from 0.001 to 1e15, the same every run.
const std::vector<double>& Values() {
    // Built on the first call and shared from then on. The benchmarks call Values() before their
    // timed loops, so making the numbers is not measured.
    static const std::vector<double> values = [] {
        std::vector<double> v;
        // A xorshift generator with a fixed start, which must not be zero, because the shifts and
        // xors would then give zero for ever.
        std::uint64_t state = 88172645463325252ull;
        for (int i = 0; i < 1024; ++i) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            // At least 1 and below 2, in steps of a millionth.
            const double mantissa = 1.0 + static_cast<double>(state % 1000000) / 1000000.0;
            double scale = 0.001;
            // Multiplies by ten 0 to 18 times, so the scale runs from 0.001 to 1e15 and starts
            // over every 19 values. At i = 20 it is 0.01.
            for (int e = 0; e < i % 19; ++e) scale *= 10;
            v.push_back(mantissa * scale);
        }
        return v;
    }();
    return values;
}

void FormatFixedF2(benchmark::State& state) {
    const engine::Culture& culture = engine::Culture::ByName("tr-TR");
    const auto& values = Values();
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index after 1024 values; it works as a cheap remainder only because
        // that count is a power of two.
        std::string text = culture.FormatFixed(values[i++ & 1023], 2);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FormatFixedF2);

// The yardstick for FormatFixedF2: the same values through the C library into a stack buffer, with
// no culture and no string. The longest text has 19 characters, well within the buffer.
void SnprintfF2(benchmark::State& state) {
    const auto& values = Values();
    size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.2f", values[i++ & 1023]);
        benchmark::DoNotOptimize(buf);
        // Makes the compiler treat the buffer's contents as read, so the writing cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SnprintfF2);

// Adds the making of a string to the yardstick, which is closer to what FormatFixed hands back.
void SnprintfF2IntoString(benchmark::State& state) {
    const auto& values = Values();
    size_t i = 0;
    for (auto _ : state) {
        char buf[64];
        const int n = std::snprintf(buf, sizeof buf, "%.2f", values[i++ & 1023]);
        std::string text(buf, static_cast<size_t>(n));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(SnprintfF2IntoString);

void FormatFloatGeneral(benchmark::State& state) {
    const engine::Culture& culture = engine::Culture::ByName("tr-TR");
    const auto& values = Values();
    size_t i = 0;
    for (auto _ : state) {
        std::string text = culture.FormatFloatGeneral(static_cast<float>(values[i++ & 1023]));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FormatFloatGeneral);

void ParseDouble(benchmark::State& state) {
    const engine::Culture& culture = engine::Culture::ByName("tr-TR");
    std::vector<std::string> texts;
    // The texts are written beforehand by the same culture that reads them, so they suit its
    // parser and only the parsing is timed.
    for (double v : Values()) texts.push_back(culture.FormatDoubleGeneral(v));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(culture.ParseDouble(texts[i++ & 1023]));
}
BENCHMARK(ParseDouble);

}  // namespace

BENCHMARK_MAIN();
