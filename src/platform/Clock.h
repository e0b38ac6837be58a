#pragma once
// A millisecond clock. The real one is steady; tests use FakeClock.

#include <cstdint>

namespace pixmara::platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t milliseconds() = 0;
};

class SteadyClock final : public Clock {
public:
    uint32_t milliseconds() override;
};

class FakeClock final : public Clock {
public:
    uint32_t now = 0;
    uint32_t milliseconds() override { return now; }
    void advance(uint32_t ms) { now += ms; }
};

}  // namespace pixmara::platform
