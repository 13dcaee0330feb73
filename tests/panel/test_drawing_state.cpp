// What each primitive and writer leaves selected on the surface: the next text drawn without
// a font of its own takes it (the channel-selection screen's "CHAN:" is drawn in the bold
// Arial 10 that clearing the monitor selects, a summary page's lines in its title's font).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "panel/core/writers.h"
#include "panel/support/writers_fixture.h"

namespace brelvan {
namespace {

enum class Weight { Bold, Regular, Kept, Open };  // Kept: as selected before; Open: not stated
// Normal checks both the brush and the text colour, BrushBackground only the brush, and Open
// neither.
enum class Colours { Normal, BrushBackground, Open };

// One line of the table: a drawing step and the state expected after it. A field marked as not
// stated is skipped by the checks, so a row claims no more than it names.
struct Leaves {
    const char* name;
    std::function<void()> draw;
    // Compared only together with the point size. In the male_doppelrahmen row, whose size is 0,
    // the value given here is just a placeholder.
    FontFace face;
    int pointSize;  // 0: the font is not stated
    Weight weight;
    int penWidth;  // 0: not stated
    // False means that the pen colour is not checked, not that it differs from black.
    bool blackPen;
    Colours colours;
};

class DrawingState : public WritersFixture {
  protected:
    // Rows 1 and 7 of the display buffer; row 7 ends in a star glyph.
    void fill_rows() {
        // Row 7 ends in a glyph so that the last thing drawn is not plain text; the table expects
        // Fixedsys 8 regular after it.
        lcd.buffer().text[0] = "   DISPLAY-Test";
        lcd.buffer().attr[0] = "BBBBBBBBB";
        lcd.buffer().text[6] = std::string("  OK ") + '\x0B';
        lcd.buffer().attr[6] = "BBBBBB";
    }
    // Layout 0 comes with a caption and the speaker, the other layout with neither. Nothing has to
    // be drawn here: the level is kept in the display buffer and show_display draws it.
    void level(int layout) {
        lcd.male_regler(layout == 0 ? "Volume:" : "", 0, layout, layout == 0, 7, 20);
    }
};

// Runs every row of the table twice from a deliberately foreign state and compares only what the
// row states.
TEST_F(DrawingState, EachPrimitiveAndWriterLeavesItsFontPenAndColours) {
    texts.screenTitle = "DSC CALL";
    texts.selectionTitle = "PRIORITY";
    texts.bandText = "EXIT|BACK||ENT";
    texts.summaryLineCount = 6;
    for (int i = 0; i < kSummaryLines; ++i)
        texts.summaryLines[i] = "line";
    // The closures capture the fixture and its texts by reference and are called further down in
    // this same test, while both still exist.
    const std::vector<Leaves> table{
        {"clear_monitor", [&] { lcd.clear_monitor(); }, FontFace::Arial, 10, Weight::Bold, 0, false,
         Colours::BrushBackground},
        {"show_display, text rows ending in a glyph",
         [&] {
             fill_rows();
             lcd.show_display(true, 16);
         },
         FontFace::Fixedsys, 8, Weight::Regular, 0, false, Colours::Open},
        {"show_display, full-screen level bar",
         [&] {
             level(0);
             lcd.show_display(true, 16);
         },
         FontFace::Arial, 10, Weight::Bold, 1, false, Colours::BrushBackground},
        {"show_display, framed level bar",
         [&] {
             level(1);
             lcd.show_display(true, 16);
         },
         FontFace::Arial, 10, Weight::Bold, 1, false, Colours::Normal},
        {"paint_channel",
         [&] {
             lcd.buffer().bigChannel = true;
             lcd.paint_channel(16);
         },
         FontFace::Arial, 38, Weight::Bold, 0, false, Colours::Open},
        {"male_funktions_tasten", [&] { lcd.male_funktions_tasten(1); }, FontFace::Arial, 8,
         Weight::Kept, 0, false, Colours::Normal},
        {"male_doppelrahmen", [&] { lcd.male_doppelrahmen(); }, FontFace::Arial, 0, Weight::Open, 1,
         false, Colours::Open},
        {"title_bar", [&] { title_bar(lcd, "TITLE"); }, FontFace::Arial, 8, Weight::Kept, 1, true,
         Colours::Normal},
        {"menu_frame", [&] { menu_frame(lcd, " MENU ", false); }, FontFace::Arial, 8, Weight::Kept,
         1, true, Colours::Normal},
        {"menu_frame with soft keys", [&] { menu_frame(lcd, "MENU", true); }, FontFace::Arial, 8,
         Weight::Kept, 1, true, Colours::Normal},
        {"soft_key_band", [&] { soft_key_band(lcd, texts); }, FontFace::Arial, 10, Weight::Open, 0,
         false, Colours::Normal},
        {"wide_soft_key", [&] { wide_soft_key(lcd, "CANCEL"); }, FontFace::Arial, 10, Weight::Open,
         0, false, Colours::Normal},
        {"two_soft_keys", [&] { two_soft_keys(lcd, "LEFT", "RIGHT"); }, FontFace::Arial, 10,
         Weight::Open, 0, false, Colours::Normal},
        {"summary_page", [&] { summary_page(lcd, texts); }, FontFace::Arial, 8, Weight::Bold, 0,
         false, Colours::Normal},
        {"priority_list", [&] { priority_list(lcd, texts); }, FontFace::Arial, 10, Weight::Open, 0,
         false, Colours::Normal},
        {"nature_list", [&] { nature_list(lcd, texts); }, FontFace::Arial, 10, Weight::Open, 0,
         false, Colours::Normal},
        {"channel_choice", [&] { channel_choice(lcd, texts, 16, 16); }, FontFace::Arial, 10,
         Weight::Open, 0, false, Colours::Normal},
    };
    for (const Leaves& row : table) {
        // Two runs are needed to tell Kept from a fixed weight: a step that always selected bold
        // would pass after bold and fail after regular.
        for (const bool boldBefore : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (boldBefore ? " after bold" : " after regular"));
            // A state that no step restores by chance: another face, size and weight,
            // inverse colours, a wide pen in the background colour.
            lcd.buffer() = DisplayBuffer{};
            // The buffer has been reset just before, because a level bar or big channel left by an
            // earlier row would change what the next show_display draws. Size 12 appears in no row
            // of the table, so a font left unselected is noticed.
            lcd.select_font(FontFace::Fixedsys, 12, boldBefore);
            lcd.do_inverse_color();
            // No row expects a width of 5, and the background colour cannot pass for a black pen.
            surface.set_pen_width(5);
            surface.set_pen_colour(lcd.background());

            row.draw();

            const Font font = surface.font();
            // Size 0 skips the face as well, since the two are stated together.
            if (row.pointSize != 0) {
                EXPECT_EQ(font.face, row.face);
                EXPECT_EQ(font.pointSize, row.pointSize);
            }
            if (row.weight == Weight::Bold) {
                EXPECT_TRUE(font.bold);
            }
            if (row.weight == Weight::Regular) {
                EXPECT_FALSE(font.bold);
            }
            if (row.weight == Weight::Kept) {
                // The font selected before the step had the weight boldBefore, so an equal weight
                // afterwards means it was carried over.
                EXPECT_EQ(font.bold, boldBefore);
            }
            if (row.penWidth != 0) {
                EXPECT_EQ(surface.pen_width(), row.penWidth);
            }
            if (row.blackPen) {
                EXPECT_EQ(surface.pen_colour(), kBlack);
            }
            // Inverse colours were set before the step, so a step that leaves the brush alone
            // fails here.
            if (row.colours != Colours::Open) {
                EXPECT_EQ(surface.brush_colour(), lcd.background());
            }
            // Normal goes one step further than BrushBackground and wants black text too;
            // otherwise text drawn next could vanish into the background.
            if (row.colours == Colours::Normal) {
                EXPECT_EQ(font.colour, kBlack);
            }
        }
    }
}

}  // namespace
}  // namespace brelvan
