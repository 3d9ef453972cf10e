#pragma once

#include <functional>
#include <string>
#include <vector>

namespace storyloom::bench {

// A benchmark prints its own lines (times, ratios) to standard output.
struct Benchmark {
    std::string name;
    std::function<void()> run;
};

std::vector<Benchmark>& Registry();

struct Register {
    Register(std::string name, std::function<void()> run) { Registry().push_back({std::move(name), std::move(run)}); }
};

// Median wall time of `repeats` runs of `body`, in milliseconds.
double MedianMs(int repeats, const std::function<void()>& body);

} // namespace storyloom::bench

// Each benchmark file registers itself: STORYLOOM_BENCHMARK(frame_open) { ... }
#define STORYLOOM_BENCHMARK(id)                                                          \
    static void storyloom_bench_##id();                                                  \
    static const ::storyloom::bench::Register storyloom_bench_reg_##id(#id, storyloom_bench_##id); \
    static void storyloom_bench_##id()
