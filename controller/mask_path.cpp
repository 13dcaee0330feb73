/*
 * Holds the mask path as one text that is shortened or extended at its end, or replaced as a
 * whole. The readers cut the last masks out through last_masks. Text beyond 255 characters is
 * dropped without notice, so a push near the limit can leave a shortened mask name.
 */
#include "controller/mask_path.h"

namespace brelvan {

// Searches backwards, one separator per round: "A|B|C" with n = 2 finds the bars at 3 and 1 and
// returns "B|C".
std::string last_masks(std::string_view path, int n) {
    std::size_t end = path.size();
    for (int found = 0; found < n; ++found) {
        // Reached with an empty path or after a bar at position 0; end - 1 would wrap round here.
        if (end == 0) return std::string(path);
        const std::size_t at = path.rfind(kMaskSeparator, end - 1);
        if (at == std::string_view::npos) return std::string(path);
        if (found == n - 1) return std::string(path.substr(at + 1));
        end = at;
    }
    return std::string(path);
}

std::string MaskPath::last_masken_weg() const {
    return last_masks(text_, 1);
}

std::string MaskPath::last2_masken_weg() const {
    return last_masks(text_, 2);
}

std::string MaskPath::last3_masken_weg() const {
    return last_masks(text_, 3);
}

bool MaskPath::path_ends_with(std::string_view suffix) const {
    return text_.size() >= suffix.size() &&
           std::string_view(text_).substr(text_.size() - suffix.size()) == suffix;
}

bool MaskPath::starts_with(std::string_view prefix) const {
    return std::string_view(text_).starts_with(prefix);
}

void MaskPath::pop_mask() {
    // pop_back on an empty string is undefined, so the main screen's path is left alone.
    if (text_.empty()) return;
    text_.pop_back();
    while (!text_.empty() && text_.back() != kMaskSeparator)
        text_.pop_back();
    if (!text_.empty()) text_.pop_back();
}

void MaskPath::push_mask(std::string_view name) {
    if (text_.size() >= kMaxMaskPathLength) return;
    text_ += kMaskSeparator;
    text_ += name;
    limit();
}

void MaskPath::extend(std::string_view text) {
    if (text_.size() >= kMaxMaskPathLength) return;
    text_ += text;
    limit();
}

void MaskPath::set(std::string_view text) {
    text_.assign(text.substr(0, kMaxMaskPathLength));
}

void MaskPath::limit() {
    if (text_.size() > kMaxMaskPathLength) text_.resize(kMaxMaskPathLength);
}

}  // namespace brelvan
