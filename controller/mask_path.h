// The controller's state as a text: masks (screen names) joined by '|', at most 255
// characters. The empty path is the main channel screen. Menu levels extend the last mask
// ("M" -> "M0" -> "M0A"); dialogs push a new mask ("M1" -> "M1|IID").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brelvan {

inline constexpr std::size_t kMaxMaskPathLength = 255;
inline constexpr char kMaskSeparator = '|';

class MaskPath {
  public:
    MaskPath() = default;
    explicit MaskPath(std::string_view text) { set(text); }

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }

    // The last mask: the text after the last '|', or the whole path without one.
    std::string last_masken_weg() const;
    // The same without a copy, valid until the path changes.
    std::string_view last_mask_view() const {
        const std::size_t bar = text_.rfind(kMaskSeparator);
        return bar == std::string::npos ? std::string_view(text_)
                                        : std::string_view(text_).substr(bar + 1);
    }
    // The last two masks: the text after the second '|' from the end, or the whole path.
    std::string last2_masken_weg() const;
    // The last three masks, the same way with the third '|' from the end.
    std::string last3_masken_weg() const;

    // The last len(suffix) characters equal suffix; false when the path is shorter.
    bool path_ends_with(std::string_view suffix) const;
    bool starts_with(std::string_view prefix) const;

    // Removes the final character, then further characters until the path is empty or ends
    // with '|', and that '|' too: "M1|IIDA|DEL|A" -> "M1|IIDA|DEL", "M1" and "|VOLUME" -> "".
    void pop_mask();
    // Appends '|' and the name: "" -> "|VOLUME".
    void push_mask(std::string_view name);
    // Appends to the last mask: "M" -> "M0".
    void extend(std::string_view text);
    void set(std::string_view text);
    void clear() { text_.clear(); }

    bool operator==(const MaskPath&) const = default;
    bool operator==(std::string_view text) const { return text_ == text; }

  private:
    // Every write keeps the first 255 characters.
    void limit();

    std::string text_;
};

// The text after the n-th separator counted from the end, or the whole text when it holds
// fewer than n separators.
std::string last_masks(std::string_view path, int n);

}  // namespace brelvan
