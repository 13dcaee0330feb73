// The waits between a link's connection attempts: 1 s, then twice as long each time, at most
// 30 s (1, 2, 4, 8, 16, 30, 30 ...); once a connection stood, the next wait is 1 s again.
#pragma once

#include <chrono>

namespace brelvan {

class ReconnectBackoff {
  public:
    static constexpr std::chrono::seconds kFirst{1};
    static constexpr std::chrono::seconds kLongest{30};

    // The wait before the next attempt; each call doubles the one after it.
    std::chrono::seconds next();
    // A connection stood: the next wait is the first again.
    void reset() { next_ = kFirst; }

  private:
    std::chrono::seconds next_ = kFirst;
};

}  // namespace brelvan
