// Reading a drawn menu back: the labels of its rows, top to bottom, and the inverse one.
#pragma once

#include <string>
#include <vector>

#include "controller/support/headless_controller.h"
#include "station/text.h"

namespace brelvan {

// The labels of the rows of the last drawing at the text x of the layout.
inline std::vector<std::string> menu_rows(const HeadlessController& h, int textX) {
    std::vector<std::string> labels;
    for (int y = 17; y <= 81; y += 16) {
        const DrawnText* t = h.surface.text_at(textX, y);
        if (t != nullptr) labels.push_back(t->text);
    }
    return labels;
}

// The inverse row label at the text x; "" when none.
inline std::string menu_cursor_row(const HeadlessController& h, int textX) {
    for (int y = 17; y <= 81; y += 16) {
        const DrawnText* t = h.surface.text_at(textX, y);
        if (t != nullptr && t->inverse) return t->text;
    }
    return "";
}

// The soft-key labels of the last drawing (the band's Arial 10 keys, not the Arial 8 labels of
// a menu frame), left to right.
inline std::vector<std::string> soft_key_labels(const HeadlessController& h) {
    std::vector<std::string> labels;
    for (const DrawnText* t : h.surface.texts_in_rect(Rect{0, 80, kLcdWidth, kLcdHeight}))
        if (t->font.pointSize == 10 && !trim(t->text).empty()) labels.push_back(trim(t->text));
    return labels;
}

}  // namespace brelvan
