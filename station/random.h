// The one source of chance. random(n) yields 0..n-1 with equal probability.
#pragma once

#include <cstdint>
#include <random>

namespace brelvan {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual int random(int n) = 0;  // 0..n-1; 0 when n <= 0
    // Draws and throws away count values (the start-up ritual that stirs the generator).
    void discard(int count);
};

class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(std::uint32_t seed = 1) : engine_(seed) {}
    int random(int n) override;

  private:
    std::mt19937 engine_;
};

}  // namespace brelvan
