#pragma once

#include <cstddef>

namespace storyloom::vbs {

// How much of the thread's stack the engine lets scripts and the parser
// use, measured from where the host entered it. Sanitizer builds have much
// bigger frames, so these stay well inside the default 8 MB stack; past
// them a script fails with Out of stack space instead of crashing.
inline constexpr std::ptrdiff_t kScriptStackBudget = 3 * 1024 * 1024;
inline constexpr std::ptrdiff_t kParserStackBudget = 2 * 1024 * 1024;

// The address of the calling frame (the stack grows downwards).
#define STORYLOOM_VBS_FRAME_ADDRESS() (static_cast<const char*>(__builtin_frame_address(0)))

// True when the stack has grown more than `budget` bytes since `base`.
inline bool StackExceeded(const char* base, const char* here, std::ptrdiff_t budget) {
    return base && base - here > budget;
}

} // namespace storyloom::vbs
