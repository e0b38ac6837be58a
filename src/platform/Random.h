#pragma once
// Pseudo-random values 0 to 32767, seedable, so that spray and noise are
// reproducible in tests.

#include <cstdint>
#include <vector>

namespace pixmara::platform {

class Random {
public:
    static constexpr int kMax = 32767;
    virtual ~Random() = default;
    virtual int next() = 0;  // 0..32767
    virtual void seed(uint32_t value) = 0;
};

// Linear congruential generator with the classic 0..32767 output.
class LcgRandom final : public Random {
public:
    explicit LcgRandom(uint32_t seedValue = 1) : state_(seedValue) {}
    int next() override {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7fff);
    }
    void seed(uint32_t value) override { state_ = value; }

private:
    uint32_t state_;
};

// Replays a fixed list of values, wrapping around.
class SequenceRandom final : public Random {
public:
    explicit SequenceRandom(std::vector<int> values) : values_(std::move(values)) {}
    int next() override {
        if (values_.empty()) return 0;
        const int v = values_[pos_ % values_.size()];
        ++pos_;
        return v;
    }
    void seed(uint32_t) override { pos_ = 0; }

private:
    std::vector<int> values_;
    size_t pos_ = 0;
};

}  // namespace pixmara::platform
