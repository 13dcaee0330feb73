/*
 * Hands out the stored wait, then doubles it: 16 s becomes 30, not 32.
 */
#include "ether/broker/reconnect_backoff.h"

#include <algorithm>

namespace brelvan {

std::chrono::seconds ReconnectBackoff::next() {
    const std::chrono::seconds now = next_;
    next_ = std::min(next_ * 2, kLongest);
    return now;
}

}  // namespace brelvan
