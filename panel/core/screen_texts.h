// Texts and counters that the screen writers read; the controller's states fill them.
#pragma once

#include <array>
#include <string>

namespace brelvan {

inline constexpr int kSummaryLines = 10;

struct ScreenTexts {
    std::string screenTitle;     // summary page and several states
    std::string selectionTitle;  // priority list, nature list, channel choice
    std::string bandText;        // soft-key labels, each ended by '|'
    int bandOffset = 0;          // label shown on soft key 1
    std::array<std::string, kSummaryLines> summaryLines;  // element 0 is line 1
    int firstSummaryLine = 1;
    int summaryLineCount = 0;
    int priorityTop = 0, priorityCursor = 0, priorityVariant = 0;
    int natureTop = 0, natureCursor = 0;
    int stationTop = 0, stationCursor = 0;
    int stationCount = 0;  // leading named entries of the book a call uses
    int listTop = 0, listCursor = 0;
};

}  // namespace brelvan
