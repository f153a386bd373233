// Text work that labels do every time they refresh: number formats, composite texts, UTF-16
// lengths and the name-check regex.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/text/Format.h"
#include "engine/text/Regex.h"
#include "engine/text/Text.h"

namespace {

void BM_FormatN0(benchmark::State& state) {
    double value = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FormatNumber(value, "N0"));
        // A new value each pass keeps the loop from formatting one constant over and over.
        value += 1.0;
    }
}
BENCHMARK(BM_FormatN0);

// Starts from the same number as BM_FormatN0 but passes an int instead of a double.
void BM_FormatIntN0(benchmark::State& state) {
    int value = 1234567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FormatNumber(value++, "N0"));
    }
}
BENCHMARK(BM_FormatIntN0);

void BM_DefaultFloatText(benchmark::State& state) {
    // Stat-like values as master data holds them: a few digits, up to two decimals.
    std::vector<float> values;
    // Built before the timed loop, so making the values costs nothing there. The decimals are not
    // padded: i = 5 gives "35.5", i = 123 gives "861.23".
    for (int i = 0; i < 1000; ++i) {
        values.push_back(
            std::strtof((std::to_string(i * 7) + "." + std::to_string(i % 100)).c_str(), nullptr));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ToText(values[i++ % values.size()]));
    }
}
BENCHMARK(BM_DefaultFloatText);

void BM_CompositeHpLabel(benchmark::State& state) {
    int hp = 15000;
    for (auto _ : state) {
        // hp is not capped at the second number: it starts at 15000 and passes 20000 after 5,001
        // iterations.
        benchmark::DoNotOptimize(engine::Format("[64FFFF]{0:N0}[-]/{1:N0}", hp++, 20000));
    }
}
BENCHMARK(BM_CompositeHpLabel);

void BM_DateFormat(benchmark::State& state) {
    engine::DateTime value(2024, 3, 7, 13, 5, 9);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FormatDate(value, "yyyy-MM-dd hh:mm:ss"));
        // The text changes each pass; after 51 passes the seconds roll over to 13:06:00.
        value = value.AddSeconds(1);
    }
}
BENCHMARK(BM_DateFormat);

void BM_Utf16Length(benchmark::State& state) {
    // Mixes UTF-8 widths: a Hangul syllable is three bytes but one UTF-16 unit, the last character
    // four bytes and two units.
    const std::string text = "용사의 이름은 HeroKim입니다 \xF0\x9F\x98\x80";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Utf16Length(text));
    }
}
BENCHMARK(BM_Utf16Length);

void BM_NameCheckRegex(benchmark::State& state) {
    // Built once outside the loop, so only matching is timed. The name fits the class throughout,
    // so a match has to cover all eight characters.
    const engine::Regex pattern("^[가-힣a-zA-Z0-9]*$");
    const std::string name = "용사123Kim";
    for (auto _ : state) {
        benchmark::DoNotOptimize(pattern.IsMatch(name));
    }
}
BENCHMARK(BM_NameCheckRegex);

}  // namespace
