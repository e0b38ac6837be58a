/*
 * Returns steady-clock milliseconds cut to 32 bits, so the value wraps about every 49.7 days.
 */
#include "platform/Clock.h"

#include <chrono>

namespace pixmara::platform {

uint32_t SteadyClock::milliseconds() {
    using namespace std::chrono;
    return uint32_t(duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace pixmara::platform
