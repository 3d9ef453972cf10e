#pragma once

#include <functional>

namespace storyloom::test {

// The number of the RuntimeError the action throws, 0 when it throws none.
int ErrorNumberOf(const std::function<void()>& action);

} // namespace storyloom::test
