// The 69 channel slots: 1..57 the international channels, 58..69 the intership channels.
#pragma once

#include <string_view>

namespace brelvan {

inline constexpr int kChannelSlots = 69;
inline constexpr int kItuSlots = 57;

struct ChannelSlot {
    int number;  // 0: the slot exists but can never be selected; >100: intership channel
    std::string_view defaultName;  // 12 characters for slots 1..57, empty beyond
    bool duplexIntDsc;
    bool highPowerIntDsc;
    bool duplexAtis;
    int highPowerAtis;  // "25W" is possible only where this is 1
};

// Slot 1..69; a slot outside that range gives slot 69.
const ChannelSlot& channel_slot(int slot);

// The first slot 1..68 whose channel number equals the argument; 69 when none does.
int slot_of_channel(int channel);

// False for the channels 24..28 and 84..86, which carry no DSC working traffic.
bool dsc_channel_allowed(int channel);

}  // namespace brelvan
