// The level bar of show_display: scale marks, the level and speaker pictures, the slider and
// the fill of the bar left of it, for both layouts.
#include <gtest/gtest.h>

#include <QRect>
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "panel/support/lcd_fixture.h"

namespace brelvan {
namespace {

// The expected scale for one span. The marks number span + 2, because the scale has one position
// beyond the maximum: a span of 7 has nine.
struct Scale {
    int span;
    std::vector<int> marks;  // x of the scale positions 0 .. span + 1
};

// The positions start at 75 and lie about 95 / span apart, so the mark of the maximum is at 170 in
// all three. They are not all the nearest pixel: for a span of 8 the fourth lies at 75 + 3 *
// 11.875 = 110.6 and is listed as 110. Recalculating the table by rounding would change it.
const std::vector<Scale> kScales = {
    {7, {75, 89, 102, 116, 129, 143, 156, 170, 184}},
    {8, {75, 87, 99, 110, 122, 134, 146, 158, 170, 182}},
    {20, {75,  80,  85,  89,  94,  99,  103, 108, 113, 118, 122,
          127, 132, 137, 142, 146, 151, 155, 160, 165, 170, 175}},
};

// Combines two views of one drawing: the recorder tells which operations were made and where, the
// image which pixels came of them.
class LevelBar : public LcdFixture {
  protected:
    // The records are cleared after the monitor, so they hold only what the level bar itself
    // draws. The minimum is always 0 here; tests that need another call male_regler themselves.
    void show(int layout, int value, int maximum, bool speaker = false,
              const std::string& caption = "Volume:") {
        lcd().clear_monitor();
        recorder().clear_records();
        lcd().male_regler(caption, 0, layout, speaker, value, maximum);
        lcd().show_display(true, 16);
    }

    // Takes only texts whose top is exactly at y, in the order recorded, so a comparison with the
    // scale also checks the order and finds marks drawn twice.
    std::vector<int> text_x(const std::string& text, int y) const {
        std::vector<int> xs;
        for (const DrawnText& t : recorder().texts()) {
            if (t.text == text && t.y == y) xs.push_back(t.x);
        }
        return xs;
    }

    // The first line that starts at this point with this pen width. The pointer leads into the
    // recorder's list, so it must be used before the next show() clears the records.
    const DrawnLine* line_from(Point start, int penWidth) const {
        for (const DrawnLine& line : recorder().lines()) {
            if (!line.points.empty() && line.points[0].x == start.x &&
                line.points[0].y == start.y && line.penWidth == penWidth) {
                return &line;
            }
        }
        return nullptr;
    }

    // count_colour clips to the surface, so an area that reaches beyond the display gives false
    // even when its visible part has the colour.
    bool all_of_colour(const QRect& area, Rgb colour) const {
        return count_colour(area, colour) == area.width() * area.height();
    }
};

TEST_F(LevelBar, FullScreenLayoutPutsTheMarksOnTheScaleRow) {
    for (const Scale& scale : kScales) {
        show(0, 0, scale.span);
        const std::vector<int> ends = {scale.marks.front(), scale.marks.back()};
        // The first and last marks are the ends and are drawn as "|", so only those between them
        // are expected as dots.
        const std::vector<int> inner(scale.marks.begin() + 1, scale.marks.end() - 1);
        EXPECT_EQ(text_x("|", 67), ends) << "span " << scale.span;
        EXPECT_EQ(text_x(".", 67), inner) << "span " << scale.span;
        const DrawnText* mark = recorder().find_text("|");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->font, (Font{FontFace::Arial, 12, true, kBlack}));
    }
}

// The dots stand at y 58 here, nine pixels higher than in the full-screen layout, and the ends are
// lines of two pixels' width from y 67 to 72 in place of the "|" texts.
TEST_F(LevelBar, FramedLayoutDrawsInnerDotsHigherAndLinesAtTheEnds) {
    for (const Scale& scale : kScales) {
        show(1, 0, scale.span);
        const std::vector<int> inner(scale.marks.begin() + 1, scale.marks.end() - 1);
        EXPECT_EQ(text_x(".", 58), inner) << "span " << scale.span;
        EXPECT_TRUE(text_x("|", 67).empty());
        for (const int x : {scale.marks.front(), scale.marks.back()}) {
            const DrawnLine* end = line_from({x, 67}, 2);
            ASSERT_NE(end, nullptr) << "span " << scale.span << " x " << x;
            ASSERT_EQ(end->points.size(), 2u);
            EXPECT_EQ(end->points[1].x, x);
            EXPECT_EQ(end->points[1].y, 72);
            // A pen two pixels wide on x covers the columns x - 1 and x.
            EXPECT_GT(ink(QRect(x - 1, 67, 2, 5)), 0);
        }
    }
}

// With a minimum of 0 the value is itself the index of its mark: value 3 of 7 stands at 116. The
// span of 20 is shown full-screen and the others framed, so both layouts are covered.
TEST_F(LevelBar, SliderStandsAtTheMarkOfItsValue) {
    for (const Scale& scale : kScales) {
        for (const int value : {0, 1, scale.span / 2, scale.span}) {
            show(scale.span == 20 ? 0 : 1, value, scale.span);
            const int x0 = scale.marks[static_cast<std::size_t>(value)];
            const DrawnLine* slider = line_from({x0, 41}, 2);
            ASSERT_NE(slider, nullptr) << "span " << scale.span << " value " << value;
            // The outline is closed by repeating its first point, hence five points for four
            // corners.
            const std::vector<Point> outline = {
                {x0, 41}, {x0, 68}, {x0 + 6, 68}, {x0 + 6, 41}, {x0, 41}};
            ASSERT_EQ(slider->points.size(), outline.size());
            for (std::size_t k = 0; k < outline.size(); ++k) {
                EXPECT_EQ(slider->points[k].x, outline[k].x);
                EXPECT_EQ(slider->points[k].y, outline[k].y);
            }
            // Its two sides stand from y 41 to 68; its inside is background.
            EXPECT_TRUE(all_of_colour(QRect(x0 - 1, 41, 2, 28), kBlack)) << value;
            // The right side lies on x0 + 6 and covers x0 + 5 and x0 + 6, which leaves four
            // columns, x0 + 1 to x0 + 4, for the inside.
            EXPECT_TRUE(all_of_colour(QRect(x0 + 5, 41, 2, 28), kBlack)) << value;
            EXPECT_TRUE(all_of_colour(QRect(x0 + 1, 42, 4, 25), kYellow)) << value;
        }
    }
}

// The slider stands at the left end, so there is nothing to its left and no flood fill may be
// started at all.
TEST_F(LevelBar, ValueZeroLeavesTheBarEmpty) {
    show(0, 0, 20, true);
    EXPECT_TRUE(recorder().floods().empty());
    EXPECT_TRUE(all_of_colour(QRect(90, 55, 80, 6), kYellow));
}

TEST_F(LevelBar, BarLeftOfTheSliderIsFilledAndNothingElse) {
    struct Case {
        int layout, value, maximum, slider;
    };
    // The last number is the slider's x from the scale table: value 10 of 20 stands at 122, value
    // 4 of 8 too, and a full value at 170.
    const Case cases[] = {{0, 20, 20, 170}, {0, 10, 20, 122}, {0, 1, 20, 80},
                          {1, 7, 7, 170},   {1, 3, 7, 116},   {1, 4, 8, 122}};
    for (const int colour : {0, 1}) {
        // The setting comes before the background is read, so the expectations follow the colour
        // being tested.
        station().settings.displayColour = colour;
        const Rgb background = lcd().background();
        for (const Case& c : cases) {
            show(c.layout, c.value, c.maximum);
            ASSERT_EQ(recorder().floods().size(), 1u) << c.value;
            // The slider's left side also covers the column slider - 1, so slider - 2 is the
            // nearest column outside it. For value 1 of 20 the slider is at 80 and the seed at 78.
            EXPECT_EQ(recorder().floods()[0].seed.x, c.slider - 2);
            EXPECT_EQ(recorder().floods()[0].seed.y, 54);
            // The bar's inside left of the slider is black, right of it background.
            EXPECT_TRUE(all_of_colour(QRect(76, 54, c.slider - 78, 7), kBlack)) << c.value;
            // At the maximum this area would have no width, so it is left out; the strip from x
            // 178 is checked in every case.
            if (c.slider < 170) {
                EXPECT_TRUE(all_of_colour(QRect(c.slider + 8, 54, 170 - c.slider, 7), background))
                    << c.value;
            }
            EXPECT_TRUE(all_of_colour(QRect(178, 54, 4, 7), background)) << c.value;
            // The fill stays inside the bar's outline.
            EXPECT_TRUE(all_of_colour(QRect(60, 36, 125, 3), background)) << c.value;
            // This area lies to the left of the bar, where a fill that leaked through the outline
            // would show.
            EXPECT_TRUE(all_of_colour(QRect(10, 42, 25, 20), background)) << c.value;
            // The fill is black, so the brush has to be set back to the background afterwards.
            EXPECT_EQ(surface().brush_colour(), background);
        }
    }
}

// The bar is drawn first and the speaker second. The right and bottom edges of a Rect are
// exclusive: 36 to 60 is 24 pixels wide, as in the QRect used for counting.
TEST_F(LevelBar, PicturesAreCombinedByAndIntoTheirRectangles) {
    show(0, 5, 20, true);
    std::vector<std::string> names;
    for (const DrawnPicture& p : recorder().pictures())
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Regler_image", "Lautsprecher_Image"}));
    EXPECT_EQ(recorder().pictures()[0].rect, (Rect{72, 42, 185, 66}));
    EXPECT_EQ(recorder().pictures()[1].rect, (Rect{36, 39, 60, 73}));
    // The speaker's dark pixels show; its white ones keep the background.
    const int speaker = ink(QRect(36, 39, 24, 34));
    // Of the 24 * 34 = 816 pixels, more than 50 must be black and more than 50 background, which
    // rules out both a missing picture and a solid block.
    EXPECT_GT(speaker, 50);
    EXPECT_GT(count_colour(QRect(36, 39, 24, 34), kYellow), 50);

    show(0, 5, 20, false);
    ASSERT_EQ(recorder().pictures().size(), 1u);
    EXPECT_EQ(recorder().pictures()[0].name, "Regler_image");
    EXPECT_EQ(ink(QRect(36, 39, 24, 34)), 0);
    // Exactly two colours may be on the display, so no white from the pictures and no shades from
    // smoothed edges. The mask drops the alpha byte, as colours() does.
    EXPECT_EQ(colours(),
              (std::set<QRgb>{qRgb(0, 0, 0) & 0xFFFFFFu, qRgb(255, 255, 0) & 0xFFFFFFu}));
}

// The outer frame is drawn around x 2 with a pen of 2 and covers columns 1 and 2; the inner one
// around x 6 with a pen of 4 covers 4 to 7.
TEST_F(LevelBar, FullScreenLayoutHasTheDoubleFrameCaptionAndValue) {
    show(0, 12, 20, true, "RX SP Volume:");
    EXPECT_NE(line_from({2, 2}, 2), nullptr);
    EXPECT_NE(line_from({6, 6}, 4), nullptr);
    EXPECT_TRUE(all_of_colour(QRect(1, 10, 2, 85), kBlack));     // outer frame, left
    EXPECT_TRUE(all_of_colour(QRect(4, 10, 4, 85), kBlack));     // inner frame, left
    EXPECT_TRUE(all_of_colour(QRect(10, 102, 180, 2), kBlack));  // outer frame, bottom
    const DrawnText* caption = recorder().text_at(20, 20);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "RX SP Volume:");
    EXPECT_EQ(caption->font, (Font{FontFace::Arial, 10, true, kBlack}));
    ASSERT_NE(recorder().text_at(160, 20), nullptr);
    EXPECT_EQ(recorder().text_at(160, 20)->text, "12");
    // The frames use wider pens, so the width has to be back at 1 for whatever is drawn next.
    EXPECT_EQ(surface().pen_width(), 1);
}

TEST_F(LevelBar, FullScreenLayoutLeavesNothingOfThePreviousScreen) {
    // The main screen's status row stands where the frame lines are; none of it may remain.
    lcd().clear_monitor();
    // Paints the display black as the worst previous screen. show() would clear it first, so the
    // level bar is called directly here.
    surface().set_brush_colour(kBlack);
    surface().fill_rect(0, 0, 201, 105);
    surface().set_brush_colour(lcd().background());
    lcd().male_regler("Volume:", 0, 0, false, 10, 20);
    lcd().show_display(true, 16);
    const Rgb background = lcd().background();
    EXPECT_TRUE(all_of_colour(QRect(0, 0, 201, 1), background));   // above the outer frame
    EXPECT_TRUE(all_of_colour(QRect(3, 3, 1, 90), background));    // between the frames
    EXPECT_TRUE(all_of_colour(QRect(10, 9, 180, 1), background));  // inside the inner frame
}

// The caption is empty in this layout, yet the value still stands at (160, 20) as in the
// full-screen one.
TEST_F(LevelBar, FramedLayoutHasTheBoxAndTheSoftKeys) {
    show(1, 2, 8, false, "");
    // The box keeps the pen of the end lines: two pixels wide.
    const DrawnLine* box = line_from({0, 0}, 2);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->points.size(), 5u);
    // The third point is the corner opposite the start at (0, 0), which fixes the box's size.
    EXPECT_EQ(box->points[2].x, 200);
    EXPECT_EQ(box->points[2].y, 82);
    EXPECT_TRUE(all_of_colour(QRect(1, 81, 199, 2), kBlack));  // bottom
    EXPECT_TRUE(all_of_colour(QRect(199, 1, 2, 80), kBlack));  // right side
    for (const char* label : {"EXIT", "BACK", "ENT"}) {
        const DrawnText* key = recorder().find_text(label);
        ASSERT_NE(key, nullptr) << label;
        EXPECT_TRUE(key->inverse) << label;
        EXPECT_EQ(key->y, 86);
    }
    EXPECT_EQ(recorder().text_at(160, 20)->text, "2");
    EXPECT_EQ(surface().font().colour, kBlack);
    // The level area is filled up to the right edge of the display, never beyond it.
    for (const DrawnFill& fill : recorder().fills()) {
        // The right edge is exclusive and the display's last column is 200, so 201 is the largest
        // value allowed.
        EXPECT_LE(fill.rect.x2, 201) << fill.rect.x1 << "," << fill.rect.y1;
    }
}

// The rows are drawn character by character, so a lone "D" shows whether row 1 was drawn. The
// records are not cleared between the passes, so the last check can only be met by the pass after
// the overlay is switched off; it also shows that the row's text was kept.
TEST_F(LevelBar, OverlayReplacesTheTextRows) {
    set_row(1, "   DISPLAY-Test ");
    show(0, 3, 20);
    EXPECT_FALSE(recorder().has_text("D"));
    // The overlay stays until a screen clears it.
    lcd().show_display(true, 16);
    EXPECT_FALSE(recorder().has_text("D"));
    buffer().levelOverlay = false;
    lcd().show_display(true, 16);
    EXPECT_TRUE(recorder().has_text("D"));
}

TEST_F(LevelBar, DegenerateScalesAndValuesDrawWithoutFault) {
    struct Case {
        int minimum, value, maximum;
    };
    // Covers equal limits, a maximum below the minimum, values far outside the scale, a span of
    // 100000 that is much finer than a pixel, and INT_MIN to INT_MAX, whose difference of
    // 4294967295 does not fit an int.
    const Case cases[] = {{0, 0, 0},       {5, 5, 5},        {10, 3, 0},
                          {0, -7, 20},     {0, 1000000, 20}, {INT_MIN, 0, INT_MAX},
                          {0, INT_MAX, 1}, {0, INT_MIN, 1},  {0, 3, 100000}};
    // Layout 7 is neither of the two used elsewhere and must still draw something.
    for (const int layout : {0, 1, 7}) {
        for (const Case& c : cases) {
            lcd().clear_monitor();
            recorder().clear_records();
            lcd().male_regler("SQL:", c.minimum, layout, true, c.value, c.maximum);
            lcd().show_display(true, 16);
            EXPECT_GT(ink(image().rect()), 0) << c.minimum << " " << c.value << " " << c.maximum;
            EXPECT_EQ(surface().pen_width(), 1);
        }
    }
    // A span of 0 is drawn as a span of 1: the ends at 75 and beyond the maximum.
    lcd().clear_monitor();
    recorder().clear_records();
    // Minimum and maximum are both 4. With a span of 1 the positions are 95 apart, at 75, 170 and
    // 265; the last lies outside the display of 201 columns, so only the recorder can see it.
    lcd().male_regler("SQL:", 4, 0, false, 0, 4);
    lcd().show_display(true, 16);
    EXPECT_EQ(text_x("|", 67), (std::vector<int>{75, 265}));
}

}  // namespace
}  // namespace brelvan
