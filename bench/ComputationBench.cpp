// Each operation of the computation beside its floor: the same floating-point work on
// plain doubles, without texts and without checks. bench/run.sh pairs every benchmark
// with the one named like it plus "Floor" and prints the ratio.
#include "MeasurementCalculator.h"
#include "MeasurementTexts.h"
#include "NumberText.h"
#include "OscillationSampler.h"
#include "SampleWork.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace {

const NumberFormat comma{","};

void BM_Sample(benchmark::State& state) {
    ParameterNumbers numbers;
    double t = grid::firstT;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sampleWork::sample(t, numbers));
        t = sampleWork::nextT(t);
    }
    state.SetLabel("one sample: sampleAt and the three toPlotPoint");
}
BENCHMARK(BM_Sample);

void BM_SampleFloor(benchmark::State& state) {
    double q0 = 1.5, b = 0.9, w = 5.0, f0 = 10.0;
    double t = grid::firstT;
    const auto keep = [](double& value) { benchmark::DoNotOptimize(value); };
    for (auto _ : state) {
        benchmark::DoNotOptimize(sampleWork::floor(t, q0, b, w, f0, keep));
        t = sampleWork::nextT(t);
    }
}
BENCHMARK(BM_SampleFloor);

void BM_ParseNumber(benchmark::State& state) {
    const std::string text = "1,5";
    for (auto _ : state)
        benchmark::DoNotOptimize(parseNumber(text, comma));
    state.SetLabel("parseNumber(\"1,5\")");
}
BENCHMARK(BM_ParseNumber);

// The floor reads the text already in the form the library reads, with nothing around it.
void BM_ParseNumberFloor(benchmark::State& state) {
    const std::string text = "1.5";
    for (auto _ : state) {
        double value = 0.0;
        benchmark::DoNotOptimize(text.data());
        fast_float::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_ParseNumberFloor);

// ln 0.4, the decrement of the initial texts: a value that needs all 15 digits.
const double decrement = -0.916290731874155;

void BM_FormatNumber(benchmark::State& state) {
    double value = decrement;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(formatNumber(value, comma));
    }
    state.SetLabel("formatNumber(-0.916290731874155)");
}
BENCHMARK(BM_FormatNumber);

// The floor writes the digits into a buffer on the stack: no separator, no string.
void BM_FormatNumberFloor(benchmark::State& state) {
    double value = decrement;
    for (auto _ : state) {
        char buffer[32];
        benchmark::DoNotOptimize(value);
        const auto result = fmt::format_to_n(buffer, sizeof buffer, "{:.15g}", value);
        benchmark::DoNotOptimize(result.out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FormatNumberFloor);

void BM_CalculateMeasurements(benchmark::State& state) {
    // The initial texts of the window.
    MeasurementTexts fields({"2", "3", "4", "10", "4", "0", "0", "0", "0"});
    for (auto _ : state) {
        calculateMeasurements(fields, comma);
        benchmark::ClobberMemory();
    }
    state.SetLabel("one calculateMeasurements");
}
BENCHMARK(BM_CalculateMeasurements);

void BM_CalculateMeasurementsFloor(benchmark::State& state) {
    double x = 2.0, k = 3.0, a = 4.0, at = 10.0, inductance = 4.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(k);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(at);
        benchmark::DoNotOptimize(inductance);
        const double period = x * k;
        const double lambda = std::log(a / at);
        const double beta = lambda / period;
        const double c = std::pow(
            inductance * (std::pow(twoPi / period, 2.0) + std::pow(lambda / period, 2.0)), -1.0);
        benchmark::DoNotOptimize(period);
        benchmark::DoNotOptimize(lambda);
        benchmark::DoNotOptimize(beta);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CalculateMeasurementsFloor);

} // namespace

BENCHMARK_MAIN();
