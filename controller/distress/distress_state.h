// What the distress alert keeps between passes beyond the remembered nature and the distress
// deadline of the controller state: where the repetition was paused, which two of the four
// waiting functions the soft keys show, and a call the reception poll handed over while the
// distress key was held.
#pragma once

#include <optional>
#include <string>

namespace brelvan {

// The functions of the waiting screen, in ring order.
inline constexpr int kRingCancel = 1;
inline constexpr int kRingResend = 2;
inline constexpr int kRingPause = 3;
inline constexpr int kRingInfo = 4;
inline constexpr int kRingFunctions = 4;

struct DistressState {
    double pauseStart = 0.0;         // days: when PAUSE stopped the repetition
    int ringPosition = kRingCancel;  // the function on the left half of the soft keys
    // The countdown goes on when a call arrives; the call shows once the key is let go
    // early. When the alert goes out it is dropped: it came before the alert and must not
    // end the waiting for its acknowledgement.
    std::optional<std::string> heldCallerName;
};

}  // namespace brelvan
