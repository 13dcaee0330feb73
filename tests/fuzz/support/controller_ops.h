// The byte code of the controller fuzz target: three bytes of set-up (controller version,
// settings flags, received calls), then one operation a byte, some with an argument byte.
// The seed inputs are written with the same codes.
#pragma once

#include <array>
#include <cstdint>

#include "controller/key_input.h"
#include "panel/core/panel_layout.h"

namespace brelvan::fuzz {

inline constexpr std::array kPictures = {PICTURE_SOFT1, PICTURE_SOFT2, PICTURE_SOFT3, PICTURE_SOFT4,
                                         PICTURE_UP,    PICTURE_LEFT,  PICTURE_RIGHT, PICTURE_DOWN,
                                         PICTURE_ENT,   PICTURE_MENU,  PICTURE_CLEAR, PICTURE_CH16};
inline constexpr std::array kPcKeys = {
    PcKey::F1,   PcKey::F2,    PcKey::F3, PcKey::F4,   PcKey::Enter, PcKey::M,        PcKey::C,
    PcKey::Left, PcKey::Right, PcKey::Up, PcKey::Down, PcKey::F12,   PcKey::CtrlAltE, PcKey::Other};

// Settings flags of the second byte (its lowest two bits: the channel group).
inline constexpr std::uint8_t kFlagGps = 0x08;
inline constexpr std::uint8_t kFlagWhite = 0x10;
inline constexpr std::uint8_t kFlagWatch = 0x20;
inline constexpr std::uint8_t kFlagIntDsc = 0x40;
inline constexpr std::uint8_t kFlagOtherBeeps = 0x80;

enum Op : std::uint8_t {
    kOpPress = 0,                                // + picture index
    kOpRelease = kOpPress + kPictures.size(),    // + picture index
    kOpKeyDown = kOpRelease + kPictures.size(),  // + PC key index; argument: auto-repeat
    kOpKeyUp = kOpKeyDown + kPcKeys.size(),      // + PC key index; argument: auto-repeat
    kOpDigit = kOpKeyUp + kPcKeys.size(),        // + digit 0..9
    kOpTurnLeft = kOpDigit + 10,                 // argument: steps
    kOpTurnRight,                                // argument: steps
    kOpKnobCentreDown,
    kOpKnobCentreUp,
    kOpKnobDrag,  // arguments: width, height, x, y, button, x, y
    kOpDistressDown,
    kOpDistressUp,
    kOpTicks,      // argument: 10-ms ticks
    kOpSeconds,    // argument: seconds jumped forwards, then one tick
    kOpMinutes,    // argument: minutes jumped forwards, then one tick
    kOpClockBack,  // argument: seconds jumped backwards, then one tick
    kOpActivate,   // the controller window becomes active again
    kOpTick,       // this and every higher code: one tick
};

// The index of a picture in kPictures.
constexpr std::uint8_t picture_index(int picture) {
    for (std::uint8_t i = 0; i < kPictures.size(); ++i) {
        if (kPictures[i] == picture) return i;
    }
    return 0;
}

}  // namespace brelvan::fuzz
