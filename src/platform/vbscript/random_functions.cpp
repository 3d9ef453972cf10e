// Rnd and Randomize with the language's own generator: a 24-bit linear
// congruential sequence, so that a game that seeds it gets the numbers it
// got on the original engine.

#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/context.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/local_clock.h"

#include <cstring>

namespace storyloom::vbs {

namespace {

constexpr uint32_t kMultiplier = 0x43FD43FD;
constexpr uint32_t kIncrement = 0xC39EC3;
constexpr uint32_t kMask = 0xFFFFFF;

struct RandomState {
    uint32_t seed = 0x50000; // the seed before any Randomize
};

float Fraction(uint32_t seed) {
    return static_cast<float>(seed) / 16777216.0f;
}

uint32_t NextSeed(uint32_t seed) {
    return (seed * kMultiplier + kIncrement) & kMask;
}

// Rnd: the next number for a positive or missing argument, the last one
// again for 0, and for a negative one the first number of the sequence that
// the argument's bits seed, the same every time.
Variant Rnd(Context& context, Args args) {
    uint32_t& seed = context.State<RandomState>().seed;
    const float number = args.IsMissing(0) ? 1.0f : ToSingle(args[0]);
    if (number == 0) return Variant::Single(Fraction(seed));
    if (number < 0) {
        uint32_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        seed = (bits + (bits >> 24)) & kMask;
    }
    seed = NextSeed(seed);
    return Variant::Single(Fraction(seed));
}

// Randomize mixes the high half of the number's Double bits into the
// middle of the seed, keeping its low byte; no number means the Timer.
Variant Randomize(Context& context, Args args) {
    const double number = args.IsMissing(0) ? SecondsSinceMidnight() : ToDouble(args[0]);
    uint64_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    const uint32_t high = static_cast<uint32_t>(bits >> 32);
    const uint32_t mixed = (high ^ (high >> 16)) & 0xFFFF;
    uint32_t& seed = context.State<RandomState>().seed;
    seed = (mixed << 8) | (seed & 0xFF);
    return Variant();
}

} // namespace

void AddRandomFunctions(BuiltinTable& table) {
    table.AddFunction(QStringLiteral("Rnd"), 0, 1, Rnd);
    table.AddFunction(QStringLiteral("Randomize"), 0, 1, Randomize);
}

} // namespace storyloom::vbs
