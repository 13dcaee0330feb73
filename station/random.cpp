/*
 * Draws uniform integers from a seeded engine, so equal seeds and calls repeat the sequence.
 */
#include "station/random.h"

namespace brelvan {

void RandomSource::discard(int count) {
    for (int i = 0; i < count; ++i)
        random(1 << 30);
}

int SeededRandom::random(int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

}  // namespace brelvan
