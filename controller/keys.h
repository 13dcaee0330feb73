// The key codes of the controller. Every key the trainee presses becomes one of these
// characters in the KeyBuffer; inside a tick the pass key may also be KEY_NONE (nothing
// queued) or KEY_CONSUMED (a state block has used the key).
#pragma once

namespace brelvan {

inline constexpr char KEY_CONSUMED = 0;
inline constexpr char KEY_ENT = 13;
inline constexpr char KEY_CH16 = 16;
inline constexpr char KEY_SOFT1 = 21;
inline constexpr char KEY_SOFT2 = 22;
inline constexpr char KEY_SOFT3 = 23;
inline constexpr char KEY_SOFT4 = 24;
inline constexpr char KEY_NONE = 32;
inline constexpr char KEY_LEFT = 37;
inline constexpr char KEY_UP = 38;
inline constexpr char KEY_RIGHT = 39;
inline constexpr char KEY_DOWN = 40;
inline constexpr char KEY_0 = '0';
inline constexpr char KEY_1 = '1';
inline constexpr char KEY_2 = '2';
inline constexpr char KEY_3 = '3';
inline constexpr char KEY_4 = '4';
inline constexpr char KEY_5 = '5';
inline constexpr char KEY_6 = '6';
inline constexpr char KEY_7 = '7';
inline constexpr char KEY_8 = '8';
inline constexpr char KEY_9 = '9';
inline constexpr char KEY_CLEAR = 'C';
inline constexpr char KEY_MENU = 'M';

inline constexpr bool is_soft_key(char key) {
    return key >= KEY_SOFT1 && key <= KEY_SOFT4;
}
inline constexpr bool is_digit_key(char key) {
    return key >= KEY_0 && key <= KEY_9;
}
inline constexpr bool is_arrow_key(char key) {
    return key == KEY_LEFT || key == KEY_RIGHT || key == KEY_UP || key == KEY_DOWN;
}

}  // namespace brelvan
