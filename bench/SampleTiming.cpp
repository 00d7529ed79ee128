// One sample and its floor timed without Google Benchmark, for the build as WebAssembly run
// under node, where that library is not. Prints "sample NS" and "floor NS": the median over
// interleaved rounds of the time per iteration, as bench/run.sh's other rows are taken.
#include "SampleWork.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 15;
constexpr int iterations = 200000;

// An empty statement that the compiler must assume reads and changes the value.
void keep(double& value) {
    asm volatile("" : "+r"(value));
}

// The points must be computed: their memory may be read by the statement.
void use(const std::array<PlotPoint, 3>& points) {
    asm volatile("" : : "r"(points.data()) : "memory");
}

template <typename Loop> double nanosecondsPerIteration(Loop loop) {
    const auto start = std::chrono::steady_clock::now();
    loop();
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / iterations;
}

// The loops stay out of main: where objects with destructors are alive, emscripten routes
// every call that may throw through a trampoline in JavaScript, which would be timed too.
[[gnu::noinline]] double timeSamples(ParameterNumbers& numbers) {
    return nanosecondsPerIteration([&] {
        double t = grid::firstT;
        for (int i = 0; i < iterations; ++i) {
            use(sampleWork::sample(t, numbers));
            t = sampleWork::nextT(t);
        }
    });
}

[[gnu::noinline]] double timeFloors() {
    double q0 = 1.5, b = 0.9, w = 5.0, f0 = 10.0;
    return nanosecondsPerIteration([&] {
        double t = grid::firstT;
        for (int i = 0; i < iterations; ++i) {
            use(sampleWork::floor(t, q0, b, w, f0, keep));
            t = sampleWork::nextT(t);
        }
    });
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    ParameterNumbers numbers;
    std::vector<double> samples, floors;
    for (int round = 0; round < rounds; ++round) {
        samples.push_back(timeSamples(numbers));
        floors.push_back(timeFloors());
    }
    std::printf("sample %.4g\nfloor %.4g\n", median(samples), median(floors));
}
