// The seven-row text model of the LCD with its bold attributes and the level overlay.
#pragma once

#include <array>
#include <string>

namespace brelvan {

inline constexpr int kDisplayRows = 7;
inline constexpr int kDisplayColumns = 25;

struct DisplayBuffer {
    std::array<std::string, kDisplayRows> text;  // element i-1 is row i
    std::array<std::string, kDisplayRows> attr;  // 'B' at column j: character j bold
    bool levelOverlay = false;
    std::string levelCaption;
    int levelMinimum = 0;
    int levelMaximum = 20;
    int levelValue = 0;
    bool speakerIcon = false;
    int levelLayout = 0;
    bool bigChannel = false;

    DisplayBuffer() { clear_rows(); }
    void clear_rows() {
        text.fill(std::string(kDisplayColumns, ' '));
        attr.fill(std::string(kDisplayColumns, ' '));
    }
};

}  // namespace brelvan
