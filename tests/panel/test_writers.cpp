/*
 * Checks the panel's drawing functions by the calls they make rather than by pixels. Label
 * splitting, name tables and station cursor steps are tested as plain functions; the other tests
 * draw through lcd onto a recording surface and then look up texts, fills, lines and floods by
 * content or position. Tests that look up the drawings of several cases clear the records in
 * between, or an earlier drawing could answer for a later one. expect_normal_colours() guards the
 * rule shared by the writers: whoever switches to inverse colours hands lcd back in normal ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "panel/core/writers.h"
#include "panel/support/writers_fixture.h"

namespace brelvan {
namespace {

// --- Item accessors and label counting ---------------------------------------------------

TEST(BandLabels, CountReadsLabelsFromTheFront) {
    // A '|' ends a label and does not start a new one. "EXIT|||HORN|" therefore has four labels,
    // two of them empty, and "EXIT|BACK||ENT" has four with or without the last '|'. A lone "|" is
    // one empty label, while an empty text has none.
    struct Case {
        const char* text;
        int labels;
    };
    const Case cases[] = {
        {"EXIT|||HORN|", 4},
        {"EXIT||||", 4},
        {"EXIT|BACK||ENT", 4},
        {"EXIT|BACK||ENT|", 4},
        {"", 0},
        {"|", 1},
        {"A", 1},
        {"A|B|C|D|E|F|", 6},
        {"||", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(band_label_count(c.text), c.labels) << c.text;
}

TEST(ItemAccessors, GiveTheNthItemAndEmptyBeyondTheText) {
    struct Case {
        const char* text;
        int n;
        const char* item;
    };
    // Items count from 0. An empty result can mean an empty item (n = 2 of "EXIT|BACK||ENT") or
    // one past the end (n = 4), so a caller who needs to know which has to ask band_label_count().
    // Spaces inside an item are kept, as " CALL " shows.
    const Case cases[] = {
        {"EXIT|BACK||ENT", 0, "EXIT"},
        {"EXIT|BACK||ENT", 1, "BACK"},
        {"EXIT|BACK||ENT", 2, ""},
        {"EXIT|BACK||ENT", 3, "ENT"},
        {"EXIT|BACK||ENT", 4, ""},
        {"EXIT|BACK||ENT", 99, ""},
        {"EXIT|BACK||ENT", -1, ""},
        {"A|B|", 1, "B"},
        {"A|B|", 2, ""},
        {"", 0, ""},
        {" CALL |x", 0, " CALL "},
    };
    for (const Case& c : cases) {
        // Band and menu texts share one format, so both accessors have to agree on each case.
        EXPECT_EQ(band_item(c.text, c.n), c.item) << c.text << " #" << c.n;
        EXPECT_EQ(menu_item(c.text, c.n), c.item) << c.text << " #" << c.n;
    }
}

TEST(NameTables, HoldTheFixedNamesAndNothingOutside) {
    EXPECT_EQ(priority_name(0), "Routine");
    EXPECT_EQ(priority_name(3), "Distress");
    EXPECT_EQ(nature_name(0), "Test");
    EXPECT_EQ(nature_name(2), "Fire,Explosion");
    EXPECT_EQ(nature_name(12), "EPIRB emission");
    // 4 is the first index past the four priorities, as 13 is for the natures below. Such an index
    // yields an empty name, which lets the list writers run past the end of a table and get blank
    // rows.
    for (const int entry : {-1, 4, 1000})
        EXPECT_EQ(priority_name(entry), "") << entry;
    for (const int entry : {-1, 13, 1000})
        EXPECT_EQ(nature_name(entry), "") << entry;
}

// --- Station list steps --------------------------------------------------------------

TEST(StationSteps, CursorRunsFromZeroToTheStationCountInAFourRowWindow) {
    ScreenTexts texts;
    // Six stations give seven cursor positions, 0 to 6.
    texts.stationCount = 6;
    struct Step {
        int top, cursor;
    };
    // The window shows top to top + 3. It stands still until the cursor would leave it: cursor 3
    // still fits with top 0, cursor 4 moves top to 1. At 6 a further step changes nothing.
    const Step down[] = {{0, 1}, {0, 2}, {0, 3}, {1, 4}, {2, 5}, {3, 6}, {3, 6}};
    for (const Step& expected : down) {
        // Each step works on the state left by the one before, so the order of the expected values
        // matters.
        station_step_down(texts);
        EXPECT_EQ(texts.stationTop, expected.top);
        EXPECT_EQ(texts.stationCursor, expected.cursor);
    }
    // On the way up the window again waits until the cursor passes its edge: top stays 3 down to
    // cursor 3 and follows from cursor 2 on. The same cursor can thus go with different tops,
    // depending on the direction it came from.
    const Step up[] = {{3, 5}, {3, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}, {0, 0}};
    for (const Step& expected : up) {
        station_step_up(texts);
        EXPECT_EQ(texts.stationTop, expected.top);
        EXPECT_EQ(texts.stationCursor, expected.cursor);
    }
}

TEST(StationSteps, EmptyBookKeepsTheCursorOnTheFirstItem) {
    ScreenTexts texts;
    // With no stations, position 0 is both the first and the last, so neither direction may move
    // the cursor or the window.
    texts.stationCount = 0;
    station_step_down(texts);
    EXPECT_EQ(texts.stationCursor, 0);
    station_step_up(texts);
    EXPECT_EQ(texts.stationCursor, 0);
    EXPECT_EQ(texts.stationTop, 0);
}

// --- Title bars --------------------------------------------------------------------------

using TitleBar = WritersFixture;

TEST_F(TitleBar, ClearsTheSurfaceAndCentresTheTextLightOnBlack) {
    title_bar(lcd, "DSC CALL");
    ASSERT_FALSE(surface.fills().empty());
    // The clearing fill has to come first; later it would wipe out the bar and the title.
    EXPECT_EQ(surface.fills().front().rect, (Rect{0, 0, kLcdWidth, kLcdHeight}));
    EXPECT_EQ(surface.fills().front().colour, lcd.background());
    const DrawnFill* bar = fill_of({0, 0, kLcdWidth, 16});
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->colour, kBlack);

    const DrawnText* title = surface.find_text("DSC CALL");
    ASSERT_NE(title, nullptr);
    // Centred by the recorded width with integer division, so an odd remainder puts the title half
    // a pixel to the left.
    EXPECT_EQ(title->x, (kLcdWidth - title->width) / 2);
    EXPECT_EQ(title->y, 2);
    EXPECT_EQ(title->font.pointSize, 8);
    // The title is light on dark: its letters have the background colour and the brush behind them
    // is black, matching the bar.
    EXPECT_EQ(title->font.colour, lcd.background());
    EXPECT_EQ(title->brush, kBlack);
    // Three short strokes on each side of the title; the right ones mirror the left ones at the
    // same distance from the edge.
    for (const int y : {3, 7, 11}) {
        EXPECT_TRUE(has_line({4, y}, {14, y})) << y;
        EXPECT_TRUE(has_line({kLcdWidth - 4, y}, {kLcdWidth - 14, y})) << y;
    }
    expect_normal_colours("title_bar");
    EXPECT_EQ(surface.pen_colour(), kBlack);
}

TEST_F(TitleBar, MenuFrameTrimsTheTitleAndFramesDownToTheSoftKeys) {
    // The spaces around the title must be gone before it is centred. Uneven as they are here,
    // three before and two after, they would otherwise shift the word.
    menu_frame(lcd, "   SETUP  ", true);
    const DrawnText* title = surface.text_at((kLcdWidth - surface.text_width("SETUP")) / 2, 2);
    ASSERT_NE(title, nullptr) << surface.dump();
    EXPECT_EQ(title->text, "SETUP");
    EXPECT_TRUE(surface.has_text("EXIT"));
    ASSERT_FALSE(surface.lines().empty());
    // The frame is the line with four points, open at one side; the strokes of the title bar have
    // only two. Its second point is a lower corner, so its y tells how far down the frame reaches.
    const auto frame = std::find_if(surface.lines().begin(), surface.lines().end(),
                                    [](const DrawnLine& l) { return l.points.size() == 4; });
    // The iterator may be read only if something was found, hence ASSERT and not EXPECT.
    ASSERT_NE(frame, surface.lines().end());
    EXPECT_EQ(frame->points[1].y, kLcdHeight - 22);
    EXPECT_EQ(frame->penWidth, 3);

    // Without clearing, the search below would find the first frame again. Clearing also ends the
    // use of title and frame, which refer to the old records.
    surface.clear_records();
    menu_frame(lcd, "SETUP", false);
    EXPECT_FALSE(surface.has_text("EXIT"));
    const auto plain = std::find_if(surface.lines().begin(), surface.lines().end(),
                                    [](const DrawnLine& l) { return l.points.size() == 4; });
    ASSERT_NE(plain, surface.lines().end());
    // With no EXIT key to leave room for, the frame runs 20 pixels further down than before.
    EXPECT_EQ(plain->points[1].y, kLcdHeight - 2);
    expect_normal_colours("menu_frame");
}

// --- Soft keys ---------------------------------------------------------------------------

using SoftKeys = WritersFixture;

TEST_F(SoftKeys, BlankLabelLeavesABackgroundKeyAndFourLabelsNeedNoArrows) {
    texts.bandText = "EXIT|BACK||ENT";
    soft_key_band(lcd, texts);
    const char* expected[] = {"EXIT", "BACK", "", "ENT"};
    for (int i = 0; i < 4; ++i) {
        // Keys repeat every 44 pixels and are 42 wide: key 1 covers x 56 to 98. Looking up texts
        // by this area finds a label wherever it is centred within the key.
        const int x0 = 44 * i;
        const auto drawn = surface.texts_in_rect({x0 + 12, 88, x0 + 54, 104});
        if (expected[i][0] == '\0') {
            EXPECT_TRUE(drawn.empty()) << "key " << i;
            // A blank key is still painted, in the background colour, so that a label of the
            // previous screen disappears. This fill ends at y 102, two pixels above the lower edge
            // of a labelled key.
            const DrawnFill* blank = fill_of({x0 + 12, 88, x0 + 54, 102});
            ASSERT_NE(blank, nullptr);
            EXPECT_EQ(blank->colour, lcd.background());
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u) << "key " << i << "\n" << surface.dump();
        EXPECT_EQ(drawn[0]->text, expected[i]);
        // Labels are centred on x0 + 34, so key 1 has its middle at 78.
        EXPECT_EQ(drawn[0]->x, x0 + 34 - drawn[0]->width / 2);
        EXPECT_EQ(drawn[0]->y, 88);
        EXPECT_TRUE(drawn[0]->inverse);
        EXPECT_EQ(drawn[0]->font.face, FontFace::Arial);
        EXPECT_EQ(drawn[0]->font.pointSize, 10);
    }
    // These are the two spots where the band arrows are drawn; four labels fit on the four keys,
    // so both stay empty.
    EXPECT_EQ(surface.text_at(1, 90), nullptr);
    EXPECT_EQ(surface.text_at(187, 90), nullptr);
    expect_normal_colours("soft_key_band");
    EXPECT_EQ(surface.font().pointSize, 10);
}

TEST_F(SoftKeys, OffsetRotatesThroughTheLabelsAndMoreThanFourShowArrows) {
    texts.bandText = "L0|L1|L2|L3|L4|L5|";
    struct Case {
        int offset;
        std::vector<std::string> shown;
    };
    // Key i shows label offset + i, less 6 when that passes the end. Offset 3 gives labels 3, 4, 5
    // and then 6 - 6 = 0. With offset 9 the last key asks for 12 - 6 = 6, which does not exist, so
    // it stays blank.
    const Case cases[] = {
        {0, {"L0", "L1", "L2", "L3"}},
        {3, {"L3", "L4", "L5", "L0"}},
        {5, {"L5", "L0", "L1", "L2"}},
        // Reduced once only: beyond that the keys stay blank.
        {9, {"L3", "L4", "L5", ""}},
    };
    for (const Case& c : cases) {
        surface.clear_records();
        texts.bandOffset = c.offset;
        soft_key_band(lcd, texts);
        for (int i = 0; i < 4; ++i) {
            const auto drawn = surface.texts_in_rect({44 * i + 12, 88, 44 * i + 54, 104});
            // A blank key records no text at all; the empty string stands for it in the
            // comparison.
            const std::string label = drawn.empty() ? "" : drawn[0]->text;
            EXPECT_EQ(label, c.shown[i]) << "offset " << c.offset << " key " << i;
        }
        EXPECT_NE(surface.text_at(1, 90), nullptr) << "offset " << c.offset;
        EXPECT_NE(surface.text_at(187, 90), nullptr) << "offset " << c.offset;
        // The arrows are drawn in a glyph font, yet the label font has to be the one selected
        // afterwards.
        EXPECT_EQ(surface.font().face, FontFace::Arial);
        EXPECT_EQ(surface.font().pointSize, 10);
    }
}

TEST_F(SoftKeys, WideAndTwoKeysAreInverseAndEmptyTextsDrawNothing) {
    wide_soft_key(lcd, "SEND");
    const DrawnText* wide = surface.find_text("SEND");
    ASSERT_NE(wide, nullptr);
    // The label is centred on x 94; the key itself runs from 13 to 185.
    EXPECT_EQ(wide->x, 94 - wide->width / 2);
    EXPECT_TRUE(wide->inverse);
    EXPECT_NE(fill_of({13, 88, 185, 104}), nullptr);
    expect_normal_colours("wide_soft_key");

    surface.clear_records();
    two_soft_keys(lcd, "YES", "NO");
    const DrawnText* yes = surface.find_text("YES");
    const DrawnText* no = surface.find_text("NO");
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    // The two labels are centred on x 54 and 144, each over its own key, with a gap from 97 to 103
    // between the keys.
    EXPECT_EQ(yes->x, 54 - yes->width / 2);
    EXPECT_EQ(no->x, 144 - no->width / 2);
    EXPECT_NE(fill_of({13, 88, 97, 104}), nullptr);
    EXPECT_NE(fill_of({103, 88, 185, 104}), nullptr);
    expect_normal_colours("two_soft_keys");

    surface.clear_records();
    // An empty text leaves even the key area untouched. This differs from soft_key_band(), where
    // an empty label paints the key in the background colour.
    wide_soft_key(lcd, "");
    two_soft_keys(lcd, "", "");
    EXPECT_TRUE(surface.texts().empty());
    EXPECT_TRUE(surface.fills().empty());
}

// The band arrows: glyphs 21 and 22 in "Wingdings 3" 8, or in the own font at 10.
TEST_F(SoftKeys, BandArrowsInEitherGlyphFont) {
    struct Case {
        bool ownFont;
        const char* left;
        const char* right;
        FontFace face;
        int pointSize;
    };
    const Case cases[] = {{false, "t", "u", FontFace::Wingdings3, 8},
                          {true, "D", "C", FontFace::BrelvanSim, 10}};
    for (const Case& c : cases) {
        // The station's table alone decides which font the arrows use, and with it their
        // characters and size; the call that draws them is the same.
        station.glyphTable = c.ownFont ? own_font_glyph_table() : wingdings_glyph_table();
        surface.clear_records();
        lcd.zeige_menue_band_pfeile();
        // Spelling out the type of the first pair fixes the element type of the list, so the
        // second can be written with plain braces.
        for (const auto& [x, text] : {std::pair{1, c.left}, {187, c.right}}) {
            const DrawnText* arrow = surface.text_at(x, 90);
            ASSERT_NE(arrow, nullptr) << x;
            EXPECT_EQ(arrow->text, text) << x;
            EXPECT_EQ(arrow->font.face, c.face) << x;
            EXPECT_EQ(arrow->font.pointSize, c.pointSize) << x;
            EXPECT_FALSE(arrow->font.bold) << x;
        }
    }
}

TEST_F(SoftKeys, FixedLabelSetsOfEachKind) {
    struct Case {
        int kind;
        bool exitAndBack;
        const char* right;  // "" when none
    };
    // Kinds 14 to 16 show the same right label as 4 to 6 but without EXIT and BACK. Kind 2 has
    // only those two, and 0 and 7 stand for values without a label set, which draw nothing.
    const Case cases[] = {
        {1, true, " ENT "},   {2, true, ""},      {3, true, " CALL "},  {4, true, " 123 "},
        {5, true, " !$? "},   {6, true, " ABC "}, {14, false, " 123 "}, {15, false, " !$? "},
        {16, false, " ABC "}, {0, false, ""},     {7, false, ""},
    };
    for (const Case& c : cases) {
        surface.clear_records();
        lcd.male_funktions_tasten(c.kind);
        // The spaces are part of the fixed labels and widen the inverse field round the word, so
        // they are compared as well.
        EXPECT_EQ(text_at(20, 86), c.exitAndBack ? "EXIT " : "") << "kind " << c.kind;
        EXPECT_EQ(text_at(60, 86), c.exitAndBack ? "BACK " : "") << "kind " << c.kind;
        EXPECT_EQ(text_at(155, 86), c.right) << "kind " << c.kind;
        // For kinds without labels this loop has nothing to check; the three position checks above
        // cover them. The fixed labels use Arial 8, not the 10 of soft_key_band().
        for (const DrawnText& label : surface.texts()) {
            EXPECT_TRUE(label.inverse) << label.text;
            EXPECT_EQ(label.font.face, FontFace::Arial);
            EXPECT_EQ(label.font.pointSize, 8);
        }
        expect_normal_colours("male_funktions_tasten");
    }
}

TEST_F(SoftKeys, FixedLabelsKeepTheSelectedWeight) {
    for (const bool bold : {true, false}) {
        surface.clear_records();
        // male_funktions_tasten() replaces face and size but takes over the weight that was
        // selected before. A caller therefore has to choose the weight first, and an earlier bold
        // text would otherwise show in the labels.
        lcd.select_font(FontFace::Fixedsys, 8, bold);
        lcd.male_funktions_tasten(1);
        for (const char* label : {"EXIT", "BACK", "ENT"}) {
            const DrawnText* drawn = surface.find_text(label);
            ASSERT_NE(drawn, nullptr) << label;
            EXPECT_EQ(drawn->font.bold, bold) << label;
        }
    }
}

// --- Centred text ------------------------------------------------------------------------

using CentredText = WritersFixture;

TEST_F(CentredText, StandsAtHalfTheRestOfTheWidthRoundedDown) {
    // The texts differ in width, so both even and odd remainders can occur. The empty one has no
    // width to subtract and is still recorded as a text, starting at 201 / 2 = 100.
    for (const char* text : {"A", "AB", "NO POSITION", "TRANSMITTING", ""}) {
        surface.clear_records();
        lcd.monitor_image_cenTextout(40, text);
        ASSERT_EQ(surface.texts().size(), 1u) << text;
        const DrawnText& drawn = surface.texts().front();
        // A width of 8, for instance, gives 193 / 2 = 96.
        EXPECT_EQ(drawn.x, (201 - drawn.width) / 2) << text;
        EXPECT_EQ(drawn.y, 40) << text;
    }
}

// --- Box and double frame -----------------------------------------------------------------

using Frames = WritersFixture;

TEST_F(Frames, BoxAndDoubleFrameRunTheirOutlines) {
    // Turns the points into plain pairs, so that a whole outline can be compared with a list of
    // numbers in one step.
    const auto points = [](const DrawnLine& line) {
        std::vector<std::pair<int, int>> xy;
        for (const Point& p : line.points)
            xy.emplace_back(p.x, p.y);
        return xy;
    };
    using Outline = std::vector<std::pair<int, int>>;
    surface.set_pen_width(3);
    // The third argument is the height and the fourth the width: from (10, 20) the box reaches x =
    // 10 + 40 = 50 and y = 20 + 30 = 50. Swapping them would give a box to (40, 60).
    lcd.male_box(10, 20, 30, 40);
    ASSERT_EQ(surface.lines().size(), 1u);
    // The first corner is repeated at the end, since the line is closed only by returning to its
    // start.
    EXPECT_EQ(points(surface.lines()[0]),
              (Outline{{10, 20}, {50, 20}, {50, 50}, {10, 50}, {10, 20}}));
    EXPECT_EQ(surface.lines()[0].penWidth, 3) << "the box keeps the current pen";

    surface.clear_records();
    // Unlike the box, the double frame chooses its own pens, 1 outside and 4 inside. The pen of 3
    // set above must not show in either, and width 1 is left for whoever draws next.
    lcd.male_doppelrahmen();
    ASSERT_EQ(surface.lines().size(), 2u);
    EXPECT_EQ(points(surface.lines()[0]), (Outline{{2, 2}, {2, 83}, {199, 83}, {199, 2}, {2, 2}}));
    EXPECT_EQ(surface.lines()[0].penWidth, 1);
    EXPECT_EQ(points(surface.lines()[1]), (Outline{{6, 6}, {6, 79}, {195, 79}, {195, 6}, {6, 6}}));
    EXPECT_EQ(surface.lines()[1].penWidth, 4);
    EXPECT_EQ(surface.pen_width(), 1);
}

// --- Summary page ------------------------------------------------------------------------

class SummaryPage : public WritersFixture {
  protected:
    // All lines are filled, including those beyond the summaryLineCount of a test, so a row drawn
    // past the count would be noticed. Each text carries its number counted from 1, one more than
    // its index, and so tells which line a row shows.
    void SetUp() override {
        texts.screenTitle = "DSC CALL";
        for (int i = 0; i < kSummaryLines; ++i) {
            texts.summaryLines[i] = "line " + std::to_string(i + 1);
        }
    }
};

TEST_F(SummaryPage, ShowsFourLinesFromTheFirstAndAScrollThumb) {
    texts.summaryLineCount = 6;
    texts.firstSummaryLine = 3;
    summary_page(lcd, texts);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(text_at(4, 22 + 15 * r), "line " + std::to_string(3 + r)) << surface.dump();
    }
    EXPECT_FALSE(surface.has_text("line 2"));
    EXPECT_FALSE(surface.has_text("line 7"));
    EXPECT_TRUE(surface.has_text("CALL"));
    // The track runs from y 14 to 82, 68 pixels. The first line, 3 of 6, puts the thumb 2 * 68 / 6
    // = 22.67, rounded 23, below its top, at y 37. The thumb is 34 high and ends at 71.
    EXPECT_TRUE(has_line({196, 14}, {196, 82}));
    EXPECT_TRUE(has_line({196, 37}, {201, 37}));  // b = 23
    EXPECT_TRUE(has_line({196, 71}, {201, 71}));  // b + h, h = 34
    // The fill starts at one point and spreads up to the black outline, so the seed has to lie
    // inside the thumb. It is set 3 pixels below the upper line, 37 + 3 = 40.
    ASSERT_EQ(surface.floods().size(), 1u);
    EXPECT_EQ(surface.floods()[0].seed.x, 198);
    EXPECT_EQ(surface.floods()[0].seed.y, 40);
    EXPECT_EQ(surface.floods()[0].colour, kBlack);
    EXPECT_EQ(surface.presents(), 1);
    expect_normal_colours("summary_page");
}

TEST_F(SummaryPage, ThumbRoundsHalvesToEven) {
    // 68 / 8 = 8.5: the thumb starts at 8 (not 9) below the track top on the second line.
    texts.summaryLineCount = 8;
    texts.firstSummaryLine = 2;
    summary_page(lcd, texts);
    // The upper line is at 14 + 8 = 22 and the lower one at 22 + 26 = 48. Only the start tells the
    // two ways of rounding apart: 25.5 becomes 26 in both, but 8.5 would become 9 if halves went
    // up.
    EXPECT_TRUE(has_line({196, 22}, {201, 22})) << "b = round(8.5) = 8";
    EXPECT_TRUE(has_line({196, 48}, {201, 48})) << "h = round(25.5) = 26";
}

TEST_F(SummaryPage, FewLinesNoBarAndReceivedTitlesNoCallKey) {
    // Two lines fit into the four rows, so there is nothing to scroll and no thumb to fill.
    texts.summaryLineCount = 2;
    texts.firstSummaryLine = 1;
    texts.screenTitle = "RCVD DISTRESS";
    summary_page(lcd, texts);
    EXPECT_EQ(text_at(4, 22), "line 1");
    EXPECT_EQ(text_at(4, 37), "line 2");
    EXPECT_EQ(text_at(4, 52), "");
    EXPECT_TRUE(surface.floods().empty());
    EXPECT_FALSE(surface.has_text("CALL"));

    surface.clear_records();
    // Another title that gets no CALL key, this time with no lines at all: the area between title
    // and keys has to stay free of text.
    texts.screenTitle = "MMSI/GPS INFO";
    texts.summaryLineCount = 0;
    summary_page(lcd, texts);
    EXPECT_FALSE(surface.has_text("CALL"));
    EXPECT_TRUE(surface.has_text("MMSI/GPS INFO"));
    EXPECT_EQ(surface.texts_in_rect({0, 18, kLcdWidth, 82}).size(), 0u);
}

TEST_F(SummaryPage, CountersOutsideTheLinesDrawEmptyRowsAndKeepTheThumbOnTheTrack) {
    struct Case {
        int first, count;
    };
    const Case cases[] = {{9, 6}, {-3, 6}, {0, 5}, {40, 10}, {1, 500}, {8, 10}};
    for (const Case& c : cases) {
        surface.clear_records();
        texts.firstSummaryLine = c.first;
        texts.summaryLineCount = c.count;
        summary_page(lcd, texts);
        for (int r = 0; r < 4; ++r) {
            const int number = c.first + r;
            const std::string expected = number >= 1 && number <= kSummaryLines
                                             ? "line " + std::to_string(number)
                                             : std::string();
            EXPECT_EQ(text_at(4, 22 + 15 * r), expected) << c.first << "/" << c.count;
        }
        // Each count here is above 4, so the thumb is always drawn and filled once.
        ASSERT_EQ(surface.floods().size(), 1u);
        const int seed = surface.floods()[0].seed.y;
        // The seed lies 3 below the upper line of the thumb, so 17 belongs to a thumb at the very
        // top of the track, y 14. A seed outside the outline would let the fill run over the page.
        EXPECT_GE(seed, 17) << c.first << "/" << c.count;
        EXPECT_LT(seed, 82) << c.first << "/" << c.count;
    }
}

// --- List screens ------------------------------------------------------------------------

using ListScreens = WritersFixture;

TEST_F(ListScreens, NatureListStartsAfterTestAndMarksTheCursor) {
    texts.selectionTitle = "NATURE";
    // Row k shows entry k + top, so even with top 0 the first row is entry 1 and entry 0, "Test",
    // stays out of reach.
    texts.natureTop = 0;
    texts.natureCursor = 2;
    nature_list(lcd, texts);
    const std::vector<std::string> expected{"Undesignated", "Fire,Explosion", "Flooding",
                                            "Collision"};
    for (int k = 1; k <= 4; ++k) {
        const DrawnText* row = surface.text_at(4, 16 * k + 1);
        ASSERT_NE(row, nullptr) << surface.dump();
        EXPECT_EQ(row->text, expected[k - 1]);
        // The marked row is cursor - top, here 2. The cursor counts entries in the same way as the
        // names, not rows from 0.
        EXPECT_EQ(row->inverse, k == 2) << row->text;
    }
    EXPECT_TRUE(surface.has_text("NATURE"));
    EXPECT_EQ(surface.presents(), 1);
    expect_normal_colours("nature_list");
}

TEST_F(ListScreens, NatureListNeverOffersTestAndEndsWithEmptyRows) {
    // The range passes both ends of the table. With top -3 the rows stand for entries -2 to 1, so
    // only the last has a name; with top 14 all four are beyond the final entry, 12.
    for (int top = -3; top <= 14; ++top) {
        surface.clear_records();
        texts.natureTop = top;
        texts.natureCursor = top + 1;
        nature_list(lcd, texts);
        EXPECT_FALSE(surface.has_text("Test")) << "top " << top;
        for (int k = 1; k <= 4; ++k) {
            // The test for k + top >= 1 is needed because nature_name(0) would return "Test",
            // while the list has to leave that row empty.
            EXPECT_EQ(text_at(4, 16 * k + 1), k + top >= 1 ? nature_name(k + top) : "")
                << "top " << top << " row " << k;
        }
    }
}

TEST_F(ListScreens, PriorityVariantsOfferTheirEntries) {
    struct Case {
        int variant;
        std::vector<std::string> rows;
    };
    // Variant 0 leaves out Routine, variant 1 has the first three priorities and only variant 2
    // goes on to Distress. Rows without an entry stay empty.
    const Case cases[] = {
        {0, {"Safety", "Urgency", "", ""}},
        {1, {"Routine", "Safety", "Urgency", ""}},
        {2, {"Routine", "Safety", "Urgency", "Distress"}},
    };
    for (const Case& c : cases) {
        surface.clear_records();
        texts.priorityVariant = c.variant;
        texts.priorityTop = 0;
        texts.priorityCursor = 1;
        priority_list(lcd, texts);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(text_at(4, 16 * k + 1), c.rows[k - 1]) << "variant " << c.variant;
        }
        const DrawnText* first = surface.text_at(4, 17);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->inverse) << "cursor - top = 1 marks row 1";
        expect_normal_colours("priority_list");
    }
}

TEST_F(ListScreens, PriorityVariantZeroNeverOffersRoutine) {
    texts.priorityVariant = 0;
    // Tops below 0 are included because they could bring the left-out entry into view: variant 0
    // has to block it at any scroll position, not just hide it at top 0.
    for (int top = -2; top <= 4; ++top) {
        surface.clear_records();
        texts.priorityTop = top;
        priority_list(lcd, texts);
        EXPECT_FALSE(surface.has_text("Routine")) << "top " << top;
    }
}

// --- Channel choice ----------------------------------------------------------------------

using ChannelChoice = WritersFixture;

TEST_F(ChannelChoice, ShowsTheBandAndTwoDigits) {
    struct Case {
        int slot, channel;
        const char* band;
        const char* digits;
    };
    // Slots 57 and 58 lie on either side of the change from "ITU CH" to "Intership CH". Both kinds
    // show the last two digits of the channel, so 108 becomes "08" and 177 becomes "77".
    const Case cases[] = {
        {58, 108, "Intership CH", "08"},
        {69, 177, "Intership CH", "77"},
        {57, 88, "ITU CH", "88"},
        {1, 1, "ITU CH", "01"},
    };
    for (const Case& c : cases) {
        surface.clear_records();
        channel_choice(lcd, texts, c.slot, c.channel);
        EXPECT_EQ(text_at(4, 16), c.band) << c.slot;
        EXPECT_EQ(text_at(4, 36), "CHAN:");
        const DrawnText* digits = surface.text_at(88, 36);
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->text, c.digits) << c.slot;
        EXPECT_EQ(digits->font.pointSize, 14);
        bool boxed = false;  // male_box(80, 34, 28, 52) round the digits
        // Other lines are drawn as well, so each is compared with the wanted outline and one match
        // is enough. The corners follow from the argument order of male_box(): 80 + 52 = 132
        // across and 34 + 28 = 62 down.
        for (const DrawnLine& line : surface.lines()) {
            const std::vector<std::pair<int, int>> want{
                {80, 34}, {132, 34}, {132, 62}, {80, 62}, {80, 34}};
            std::vector<std::pair<int, int>> got;
            for (const Point& p : line.points)
                got.emplace_back(p.x, p.y);
            boxed = boxed || got == want;
        }
        EXPECT_TRUE(boxed) << c.slot;
        EXPECT_EQ(surface.presents(), 1);
        expect_normal_colours("channel_choice");
    }
}

TEST_F(ChannelChoice, ArrowsInWingdingsOrTheOwnFont) {
    station.glyphTable = wingdings_glyph_table();
    channel_choice(lcd, texts, 58, 108);
    // Both arrows stand at x 120, right of the digits and still inside the box that ends at 132.
    const DrawnText* up = surface.text_at(120, 38);
    const DrawnText* down = surface.text_at(120, 46);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up->text, "p");
    EXPECT_EQ(down->text, "q");
    EXPECT_EQ(up->font.face, FontFace::Wingdings3);
    // Smaller than the 8 of the band arrows, so that two fit above each other within the box.
    EXPECT_EQ(up->font.pointSize, 6);

    // The pointers up and down belong to the records being cleared, so they are looked up again
    // after the next drawing.
    surface.clear_records();
    station.glyphTable = own_font_glyph_table();
    // Confirms that lcd accepts the table as the own font. If it did not, the checks below would
    // fail for a reason that has nothing to do with channel_choice().
    ASSERT_TRUE(lcd.own_font_in_use());
    channel_choice(lcd, texts, 58, 108);
    up = surface.text_at(120, 38);
    down = surface.text_at(120, 46);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up->text, "H");
    EXPECT_EQ(down->text, "G");
    EXPECT_EQ(up->font.face, FontFace::BrelvanSim);
    EXPECT_EQ(up->font.pointSize, 10);
    EXPECT_FALSE(up->font.bold);
}

// --- Address lists -----------------------------------------------------------------------

class AddressList : public WritersFixture {
  protected:
    AddressBook book;
    void SetUp() override {
        // One entry each with a name, with an empty name and with only spaces, then a second named
        // one. The last two kinds of name have to be treated alike as unnamed, though the MMSI is
        // present.
        book[0] = {"211000001", "ALPHA"};
        book[1] = {"211000002", ""};
        book[2] = {"211000003", "   "};
        book[3] = {"211000004", "DELTA"};
    }
    const DrawnFill* row_fill(int k) const {
        // Rows are 16 high and start at y 16, below the title bar: row 4 covers y 64 to 80. The
        // area leaves 8 pixels free on both sides.
        return fill_of({8, 16 * k, kLcdWidth - 8, 16 * k + 16});
    }
};

TEST_F(AddressList, OnlyANamedRowUnderTheCursorIsInverse) {
    struct Case {
        int cursor;
        int invertedRow;  // 0: none
    };
    // This cursor counts from 0, unlike the one of the nature list: cursor 3 marks row 4. Cursors
    // 1 and 2 point at unnamed entries and 4 at one never filled in, so no row is marked.
    const Case cases[] = {{0, 1}, {1, 0}, {2, 0}, {3, 4}, {4, 0}};
    for (const Case& c : cases) {
        surface.clear_records();
        texts.listTop = 0;
        texts.listCursor = c.cursor;
        address_list(lcd, texts, book);
        for (int k = 1; k <= 5; ++k) {
            const DrawnFill* fill = row_fill(k);
            ASSERT_NE(fill, nullptr);
            // Each row is filled in any case; only the colour tells whether it is marked.
            // Comparing all five also shows that no second row turns black.
            EXPECT_EQ(fill->colour == kBlack, k == c.invertedRow)
                << "cursor " << c.cursor << " row " << k;
        }
        EXPECT_EQ(text_at(8, 16), "ALPHA");
        EXPECT_EQ(text_at(8, 64), "DELTA");
        EXPECT_FALSE(surface.has_text("211000001")) << "the MMSI is not shown";
        expect_normal_colours("address_list");
    }
}

TEST_F(AddressList, WindowPastTheBookDrawsEmptyRows) {
    // The last entry of the book, number 70. It moves up as the window passes the end: row 5 with
    // top 65, row 2 with 68 and row 1 with 69.
    book[69] = {"211000070", "LAST"};
    for (const int top : {65, 68, 69, 200, -7}) {
        surface.clear_records();
        texts.listTop = top;
        texts.listCursor = 0;
        address_list(lcd, texts, book);
        for (int k = 1; k <= 5; ++k) {
            const int entry = k + top;
            // Entry k + top counts from 1, so the book is read at entry - 1 and only after both
            // bounds are checked. Top 200 and top -7 leave all five rows outside the book.
            const std::string expected =
                entry >= 1 && entry <= kAddressEntries ? book[entry - 1].name : "";
            EXPECT_EQ(text_at(8, 16 * k), expected) << "top " << top << " row " << k;
            // Rows without an entry are still filled, which removes a name shown there before
            // scrolling.
            ASSERT_NE(row_fill(k), nullptr);
        }
    }
}

// --- Every writer leaves normal colours, in both display colours --------------------------

TEST_F(ListScreens, WritersLeaveNormalColoursInBothDisplayColours) {
    // The data is chosen so that the writers also take their longer ways: five labels bring up the
    // band arrows, six summary lines the scroll thumb, and the cursors and the named entry rows to
    // be marked.
    texts.bandText = "A|B|C|D|E|";
    texts.summaryLineCount = 6;
    texts.summaryLines[0] = "x";
    texts.priorityCursor = 1;
    texts.natureCursor = 1;
    AddressBook book;
    book[0].name = "NAME";
    // The lambdas hold references to lcd, texts and book, so they draw with the state at the time
    // of the call and may not outlive this test.
    const std::vector<std::pair<const char*, std::function<void()>>> writers{
        {"title_bar", [&] { title_bar(lcd, "T"); }},
        {"menu_frame", [&] { menu_frame(lcd, "T", true); }},
        {"soft_key_band", [&] { soft_key_band(lcd, texts); }},
        {"wide_soft_key", [&] { wide_soft_key(lcd, "W"); }},
        {"two_soft_keys", [&] { two_soft_keys(lcd, "L", "R"); }},
        {"summary_page", [&] { summary_page(lcd, texts); }},
        {"priority_list", [&] { priority_list(lcd, texts); }},
        {"nature_list", [&] { nature_list(lcd, texts); }},
        {"channel_choice", [&] { channel_choice(lcd, texts, 58, 108); }},
        {"address_list", [&] { address_list(lcd, texts, book); }},
    };
    for (const int colour : {0, 1}) {
        station.settings.displayColour = colour;
        for (const auto& [name, write] : writers) {
            // Starting from inverse colours makes the check strict: a writer that only leaves the
            // colours as it found them would fail. Each has to set the normal ones itself before
            // it returns.
            lcd.do_inverse_color();
            write();
            expect_normal_colours(name);
        }
    }
}

}  // namespace
}  // namespace brelvan
