/*
 * Holds the benchmark registry and the median timer, and runs the registered benchmarks in
 * registry order, keeping only those named on the command line.
 */
#include "bench_registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace storyloom::bench {

std::vector<Benchmark>& Registry() {
    // A function-local static, so benchmarks registering from other files' static initialisers
    // find it built whatever order those files initialise in.
    static std::vector<Benchmark> all;
    return all;
}

double MedianMs(int repeats, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        body();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    // The middle of the sorted times: 15 repeats take index 7, while an even count such as 50
    // takes index 25, the upper of the two middle times. Zero repeats give 0.
    return times.empty() ? 0.0 : times[times.size() / 2];
}

} // namespace storyloom::bench

// storyloom-bench [NAME...]: runs the named benchmarks, or all of them.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    for (const auto& b : storyloom::bench::Registry()) {
        bool wanted = argc < 2;
        // With no names every benchmark runs; otherwise one runs when any argument equals its name
        // exactly.
        for (int i = 1; i < argc; ++i) wanted = wanted || b.name == argv[i];
        if (!wanted) continue;
        std::printf("== %s\n", b.name.c_str());
        std::fflush(stdout);
        b.run();
    }
    return 0;
}
