// The writers on the real surface: the pixels of blank keys, band arrows and the scroll thumb.
#include <gtest/gtest.h>

#include <QRect>
#include <string>

#include "panel/core/writers.h"
#include "panel/support/lcd_fixture.h"

namespace brelvan {
namespace {

class WriterPixels : public LcdFixture {
  protected:
    ScreenTexts texts;
    // The background is read at each call, so the count follows the display colour in force.
    int background_pixels(const QRect& area) { return count_colour(area, lcd().background()); }
};

TEST_F(WriterPixels, BlankKeyIsFourteenPixelsOfBackgroundOverWhateverWasThere) {
    lcd().clear_monitor();
    // Inverse colours make the brush black, so the fill leaves a dark band that the blank key has
    // to paint over. Normal colours are restored before the writer runs.
    lcd().do_inverse_color();
    surface().fill_rect(0, 84, kLcdWidth, kLcdHeight);  // the band of the previous screen
    lcd().do_normal_Color();
    texts.bandText = "EXIT|BACK||ENT";
    soft_key_band(lcd(), texts);
    // The third key starts at 2 * 44 + 12 = 100 and is 42 wide.
    const QRect blank(100, 88, 42, 14);
    EXPECT_EQ(background_pixels(blank), 42 * 14);
    EXPECT_EQ(ink(QRect(100, 102, 42, 2)), 42 * 2) << "the two rows below stay as they were";
    // The labelled keys are black with the label in the background colour.
    for (const int x0 : {0, 44, 132}) {
        // Offsets of keys 1, 2 and 4; the third, at 88, is the blank one.
        const QRect key(x0 + 12, 88, 42, 16);
        EXPECT_GT(ink(key), 0) << x0;
        EXPECT_GT(background_pixels(key), 0) << x0;
    }
}

TEST_F(WriterPixels, ArrowsBesideTheKeysOnlyForMoreThanFourLabels) {
    // The first key starts at x 12 and the last ends before 132 + 54 = 186, so ink in these
    // margins can only come from the arrows.
    const QRect leftOfKeys(0, 86, 12, 19);
    const QRect rightOfKeys(186, 86, 15, 19);
    struct Case {
        const char* band;
        bool arrows;
    };
    const Case cases[] = {{"A|B|C|D|", false}, {"A|B|C|D|E|F|", true}};
    for (const Case& c : cases) {
        lcd().clear_monitor();
        texts.bandText = c.band;
        soft_key_band(lcd(), texts);
        EXPECT_EQ(ink(leftOfKeys) > 0, c.arrows) << c.band;
        EXPECT_EQ(ink(rightOfKeys) > 0, c.arrows) << c.band;
    }
}

TEST_F(WriterPixels, ScrollThumbIsFilledBetweenItsShortLinesOnly) {
    texts.screenTitle = "DSC CALL";
    for (int i = 0; i < 6; ++i)
        texts.summaryLines[i] = "L" + std::to_string(i + 1);
    texts.summaryLineCount = 6;
    texts.firstSummaryLine = 3;
    summary_page(lcd(), texts);
    // Only pixels strictly between the two short lines count here, so an outline without its fill
    // would fail.
    EXPECT_EQ(ink(QRect(197, 38, 3, 32)), 3 * 32) << "the thumb, y 37 to 71";
    EXPECT_EQ(background_pixels(QRect(197, 17, 3, 19)), 3 * 19) << "above the thumb";
    EXPECT_EQ(background_pixels(QRect(197, 72, 3, 10)), 3 * 10) << "below the thumb";
    // A flood that escaped the thumb would blacken this area, which lies right of the short line
    // texts.
    EXPECT_EQ(background_pixels(QRect(60, 20, 120, 60)), 120 * 60) << "the fill stays inside";
    EXPECT_EQ(surface().brush_colour(), lcd().background());
}

}  // namespace
}  // namespace brelvan
