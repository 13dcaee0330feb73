// The NAME soft-key function: the name of the current channel, typed on the on-screen
// keyboard.
#pragma once

#include <cstddef>

namespace brelvan {

class Controller;

inline constexpr std::size_t kChannelNameLength = 12;

// "CHANNAME": opens the keyboard on the current channel's name (ten letters).
void channel_name_screen(Controller& c);
// "CHANNAME|INPUTV": FINISH on the keyboard; the edited text becomes the channel's name.
void channel_name_store(Controller& c);

}  // namespace brelvan
