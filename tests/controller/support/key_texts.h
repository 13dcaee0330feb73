// Key codes as texts, for writing key sequences in the controller tests: kDown + kEnt.
#pragma once

#include <string>

#include "controller/keys.h"

namespace brelvan {

inline const std::string kEnt(1, KEY_ENT);
inline const std::string kBack(1, KEY_SOFT2);
inline const std::string kExit(1, KEY_SOFT1);
inline const std::string kSoft4(1, KEY_SOFT4);
inline const std::string kLeft(1, KEY_LEFT);
inline const std::string kRight(1, KEY_RIGHT);
inline const std::string kUp(1, KEY_UP);
inline const std::string kDown(1, KEY_DOWN);

inline std::string repeat(const std::string& key, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += key;
    return out;
}

}  // namespace brelvan
