/*
 * Runs the action and turns a thrown RuntimeError into its number; other exceptions pass through
 * untouched.
 */
#include "support/runtime_error_number.h"

#include "platform/runtime_error.h"

namespace storyloom::test {

int ErrorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace storyloom::test
