/*
 * Answers every question about an editor mode from constants alone, without any state. A mode
 * selects a string of 26 characters, and table_character turns a grid cell into an index into it.
 * The predicates and next_table_mode group the same mode numbers for drawing and for moving the
 * focus, so a new mode has to be considered in each of them.
 */
#include "controller/editor/editor_tables.h"

namespace brelvan {
namespace {

// The place in the string is the cell: the first 13 characters are row 1, the next 13 row 2. The
// blanks therefore count; in the latitude table ten digits and three blanks put "N" at index 13,
// which is row 2, column 1.
constexpr std::string_view kDigitTable = "0123456789                ";
constexpr std::string_view kLatitudeTable = "0123456789   NS           ";
constexpr std::string_view kLongitudeTable = "0123456789   EW           ";
constexpr std::string_view kLetterTable = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Row 1 the characters 33 to 45, row 2 the rest of the punctuation a name may hold.
constexpr std::string_view kSymbolTable = "!\"#$%&'()*+,-./[\\]^_:;<=>?";
constexpr std::string_view kEmptyTable = "                          ";

// table_character can index up to 25 and does not check the length, so a table of another size
// must not compile.
static_assert(kDigitTable.size() == kTableCells && kLatitudeTable.size() == kTableCells &&
              kLongitudeTable.size() == kTableCells && kLetterTable.size() == kTableCells &&
              kSymbolTable.size() == kTableCells && kEmptyTable.size() == kTableCells);

}  // namespace

std::string_view character_table(int mode) {
    switch (mode) {
        case kModeDigits:
        case kModeTime:
        case kModeTextDigits:
        case kModeDigitsNoId:
        case kModeTextDigitsLabel:
            return kDigitTable;
        case kModeLatitude:
            return kLatitudeTable;
        case kModeLongitude:
            return kLongitudeTable;
        case kModeLetters:
        case kModeLettersLabel:
            return kLetterTable;
        case kModeSymbols:
        case kModeSymbolsLabel:
            return kSymbolTable;
        default:
            return kEmptyTable;
    }
}

char table_character(int mode, GridFocus cell) {
    if (cell.row < 1 || cell.row > 2 || cell.column < 1 || cell.column > kTableColumns) {
        return ' ';
    }
    // Row 2, column 2 gives 13 + 2 - 1 = 14, which is "S" in the latitude table and "O" among the
    // letters.
    const auto index = static_cast<std::size_t>((cell.row - 1) * kTableColumns + cell.column - 1);
    return character_table(mode)[index];
}

bool is_text_table_mode(int mode) {
    // The comparison relies on the modes being numbered without gaps, 4 to 6 and 14 to 16;
    // is_position_mode relies on 1 to 3 in the same way.
    return (mode >= kModeLetters && mode <= kModeSymbols) ||
           (mode >= kModeLettersLabel && mode <= kModeSymbolsLabel);
}

bool is_text_family(int mode) {
    // Modes 5 and 15 are left out although they are text tables: their characters fill only the
    // digit row.
    return mode == kModeLetters || mode == kModeSymbols || mode == kModeLettersLabel ||
           mode == kModeSymbolsLabel;
}

bool is_position_mode(int mode) {
    return mode >= kModeLatitude && mode <= kModeTime;
}

bool shows_space_and_delete(int mode) {
    return mode == kModeLetters || mode == kModeLettersLabel;
}

int next_table_mode(int mode) {
    switch (mode) {
        case kModeLetters:
            return kModeTextDigits;
        case kModeTextDigits:
            return kModeSymbols;
        case kModeSymbols:
            return kModeLetters;
        case kModeLettersLabel:
            return kModeTextDigitsLabel;
        case kModeTextDigitsLabel:
            return kModeSymbolsLabel;
        case kModeSymbolsLabel:
            return kModeLettersLabel;
        default:
            return mode;
    }
}

}  // namespace brelvan
