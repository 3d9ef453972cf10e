// The VBScript engine on the four workloads game scripts stress: a tight
// integer loop, string building, many small Function calls, and filling
// and summing a large array. Each prints its median time and checks the
// script's result, so that a fast wrong answer does not pass unnoticed.

#include "bench_registry.h"

#include "platform/vbscript/conversions.h"
#include "platform/vbscript/engine.h"

#include <cstdio>

namespace storyloom::bench {
namespace {

constexpr int kRepeats = 3;

void RunScript(const char* what, const char* code, const char* expected) {
    QString result;
    const double ms = MedianMs(kRepeats, [&] {
        vbs::Engine engine;
        if (!engine.AddCode(QString::fromLatin1(code))) {
            result = QStringLiteral("error: ") + engine.LastError().message;
            return;
        }
        vbs::Variant v;
        engine.Eval(QStringLiteral("result"), &v);
        result = vbs::ToString(v);
    });
    std::printf("%-40s %9.1f ms  result %s%s\n", what, ms, qPrintable(result),
                result == QLatin1String(expected) ? "" : "  (WRONG)");
    std::fflush(stdout);
}

} // namespace

STORYLOOM_BENCHMARK(vbscript_integer_loop) {
    RunScript("10,000,000 iterations of s = s + i",
              "s = 0\n"
              "For i = 1 To 10000000\n"
              "  s = s + i\n"
              "Next\n"
              "result = s",
              "50000005000000");
}

STORYLOOM_BENCHMARK(vbscript_string_building) {
    RunScript("100,000 pieces appended to a string",
              "s = \"\"\n"
              "For i = 1 To 100000\n"
              "  s = s & \"piece\"\n"
              "Next\n"
              "result = Len(s)",
              "500000");
}

STORYLOOM_BENCHMARK(vbscript_function_calls) {
    RunScript("1,000,000 calls of a small Function",
              "Function Inc(n)\n"
              "  Inc = n + 1\n"
              "End Function\n"
              "x = 0\n"
              "For i = 1 To 1000000\n"
              "  x = Inc(x)\n"
              "Next\n"
              "result = x",
              "1000000");
}

STORYLOOM_BENCHMARK(vbscript_array_fill_sum) {
    RunScript("array of 1,000,000: fill, then sum",
              "Dim a(999999)\n"
              "For i = 0 To 999999\n"
              "  a(i) = i\n"
              "Next\n"
              "s = 0\n"
              "For i = 0 To 999999\n"
              "  s = s + a(i)\n"
              "Next\n"
              "result = s",
              "499999500000");
}

} // namespace storyloom::bench
