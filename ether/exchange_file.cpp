// The parts of the exchange file's handle that are the same on every platform.
#include "ether/exchange_file.h"

#include <utility>

namespace brelvan {

ExchangeHandle::ExchangeHandle(ExchangeHandle&& other) noexcept
    : native_(std::exchange(other.native_, kClosed)),
      hold_(std::exchange(other.hold_, Hold::None)) {}

ExchangeHandle& ExchangeHandle::operator=(ExchangeHandle&& other) noexcept {
    if (this != &other) {
        close();
        native_ = std::exchange(other.native_, kClosed);
        hold_ = std::exchange(other.hold_, Hold::None);
    }
    return *this;
}

}  // namespace brelvan
