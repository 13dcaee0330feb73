// show_display: the text grid of the DisplayBuffer, its bold attributes, display glyphs, the
// big channel number and the colours of the whole surface.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <iterator>
#include <string>
#include <vector>

#include "panel/support/lcd_fixture.h"

namespace brelvan {
namespace {

// qRgb() sets the alpha byte to 255. The mask drops it, so the expected values hold only the 24
// colour bits when they are compared with the sets from colours().
QRgb rgb(Rgb c) {
    return qRgb(c.r, c.g, c.b) & 0xFFFFFFu;
}

class ShowDisplay : public LcdFixture {
  protected:
    // Columns of a row whose cell holds ink.
    std::vector<int> inked_columns(int row) const {
        // Columns count from 1 and are collected from left to right, so the result can be compared
        // directly with range().
        std::vector<int> columns;
        for (int j = 1; j <= kDisplayColumns; ++j) {
            if (ink(cell(row, j)) > 0) columns.push_back(j);
        }
        return columns;
    }
};

// Both ends are included: range(4, 15) gives twelve columns. With last below first the result is
// empty.
std::vector<int> range(int first, int last) {
    std::vector<int> result;
    for (int j = first; j <= last; ++j)
        result.push_back(j);
    return result;
}

TEST_F(ShowDisplay, DisplayTestRowDrawsItsLettersInTheirCellsAndLeavesSpacesAlone) {
    // Three leading spaces put 'D' in column 4 and the final 't' in column 15, hence x = 8 * 4 - 4
    // = 28 and 8 * 15 - 4 = 116 in the checks below.
    set_row(1, "   DISPLAY-Test ");
    lcd().show_display(true, 16);

    EXPECT_EQ(inked_columns(1), range(4, 15));
    const QRect box = ink_box(image().rect());
    EXPECT_GE(box.left(), 28);
    // A cell is 8 pixels wide and 14 high, so the ink of column 15 has to end before x 124 and
    // that of row 1 before y 18.
    EXPECT_LT(box.right(), 116 + 8);
    EXPECT_GE(box.top(), 4);
    EXPECT_LT(box.bottom(), 4 + 14);
    // The letters are drawn one at a time at x = 8j - 4, y = 4.
    EXPECT_EQ(recorder().text_at(28, 4)->text, "D");
    EXPECT_EQ(recorder().text_at(116, 4)->text, "t");
    EXPECT_EQ(recorder().text_at(28, 4)->font.face, FontFace::Fixedsys);
    // Spaces draw nothing: the background shows in the leading cells.
    EXPECT_EQ(count_colour(QRect(0, 0, 28, kLcdHeight), kYellow), 28 * kLcdHeight);
    EXPECT_EQ(presents(), 1);
}

TEST_F(ShowDisplay, EveryRowUsesItsOwnLineOfTheGrid) {
    // Row i gets i spaces and then its letter, so the letters form a diagonal: row 2 has its "H"
    // in column 3, at x 20 and y 18. A row drawn on the wrong line would show ink in a column that
    // is not its own.
    for (int i = 1; i <= kDisplayRows; ++i)
        set_row(i, std::string(static_cast<std::size_t>(i), ' ') + "H");
    lcd().show_display(true, 0);
    for (int i = 1; i <= kDisplayRows; ++i) {
        EXPECT_EQ(inked_columns(i), std::vector<int>{i + 1}) << "row " << i;
        EXPECT_NE(recorder().text_at(8 * (i + 1) - 4, 14 * (i - 1) + 4), nullptr) << "row " << i;
    }
}

TEST_F(ShowDisplay, BoldAttributeAppliesToItsColumnsOnly) {
    // Columns 5 to 7 hold "DSC" and column 8 the colon. The seven attributes set later reach
    // columns 1 to 7, but the first four are spaces without ink, so only three cells can change
    // between the two drawings.
    const std::string row = "    DSC: 211234567";
    set_row(3, row);
    lcd().show_display(true, 0);
    // Ink of the row without attributes, the baseline for the second drawing. Column j is stored
    // at index j - 1.
    std::vector<int> regular;
    for (int j = 1; j <= kDisplayColumns; ++j)
        regular.push_back(ink(cell(3, j)));

    set_row(3, row, "BBBBBBB");
    lcd().show_display(true, 0);
    for (int j = 1; j <= kDisplayColumns; ++j) {
        const int now = ink(cell(3, j));
        if (j >= 5 && j <= 7) {
            // Bold strokes are wider, so the same letter has to cover more pixels than in the
            // baseline. All other cells must match it exactly, which also shows that bold letters
            // do not spill into their neighbours.
            EXPECT_GT(now, regular[static_cast<std::size_t>(j - 1)]) << "column " << j;
        } else {
            EXPECT_EQ(now, regular[static_cast<std::size_t>(j - 1)]) << "column " << j;
        }
    }
    EXPECT_TRUE(recorder().text_at(8 * 5 - 4, 32)->font.bold);
    EXPECT_FALSE(recorder().text_at(8 * 8 - 4, 32)->font.bold);
}

TEST_F(ShowDisplay, AttributeRowsOfAnyLengthAndLetterOnlyBoldenWithB) {
    set_row(2, "ABCD", "Bb");  // shorter than the text; 'b' is not 'B'
    lcd().show_display(true, 0);
    // Columns 1 to 4 stand at x 4, 12, 20 and 28 on the line of row 2. Columns 3 and 4 have no
    // attribute at all and stay regular.
    EXPECT_TRUE(recorder().text_at(4, 18)->font.bold);
    EXPECT_FALSE(recorder().text_at(12, 18)->font.bold);
    EXPECT_FALSE(recorder().text_at(20, 18)->font.bold);
    EXPECT_FALSE(recorder().text_at(28, 18)->font.bold);
}

TEST_F(ShowDisplay, RowOneNeverShowsColumnsSixteenEighteenAndTwenty) {
    // Both rows get the same full text, so row 2 shows that the gaps belong to row 1 and not to
    // the columns as such.
    set_row(1, std::string(kDisplayColumns, 'X'));
    set_row(2, std::string(kDisplayColumns, 'X'));
    lcd().show_display(true, 0);
    std::vector<int> expected;
    for (int j = 1; j <= kDisplayColumns; ++j) {
        if (j != 16 && j != 18 && j != 20) expected.push_back(j);
    }
    EXPECT_EQ(inked_columns(1), expected);
    EXPECT_EQ(inked_columns(2), range(1, 25));
}

TEST_F(ShowDisplay, RowsBeyondTwentyFiveColumnsAreCut) {
    set_row(4, std::string(40, 'W'));
    lcd().show_display(true, 0);
    EXPECT_EQ(inked_columns(4), range(1, 25));
    // Column 26 would begin at x = 8 * 26 - 4 = 204. The recorder is asked because inked_columns()
    // looks only at columns 1 to 25 and would miss a letter drawn there.
    EXPECT_EQ(recorder().text_at(8 * 26 - 4, 46), nullptr);
}

TEST_F(ShowDisplay, BigChannelLeavesTheRightOfRowsTwoToFiveEmpty) {
    buffer().bigChannel = true;
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    set_row(3, letters);
    // Row 6 lies below the rows the big channel covers and keeps its full width, as the contrast
    // to row 3.
    set_row(6, letters);
    lcd().show_display(true, 16);
    // A separate copy is needed, because the next show_display() paints over the surface.
    const QImage withText = image().copy();

    // Same first twelve letters, nothing from column 13 on. If the picture stays the same, the
    // longer text had not drawn its tail either.
    set_row(3, letters.substr(0, 12));
    lcd().show_display(true, 16);
    // Columns 13 on of row 3 add nothing to the picture: only the big digits are there.
    EXPECT_EQ(image(), withText);
    EXPECT_EQ(inked_columns(6), range(1, 25));
    EXPECT_EQ(recorder().text_at(8 * 13 - 4, 32), nullptr);
    // The channel number stands right of the left columns, in the rows it covers.
    const QRect digits = ink_box(QRect(100, 16, kLcdWidth - 100, 60));
    // The search area begins at x 100, where column 12 ends, so a digit reaching left of 115 would
    // be noticed and not hidden among the letters.
    EXPECT_FALSE(digits.isNull());
    EXPECT_GE(digits.left(), 115);
    EXPECT_GE(digits.top(), 16);
}

TEST_F(ShowDisplay, BigChannelShowsTheLastTwoDigitsZeroPadded) {
    buffer().bigChannel = true;
    struct Case {
        int channel;
        const char* digits;
    };
    // Two digits remain of the channel without its sign: 1016 gives 16, and -5 gives 5, padded to
    // "05".
    for (const Case c : {Case{7, "07"}, Case{16, "16"}, Case{1016, "16"}, Case{-5, "05"}}) {
        // All cases draw at the same spot, so an older record there could be taken for the current
        // one.
        recorder().clear_records();
        lcd().show_display(true, c.channel);
        const DrawnText* text = recorder().text_at(115, 16);
        ASSERT_NE(text, nullptr) << c.channel;
        EXPECT_EQ(text->text, c.digits);
        EXPECT_EQ(text->font.face, FontFace::Arial);
        EXPECT_EQ(text->font.pointSize, 38);
    }
    buffer().bigChannel = false;
    recorder().clear_records();
    lcd().show_display(true, 16);
    // paint_channel() is also called directly: without bigChannel it has to draw nothing by
    // itself, not just be skipped by show_display().
    lcd().paint_channel(16);
    EXPECT_EQ(recorder().text_at(115, 16), nullptr);
    EXPECT_EQ(ink(image().rect()), 0);
}

// Codes 1, 11 and 21 to 26 with the Wingdings glyph table.
const std::vector<int> kSymbolCodes = {1, 11, 21, 22, 23, 24, 25, 26};

TEST_F(ShowDisplay, GlyphsDrawTheirSymbolsTwoPixelsBelowTheTextLine) {
    std::string row(kDisplayColumns, ' ');
    // Symbol k goes to index 1 + 3k, which is column 2 + 3k. The last one (k = 7) lands in column
    // 23, and the two spaces after each symbol leave room for glyphs wider than a cell.
    for (std::size_t k = 0; k < kSymbolCodes.size(); ++k)
        row[1 + 3 * k] = static_cast<char>(kSymbolCodes[k]);
    set_row(2, row);
    lcd().show_display(true, 0);
    // Kept as a copy because the loop below clears the surface for each symbol.
    const QImage shown = image().copy();

    std::vector<QImage> symbols;
    for (std::size_t k = 0; k < kSymbolCodes.size(); ++k) {
        const int x = 8 * static_cast<int>(2 + 3 * k) - 4;
        const QRect area(x, 14, 24, 28);
        // The same glyph drawn where text of row 2 would stand (y 18).
        lcd().clear_monitor();
        lcd().draw_glyph(kSymbolCodes[k], x, 18);
        // The box of the directly drawn glyph is moved down by 2 and cut out of the earlier
        // picture. Equal pixels mean that show_display() drew the same glyph at y 20 instead of
        // 18.
        const QRect atTextLine = ink_box(area);
        ASSERT_FALSE(atTextLine.isNull()) << "code " << kSymbolCodes[k];
        EXPECT_EQ(shown.copy(atTextLine.translated(0, 2)), image().copy(atTextLine))
            << "code " << kSymbolCodes[k];
        symbols.push_back(image().copy(atTextLine));
    }
    // Each pair is compared once; two codes that fell back to the same drawing would pass the
    // position check above but fail here.
    for (std::size_t a = 0; a < symbols.size(); ++a) {
        for (std::size_t b = a + 1; b < symbols.size(); ++b) {
            EXPECT_NE(symbols[a], symbols[b]) << kSymbolCodes[a] << " vs " << kSymbolCodes[b];
        }
    }
    // The glyph fonts of the codes, regular, with their sizes.
    const DrawnText* star = recorder().text_at(8 * 5 - 4, 20);
    // Code 11 is the second symbol (k = 1), so it stands in column 5 at x 36, with y = 18 + 2.
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->font.face, FontFace::Wingdings2);
    EXPECT_EQ(star->font.pointSize, 8);
    EXPECT_EQ(star->text, "\xEA");
}

// The symbols with the Wingdings fonts: the character, the face by the code's range and the
// size (10 for "Wingdings", 8 for "Wingdings 2" and "Wingdings 3").
TEST_F(ShowDisplay, EverySymbolHasItsCharacterFaceAndSize) {
    struct Symbol {
        int code;
        const char* character;
        FontFace face;
        int pointSize;
    };
    const Symbol symbols[] = {
        {1, "*", FontFace::Wingdings, 10},     {11, "\xEA", FontFace::Wingdings2, 8},
        {21, "t", FontFace::Wingdings3, 8},    {22, "u", FontFace::Wingdings3, 8},
        {23, "\xA1", FontFace::Wingdings3, 8}, {24, "\xA2", FontFace::Wingdings3, 8},
        {25, "p", FontFace::Wingdings3, 8},    {26, "q", FontFace::Wingdings3, 8},
    };
    std::string row(kDisplayColumns, ' ');
    // Here symbol k starts at index 3k, column 3k + 1: code 1 is found at x 4 and code 11 at x 28.
    // The line of row 3 is y 32, and the glyph offset makes it 34.
    for (std::size_t k = 0; k < std::size(symbols); ++k)
        row[3 * k] = static_cast<char>(symbols[k].code);
    set_row(3, row);
    lcd().show_display(true, 0);
    for (std::size_t k = 0; k < std::size(symbols); ++k) {
        const Symbol& symbol = symbols[k];
        const DrawnText* glyph = recorder().text_at(8 * static_cast<int>(3 * k + 1) - 4, 34);
        ASSERT_NE(glyph, nullptr) << "code " << symbol.code;
        EXPECT_EQ(glyph->text, symbol.character) << "code " << symbol.code;
        EXPECT_EQ(glyph->font.face, symbol.face) << "code " << symbol.code;
        EXPECT_EQ(glyph->font.pointSize, symbol.pointSize) << "code " << symbol.code;
        EXPECT_FALSE(glyph->font.bold) << "code " << symbol.code;
    }
}

TEST_F(ShowDisplay, OwnFontGlyphTableDrawsEverySymbolInBrelvanSim) {
    station().glyphTable = own_font_glyph_table();
    std::string row(kDisplayColumns, ' ');
    for (std::size_t k = 0; k < kSymbolCodes.size(); ++k)
        row[1 + 3 * k] = static_cast<char>(kSymbolCodes[k]);
    set_row(5, row);
    lcd().show_display(true, 0);
    // Paired by index with kSymbolCodes: 1 is 'A', 11 is 'B', 21 is 'D', 22 is 'C', and so on to
    // 26 as 'G'.
    const std::string expected = "ABDCFEHG";
    for (std::size_t k = 0; k < kSymbolCodes.size(); ++k) {
        const int x = 8 * static_cast<int>(2 + 3 * k) - 4;
        const DrawnText* glyph = recorder().text_at(x, 14 * 4 + 6);
        ASSERT_NE(glyph, nullptr) << "code " << kSymbolCodes[k];
        EXPECT_EQ(glyph->text, std::string(1, expected[k]));
        EXPECT_EQ(glyph->font.face, FontFace::BrelvanSim);
        EXPECT_EQ(glyph->font.pointSize, 10);
        EXPECT_FALSE(glyph->font.bold);
        // The record proves only which character was asked for; ink proves that the font has a
        // shape for it. The area is 24 wide, the distance to the next symbol, so a neighbour
        // cannot supply the ink.
        EXPECT_GT(ink(QRect(x, 14 * 4 + 6, 24, 16)), 0) << "code " << kSymbolCodes[k];
    }
}

TEST_F(ShowDisplay, CodesWithoutASymbolAndBrokenGlyphTablesDrawNothing) {
    set_row(1, "\x02\x0c\x1b\x1d\x1e\x1f");  // codes 2, 12, 27, 29, 30, 31
    lcd().show_display(true, 0);
    EXPECT_EQ(ink(image().rect()), 0);

    // A 31-character table still leaves codes 30 and 31 empty.
    station().glyphTable = std::string(31, '*');
    set_row(1, "\x1e\x1f");
    lcd().show_display(true, 0);
    EXPECT_EQ(ink(image().rect()), 0);

    // Only code 1 has a character in these short tables; nothing reads beyond them.
    set_row(1, "\x01  \x0b  \x15  \x1a");
    // Tables of 0, 1 and 5 characters: the first leaves even code 1 without a symbol, the others
    // serve code 1 but end before 11, 21 and 26.
    for (const std::string& table : {std::string(), std::string("*"), std::string(5, '*')}) {
        station().glyphTable = table;
        lcd().show_display(true, 0);
        // Columns 1 to 3 only; the next code stands in column 4 at x 28. If the whole surface has
        // no more ink than this area, the other three codes drew nothing.
        const int envelope = ink(QRect(0, 0, 24, 28));
        EXPECT_EQ(envelope > 0, !table.empty()) << "table of " << table.size();
        EXPECT_EQ(ink(image().rect()), envelope) << "table of " << table.size();
    }
}

TEST_F(ShowDisplay, DisplayColourOneDrawsBlackOnWhite) {
    // Plain text, bold text and glyphs are all on the surface, so each way of drawing has to
    // follow the display colour.
    set_row(1, "   DISPLAY-Test ");
    set_row(3, "    DSC: 211234567", "BBBBBBB");
    set_row(4, "\x01 \x0b \x15");
    for (const int colour : {0, 1}) {
        station().settings.displayColour = colour;
        lcd().show_display(true, 16);
        const Rgb background = colour == 1 ? kWhite : kYellow;
        // The set must match exactly: a smoothed edge pixel would add a third colour, and a
        // leftover of the other background would too.
        EXPECT_EQ(colours(), (std::set<QRgb>{rgb(kBlack), rgb(background)})) << colour;
        EXPECT_EQ(lcd().background(), background);
    }
}

TEST_F(ShowDisplay, NotPoweredPaintsTheWholeSurfaceGreen) {
    set_row(1, "   DISPLAY-Test ");
    // Text and big channel are both set, yet a single colour is expected: without power the buffer
    // is ignored.
    buffer().bigChannel = true;
    lcd().show_display(false, 16);
    EXPECT_EQ(colours(), std::set<QRgb>{rgb(kPowerOffGreen)});
    EXPECT_EQ(presents(), 1);
    // The brush is not left green for the next screen.
    EXPECT_EQ(surface().brush_colour(), kYellow);
}

TEST_F(ShowDisplay, TextOfEveryFontLeavesOnlyTheTwoLcdColours) {
    // Exactly 25 characters, one for each column, with the first 11 bold, so that accented letters
    // and signs are drawn in both weights.
    set_row(6, "\xe4\xf6\xfc\xdf\x80 ()[]{}<>!?$%&/=+-*#", "BBBBBBBBBBB");
    lcd().show_display(true, 0);
    // The following texts, labels and arrows may overlap. Only the set of colours is checked, and
    // any smoothing in one of these fonts would add to it.
    lcd().select_font(FontFace::Arial, 7, false);
    lcd().surface().text_out(2, 2, "Routine Distress 0123");
    lcd().select_font(FontFace::Arial, 18, true);
    lcd().surface().text_out(2, 20, "CHAN: 16 \xb0");
    lcd().male_funktions_tasten(5);
    lcd().zeige_menue_band_pfeile();
    EXPECT_EQ(colours(), (std::set<QRgb>{rgb(kBlack), rgb(kYellow)}));
}

}  // namespace
}  // namespace brelvan
