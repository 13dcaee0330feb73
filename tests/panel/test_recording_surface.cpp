/*
 * Checks the surface that keeps a list of each kind of drawing call, so that screen tests can ask
 * what was drawn and where. It works alone, with pixels that follow the fills, or around another
 * surface to which it passes the calls. Records and drawing state are separate: clear_records()
 * empties the lists but leaves pen and pixels as they were.
 */
#include <gtest/gtest.h>

#include "panel/core/recording_surface.h"

namespace brelvan {
namespace {

TEST(RecordingSurface, FindsTextsByContentIgnoringSurroundingSpacesLastDrawnFirst) {
    RecordingSurface surface;
    surface.set_brush_colour(kYellow);
    surface.text_out(20, 86, "EXIT ");
    surface.text_out(60, 86, "EXIT");
    // Both texts equal "EXIT" once the spaces at either end are ignored, so the later one, at x =
    // 60, is returned. Part of a text is no match.
    const DrawnText* exit = surface.find_text(" EXIT");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->x, 60);
    EXPECT_EQ(exit->text, "EXIT");
    EXPECT_FALSE(surface.has_text("EXI"));
    // text_at() wants the exact origin, and the record keeps the trailing space.
    EXPECT_EQ(surface.text_at(20, 86)->text, "EXIT ");
    EXPECT_EQ(surface.text_at(21, 86), nullptr);
    // The right edge is exclusive: the text that starts at x = 60 is outside a rectangle ending at
    // 60 and inside one ending at 61.
    EXPECT_EQ(surface.texts_in_rect({0, 80, 60, 90}).size(), 1u);
    EXPECT_EQ(surface.texts_in_rect({0, 80, 61, 90}).size(), 2u);
}

TEST(RecordingSurface, MarksInverseTextByItsColours) {
    struct Case {
        Rgb font, brush;
        bool inverse;
    };
    // The black brush decides, not the contrast: black on black counts as inverse too.
    const Case cases[] = {
        {kBlack, kYellow, false}, {kBlack, kWhite, false}, {kYellow, kBlack, true},
        {kWhite, kBlack, true},   {kBlack, kBlack, true},
    };
    for (const Case& c : cases) {
        RecordingSurface surface;
        surface.set_font({FontFace::Arial, 10, true, c.font});
        surface.set_brush_colour(c.brush);
        surface.text_out(0, 0, "x");
        ASSERT_EQ(surface.texts().size(), 1u);
        EXPECT_EQ(surface.texts()[0].inverse, c.inverse);
        EXPECT_EQ(surface.texts()[0].font.pointSize, 10);
        EXPECT_TRUE(surface.texts()[0].font.bold);
    }
}

TEST(RecordingSurface, ForwardsEveryCallAndReportsTheInnerState) {
    RecordingSurface inner;
    // Inner is a recording surface as well, so each forwarded call can be counted on both sides.
    RecordingSurface outer(inner);
    outer.set_font({FontFace::Fixedsys, 8, false, kBlack});
    outer.set_brush_colour(kBlack);
    outer.set_pen_width(3);
    outer.fill_rect(1, 2, 3, 4);
    outer.text_out(5, 6, "abc");
    outer.polyline({{0, 0}, {9, 0}});
    outer.flood_fill(7, 7, kBlack);
    outer.stretch_picture("Regler_image", 0, 0, 10, 10);
    outer.present();

    EXPECT_EQ(inner.font().face, FontFace::Fixedsys);
    EXPECT_EQ(inner.pen_width(), 3);
    EXPECT_EQ(outer.text_width("abc"), inner.text_width("abc"));
    EXPECT_EQ(inner.texts().size(), 1u);
    EXPECT_EQ(inner.fills().size(), 1u);
    EXPECT_EQ(inner.lines().size(), 1u);
    EXPECT_EQ(inner.floods().size(), 1u);
    EXPECT_EQ(inner.pictures().size(), 1u);
    EXPECT_EQ(inner.presents(), 1);
    EXPECT_EQ(outer.fills()[0].colour, kBlack);
    EXPECT_EQ(outer.lines()[0].penWidth, 3);
    // Three characters of 8 pixels in Fixedsys.
    EXPECT_EQ(outer.texts()[0].width, 24);

    outer.clear_records();
    EXPECT_TRUE(outer.texts().empty());
    EXPECT_TRUE(outer.fills().empty());
    EXPECT_EQ(outer.presents(), 0);
    EXPECT_EQ(outer.pen_width(), 3) << "the drawing state stays";
}

TEST(RecordingSurface, WithoutInnerPixelsFollowTheFills) {
    RecordingSurface surface;
    surface.set_brush_colour(kWhite);
    surface.fill_rect(0, 0, kLcdWidth, kLcdHeight);
    surface.set_brush_colour(kBlack);
    surface.fill_rect(10, 10, 20, 20);
    EXPECT_EQ(surface.pixel(10, 10), kBlack);
    // The fill's right and bottom edges are exclusive, so (20, 20) keeps the white underneath.
    EXPECT_EQ(surface.pixel(20, 20), kWhite);
    surface.clear_records();
    EXPECT_EQ(surface.pixel(10, 10), kBlack) << "clearing the records keeps the pixels";
    surface.set_brush_colour(kYellow);
    surface.fill_rect(0, 0, kLcdWidth, kLcdHeight);
    EXPECT_EQ(surface.pixel(10, 10), kYellow);
}

}  // namespace
}  // namespace brelvan
