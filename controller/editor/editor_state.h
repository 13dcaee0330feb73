// The state of the on-screen keyboard that every typed value goes through: the character
// table shown, the value with its cursor, the focused grid field and what the opener asked
// for. It is held with the controller state and stays there between uses; every opener sets
// what it needs.
#pragma once

#include <cstddef>
#include <string>

namespace brelvan {

class Controller;

// Editor modes: the character table, the soft-key labels and the fields of the bottom row.
inline constexpr int kModeDigits = 0;            // MMSI, digits only
inline constexpr int kModeLatitude = 1;          // digits, row 2 "N" "S", NO DATA
inline constexpr int kModeLongitude = 2;         // digits, row 2 "E" "W", NO DATA
inline constexpr int kModeTime = 3;              // digits, NO DATA
inline constexpr int kModeLetters = 4;           // text: letters, SPACE, DELETE
inline constexpr int kModeTextDigits = 5;        // text: digits
inline constexpr int kModeSymbols = 6;           // text: symbols
inline constexpr int kModeDigitsNoId = 7;        // MMSI with NO ID
inline constexpr int kModeLettersLabel = 14;     // as 4, only the table label on the soft keys
inline constexpr int kModeTextDigitsLabel = 15;  // as 5
inline constexpr int kModeSymbolsLabel = 16;     // as 6

// Grid rows: 1 and 2 the character table, 3 the bottom row.
inline constexpr int kTableColumns = 13;
inline constexpr int kBottomRow = 3;
// Fields of the bottom row.
inline constexpr int kFieldLeftArrow = 1;
inline constexpr int kFieldRightArrow = 2;
inline constexpr int kFieldSpace = 3;
inline constexpr int kFieldFour = 4;  // "DELETE", "NO DATA" or "NO ID"
inline constexpr int kFieldFinish = 5;

// The longest value the editor keeps.
inline constexpr std::size_t kMaxEditorValue = 255;

struct GridFocus {
    int row = 1;     // 1, 2 table rows; 3 bottom row
    int column = 1;  // 1..13 on rows 1 and 2, 1..5 on row 3
    bool operator==(const GridFocus&) const = default;
};

// What the position input edits: the station's own position and time, or the position block
// of the outgoing call (distress alert and relay).
enum class PositionTarget { Station = 0, OutgoingCall = 1 };

// FINISH in the ID entry: the opener's step decides by the path what the value means. It may
// change the path (the next step) or leave it, which keeps the editor open.
using IdFinish = void (*)(Controller& c, std::string value);

struct EditorState {
    int mode = kModeDigits;
    std::string value;         // positions counted from 1; keeps its length
    std::string charTemplate;  // "9" a digit, "C" any character, other: fixed (text handler)
    int cursor = 1;
    int lowestCursor = 1;  // the ID handler keeps the cursor at or above it
    GridFocus focus;
    std::string prompt;            // drawn left of the value
    std::string completionSuffix;  // appended to the path by FINISH (text handler)
    std::string savedValue;        // restored by NO ID
    PositionTarget positionTarget = PositionTarget::Station;
    IdFinish idFinish = nullptr;
};

}  // namespace brelvan
