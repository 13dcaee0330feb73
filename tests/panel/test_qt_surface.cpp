// The Qt LCD surface: fills, pen lines, opaque text cells, fonts, pictures, flood fill.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <climits>
#include <string>
#include <vector>

#include "panel/qt/lcd_symbols.h"
#include "panel/support/lcd_fixture.h"

namespace brelvan {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts on a surface painted yellow,
// with the brush still yellow. The exact ink counts depend on this, since yellow and white do not
// count as ink. Tests that draw lines without choosing a pen rely on it being black already.
class QtSurface : public LcdFixture {
  protected:
    QtSurface() {
        s().set_brush_colour(kYellow);
        s().fill_rect(0, 0, kLcdWidth, kLcdHeight);
    }
    QtLcdSurface& s() { return surface(); }
};

TEST_F(QtSurface, FillRectIsHalfOpenAndClipped) {
    s().set_brush_colour(kBlack);
    s().fill_rect(10, 20, 13, 24);
    // Right and bottom are exclusive: columns 10 to 12 and rows 20 to 23 make 12 pixels. Counting
    // the whole image and then the box shows that no pixel strays outside.
    EXPECT_EQ(ink(image().rect()), 3 * 4);
    EXPECT_EQ(ink(QRect(10, 20, 3, 4)), 12);

    s().fill_rect(195, 100, 300, 300);  // runs off the surface
    EXPECT_EQ(ink(QRect(195, 100, 6, 5)), 30);
    s().set_brush_colour(kWhite);
    // The width of this rectangle does not fit in an int, so the corners have to be clipped to the
    // surface before they are subtracted.
    s().fill_rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(count_colour(image().rect(), kWhite), kLcdWidth * kLcdHeight);
    s().set_brush_colour(kBlack);
    s().fill_rect(50, 50, 40, 60);  // reversed: nothing
    s().fill_rect(50, 50, 50, 60);  // empty: nothing
    EXPECT_EQ(ink(image().rect()), 0);
}

TEST_F(QtSurface, ThinPolylineLeavesOutItsLastPoint) {
    // Columns 10 to 19 are drawn and 20 is not. A caller that needs the end pixel has to draw one
    // step further, as the triangle in the flood fill test does.
    s().polyline({{10, 10}, {20, 10}});
    EXPECT_EQ(ink(image().rect()), 10);
    EXPECT_EQ(ink(QRect(10, 10, 10, 1)), 10);
    EXPECT_EQ(s().pixel(20, 10), kYellow);

    s().polyline({{30, 30}, {30, 40}, {40, 40}});  // the corner is drawn once, the end not
    EXPECT_EQ(ink(QRect(30, 30, 11, 11)), 20);
    EXPECT_EQ(s().pixel(40, 40), kYellow);

    s().polyline({{100, 50}, {110, 55}});  // a diagonal: one pixel per column
    const QRect box = ink_box(QRect(95, 45, 20, 15));
    // Row 55 is reached although the end point (110, 55) is left out: at column 109 the line is at
    // 54.5, which rounds up. Hence 10 columns but 6 rows.
    EXPECT_EQ(box, QRect(100, 50, 10, 6));
    EXPECT_EQ(ink(box), 10);

    s().polyline({{150, 80}});  // a single point draws nothing
    s().polyline({});
    EXPECT_EQ(ink(QRect(140, 70, 20, 20)), 0);
}

TEST_F(QtSurface, ClosedOutlineOfAWidePenIsSolidAndWidthWide) {
    for (const int width : {1, 2, 4}) {
        s().set_brush_colour(kYellow);
        s().fill_rect(0, 0, kLcdWidth, kLcdHeight);
        s().set_pen_width(width);
        s().polyline({{20, 20}, {20, 60}, {80, 60}, {80, 20}, {20, 20}});
        // The division truncates towards zero, so widths 1, 2 and 4 give 0, -1 and -2, the
        // expected offset of the line's first pixel from its nominal coordinate.
        const int first = -width / 2;
        // Each side is `width` pixels thick over its whole length.
        for (int y = 24; y <= 56; ++y) {  // away from the corners
            // The strip leaves two spare pixels on either side of the line, so a side that is too
            // thick fails as well as one that is too thin. At width 4 it covers columns 16 to 23,
            // with the line expected in 18 to 21.
            EXPECT_EQ(ink(QRect(20 + first - 2, y, width + 4, 1)), width) << width << " y " << y;
        }
        for (int x = 24; x <= 76; ++x) {
            EXPECT_EQ(ink(QRect(x, 60 + first - 2, 1, width + 4)), width) << width << " x " << x;
        }
        // The outline must stay unfilled: at width 4 this area is columns 26 to 65 and rows 26 to
        // 45, clear of the four sides.
        EXPECT_EQ(ink(QRect(20 - first + width, 20 - first + width, 40, 20)), 0);
    }
    s().set_pen_width(0);
    EXPECT_EQ(s().pen_width(), 1);
}

TEST_F(QtSurface, LinesFarOutsideAreClippedNotWalked) {
    // Stepping along this line pixel by pixel would take over four billion steps, and its length
    // does not fit in an int.
    s().polyline({{INT_MIN, 50}, {INT_MAX, 50}});
    EXPECT_EQ(ink(QRect(0, 50, kLcdWidth, 1)), kLcdWidth);
    // This line has one pixel per row and shares (50, 50) with the horizontal one, so the total
    // below is one less than width plus height. The next line lies wholly outside and must add
    // nothing.
    s().polyline({{-100000000, -100000000}, {100000000, 100000000}});
    EXPECT_EQ(s().pixel(40, 40), kBlack);
    s().polyline({{-5000, -5000}, {-4000, -5000}});
    // The diagonal crosses the surface corner to corner and meets the first line once.
    EXPECT_EQ(ink(image().rect()), kLcdWidth + kLcdHeight - 1);
}

TEST_F(QtSurface, TextIsOpaqueInTheBrushColourAndInkedInTheFontColour) {
    for (const FontFace face : {FontFace::Arial, FontFace::Fixedsys}) {
        // With a black brush on a yellow surface the cell's background is the ink and the letters
        // are not, so ink_box() finds the edges of the cell, trailing space included.
        s().set_brush_colour(kBlack);
        s().set_font(Font{face, 10, true, kYellow});
        const int width = s().text_width("EXIT ");
        s().text_out(20, 30, "EXIT ");
        const QRect cellBox = ink_box(QRect(0, 0, kLcdWidth, kLcdHeight));
        EXPECT_EQ(cellBox.left(), 20);
        EXPECT_EQ(cellBox.top(), 30);
        EXPECT_EQ(cellBox.width(), width);
        EXPECT_GE(cellBox.height(), 10);
        // The letters are the yellow pixels inside the black cell.
        EXPECT_GT(count_colour(cellBox, kYellow), 20);
        // Letters and background together fill the cell exactly, so smoothing has left no
        // intermediate shades.
        EXPECT_EQ(count_colour(cellBox, kYellow) + ink(cellBox),
                  cellBox.width() * cellBox.height());
        s().set_brush_colour(kYellow);
        s().fill_rect(0, 0, kLcdWidth, kLcdHeight);
    }
}

TEST_F(QtSurface, FixedsysHasEightPixelCellsAtEverySize) {
    for (const int size : {4, 8, 12}) {
        s().set_font(Font{FontFace::Fixedsys, size, false, kBlack});
        EXPECT_EQ(s().text_width("ABC"), 24);
        EXPECT_EQ(s().text_width(""), 0);
    }
    // The font is still the size 12 one from the last pass, and the yellow brush hides the cell
    // background on the yellow surface, so just the letter strokes count as ink.
    s().text_out(0, 0, "MMMM");
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(ink(QRect(8 * k, 0, 8, 14)), 10) << k;
    EXPECT_EQ(ink(QRect(32, 0, 20, 20)), 0);
    // Bold adds ink within the same cells.
    const int regular = ink(QRect(0, 0, 32, 14));
    s().set_font(Font{FontFace::Fixedsys, 8, true, kBlack});
    s().text_out(0, 20, "MMMM");
    EXPECT_GT(ink(QRect(0, 20, 32, 14)), regular);
    EXPECT_EQ(ink(QRect(32, 20, 20, 20)), 0);
}

TEST_F(QtSurface, ArialFollowsThePointSizeOfA96DpiScreen) {
    struct Case {
        int points, pixels;
    };
    // Points become pixels as points * 96 / 72, rounded to the nearest: 7 gives 9.33 and so 9, 8
    // gives 10.67 and so 11, 38 gives 50.67 and so 51.
    for (const Case c : {Case{7, 9}, Case{8, 11}, Case{10, 13}, Case{12, 16}, Case{38, 51}}) {
        EXPECT_EQ(LcdFonts::pixel_size(c.points), c.pixels) << c.points;
    }
    int previous = 0;
    for (const int size : {7, 8, 10, 12, 18, 38}) {
        s().set_font(Font{FontFace::Arial, size, false, kBlack});
        const int width = s().text_width("CHAN");
        EXPECT_GT(width, previous) << size;
        previous = width;
    }
    s().set_font(Font{FontFace::Arial, 10, false, kBlack});
    const int regular = s().text_width("Volume:");
    s().set_font(Font{FontFace::Arial, 10, true, kBlack});
    EXPECT_GT(s().text_width("Volume:"), regular);
    // The embedded sans-serif face stands for Arial.
    EXPECT_EQ(QFontInfo(rig_fonts().qfont(Font{FontFace::Arial, 10, false, kBlack})).family(),
              QStringLiteral("Liberation Sans"));
}

TEST_F(QtSurface, Cp1252BytesBecomeTheirCharacters) {
    // Code page 1252 differs from Latin-1 in the bytes 0x80 to 0x9F: 0x80 is U+20AC, 0x8A is
    // U+0160 and 0x9F is U+0178. From 0xA0 up, as with 0xE4, byte and code point are equal.
    EXPECT_EQ(cp1252_to_qstring("A\x80\x8a\x9f\xe4\xb0"),
              QString::fromUtf8("A\u20ac\u0160\u0178\u00e4\u00b0"));
    // 0x81 has no character in the code page and passes through as U+0081. The explicit length
    // keeps the zero byte, which would otherwise end the string.
    EXPECT_EQ(cp1252_to_qstring(std::string("\x81\x00", 2)),
              QString::fromUtf16(u"\u0081\u0000", 2));
    // A euro sign is drawn, not a missing-glyph box of another width.
    s().set_font(Font{FontFace::Arial, 10, false, kBlack});
    EXPECT_NE(s().text_width("\x80"), 0);
}

TEST_F(QtSurface, MissingGlyphFontsAreDrawnAsOurOwnSymbols) {
    if (rig_fonts().has_face(FontFace::Wingdings3)) GTEST_SKIP() << "Wingdings 3 is installed";
    struct Case {
        FontFace face;
        char c;
        LcdSymbol symbol;
    };
    // The order of the rows matters. The Wingdings rows come first, in the order of the LcdSymbol
    // values, because their pictures are stored by position and the BrelvanSim rows look them up
    // by symbol. The check mark ends its group and has no BrelvanSim row.
    const Case cases[] = {
        {FontFace::Wingdings, '*', LcdSymbol::Envelope},
        {FontFace::Wingdings2, '\xea', LcdSymbol::Star},
        {FontFace::Wingdings3, 't', LcdSymbol::LeftArrow},
        {FontFace::Wingdings3, 'u', LcdSymbol::RightArrow},
        {FontFace::Wingdings3, '\xa1', LcdSymbol::CursorLeftKey},
        {FontFace::Wingdings3, '\xa2', LcdSymbol::CursorRightKey},
        {FontFace::Wingdings3, 'p', LcdSymbol::UpArrow},
        {FontFace::Wingdings3, 'q', LcdSymbol::DownArrow},
        {FontFace::Wingdings, '\xfc', LcdSymbol::CheckMark},  // the menus' current choice
        {FontFace::BrelvanSim, 'A', LcdSymbol::Envelope},
        {FontFace::BrelvanSim, 'B', LcdSymbol::Star},
        {FontFace::BrelvanSim, 'D', LcdSymbol::LeftArrow},
        {FontFace::BrelvanSim, 'C', LcdSymbol::RightArrow},
        {FontFace::BrelvanSim, 'F', LcdSymbol::CursorLeftKey},
        {FontFace::BrelvanSim, 'E', LcdSymbol::CursorRightKey},
        {FontFace::BrelvanSim, 'H', LcdSymbol::UpArrow},
        {FontFace::BrelvanSim, 'G', LcdSymbol::DownArrow},
    };
    std::vector<QImage> wingdingsPictures;
    for (const Case& c : cases) {
        // The cast keeps codes such as 0xEA from turning negative where char is signed.
        EXPECT_EQ(symbol_for(c.face, static_cast<unsigned char>(c.c)), c.symbol);
        s().set_brush_colour(kYellow);
        s().fill_rect(0, 0, kLcdWidth, kLcdHeight);
        s().set_font(Font{c.face, 10, false, kBlack});
        s().text_out(50, 40, std::string(1, c.c));
        const QRect box = ink_box(image().rect());
        ASSERT_FALSE(box.isNull()) << c.c;
        // 10 points are 13 pixels, so the symbol has to stay within a square of the font's pixel
        // size at the text origin.
        EXPECT_TRUE(QRect(50, 40, 13, 13).contains(box)) << c.c;
        const QImage picture = image().copy(QRect(50, 40, 13, 13));
        if (c.face != FontFace::BrelvanSim) {
            wingdingsPictures.push_back(picture);
        } else {
            // The same symbol in either glyph font at the same size.
            const auto same = static_cast<std::size_t>(c.symbol) - 1;
            // RightArrow is in the fourth row, so its value has to be 4 for its picture to be
            // found at index 3. at() throws if the index lies beyond the stored pictures.
            EXPECT_EQ(picture, wingdingsPictures.at(same)) << c.c;
        }
    }
    // Symbols follow the point size; other characters of a glyph face show nothing.
    s().fill_rect(0, 0, kLcdWidth, kLcdHeight);
    // 6 points are 8 pixels and 11 points are 15, so both arrows fit in the 20 pixel squares
    // compared below.
    s().set_font(Font{FontFace::Wingdings3, 6, false, kBlack});
    s().text_out(10, 10, "p");
    s().set_font(Font{FontFace::Wingdings3, 11, false, kBlack});
    s().text_out(40, 10, "p");
    s().text_out(70, 10, "Zz ");
    EXPECT_LT(ink(QRect(10, 10, 20, 20)), ink(QRect(40, 10, 20, 20)));
    EXPECT_EQ(ink(QRect(70, 10, 60, 30)), 0);
}

// A picture on an inverse band: its dark pixels take the font colour, the rest stays.
TEST_F(QtSurface, InkDrawsThePicturesDarkPixelsInTheFontColour) {
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::white);
    dot.setPixel(1, 2, qRgb(0, 0, 0));
    rig_pictures().add("dot", dot);
    s().set_brush_colour(kBlack);
    s().fill_rect(0, 0, kLcdWidth, kLcdHeight);
    s().set_font(Font{FontFace::Arial, 10, false, kYellow});
    s().set_copy_mode(CopyMode::Ink);
    // At twice the size, source pixel (1, 2) lands on columns 22 and 23 and rows 24 and 25, which
    // gives the four yellow pixels.
    s().stretch_picture("dot", 20, 20, 28, 28);  // enlarged twice
    s().set_copy_mode(CopyMode::Copy);
    EXPECT_EQ(count_colour(image().rect(), kYellow), 4);
    EXPECT_EQ(count_colour(QRect(22, 24, 2, 2), kYellow), 4);
}

TEST_F(QtSurface, PicturesStretchByCopyOrAndAndKeepThinDarkLines) {
    QImage grid(40, 40, QImage::Format_RGB32);
    grid.fill(Qt::white);
    for (int k = 0; k < 40; ++k)
        grid.setPixel(k, 17, qRgb(0, 0, 0));  // one line, 1 px thick
    rig_pictures().add("grid", grid);

    s().set_brush_colour(kWhite);
    s().fill_rect(0, 0, kLcdWidth, kLcdHeight);
    s().set_brush_colour(kBlack);
    s().fill_rect(0, 0, 10, kLcdHeight);  // a dark strip under the left of the picture
    s().set_copy_mode(CopyMode::And);
    // 40 by 40 pixels go into 20 by 10, so the dark row 17 falls into target row 17 * 10 / 40 = 4.
    // The strip overlaps the picture in 5 columns by 10 rows, and the line adds its other 15
    // columns: 65 pixels.
    s().stretch_picture("grid", 5, 5, 25, 15);  // shrunk to half
    // The line survives the shrink, the dark strip survives the AND.
    EXPECT_EQ(ink(QRect(5, 5, 20, 10)), 5 * 10 + 15);
    s().set_copy_mode(CopyMode::Copy);
    s().stretch_picture("grid", 5, 5, 25, 15);
    // Copy replaces what was there, so the strip is gone from the rectangle and just the line
    // remains.
    EXPECT_EQ(ink(QRect(5, 5, 20, 10)), 20);
    // Enlarged, one source pixel covers several.
    s().stretch_picture("grid", 100, 0, 180, 80);
    EXPECT_EQ(ink(QRect(100, 0, 80, 80)), 80 * 2);

    // Unknown names and empty or reversed rectangles draw nothing; a huge one is clipped.
    const QImage before = image().copy();
    s().stretch_picture("no such picture", 0, 0, 100, 100);
    s().stretch_picture("grid", 50, 50, 50, 60);
    s().stretch_picture("grid", 60, 50, 40, 60);
    EXPECT_EQ(image(), before);
    // Each source pixel now covers over a hundred million target columns and rows. Coordinate 0 is
    // the middle of the rectangle, so the whole surface falls into source pixel (20, 20), which is
    // white.
    s().stretch_picture("grid", INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(count_colour(image().rect(), kWhite), kLcdWidth * kLcdHeight);
}

TEST_F(QtSurface, LevelPicturesAreMonochromeAtTheirDesignSizes) {
    const QImage* regler = rig_pictures().find("Regler_image");
    const QImage* speaker = rig_pictures().find("Lautsprecher_Image");
    ASSERT_NE(regler, nullptr);
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(regler->size(), QSize(278, 46));
    EXPECT_EQ(speaker->size(), QSize(50, 56));
    for (const QImage* picture : {regler, speaker}) {
        int dark = 0;
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                const QRgb c = picture->pixel(x, y) & 0xFFFFFFu;
                EXPECT_TRUE(c == 0u || c == 0xFFFFFFu);
                dark += c == 0u ? 1 : 0;
            }
        }
        // The bounds reject a blank picture as well as an inverted one.
        EXPECT_GT(dark, 100);
        EXPECT_LT(dark, picture->width() * picture->height() / 2);
    }
}

TEST_F(QtSurface, FloodFillStopsAtTheBorderColourOnly) {
    s().polyline({{20, 20}, {60, 20}, {60, 50}, {20, 50}, {20, 20}});
    s().set_brush_colour(kWhite);
    s().fill_rect(30, 30, 40, 40);  // another colour inside is filled over
    s().set_brush_colour(kBlack);
    s().flood_fill(40, 35, kBlack);
    // The area includes its border: columns 20 to 60 and rows 20 to 50. The same count over the
    // whole image shows that nothing leaked out.
    EXPECT_EQ(ink(QRect(20, 20, 41, 31)), 41 * 31);
    EXPECT_EQ(ink(image().rect()), 41 * 31);

    // A diagonal border holds a fill (4-connected); a fill in another colour terminates.
    s().set_brush_colour(kYellow);
    s().fill_rect(0, 0, kLcdWidth, kLcdHeight);
    s().polyline({{100, 10}, {140, 50}});
    // Both straight sides run one step past their corner because the last point is left out: this
    // one includes (100, 50), and the bottom one supplies (140, 50), which the diagonal omits.
    s().polyline({{100, 10}, {100, 51}});
    s().polyline({{100, 50}, {141, 50}});
    s().set_brush_colour(kWhite);
    // The white pixels it leaves are not of the border colour, so testing for the border alone
    // would not keep the fill from visiting them again.
    s().flood_fill(105, 45, kBlack);
    const int inside = count_colour(image().rect(), kWhite);
    // The triangle has 0 + 1 + ... + 38 = 741 inner pixels, between the bounds of 300 and 800. A
    // fill that slipped through the diagonal would spread over the surface and exceed the upper
    // one.
    EXPECT_GT(inside, 300);
    EXPECT_LT(inside, 40 * 40 / 2);
    EXPECT_EQ(s().pixel(130, 20), kYellow);

    const QImage before = image().copy();
    s().flood_fill(100, 30, kBlack);  // on the border
    s().flood_fill(-1, 30, kBlack);   // outside
    s().flood_fill(30, kLcdHeight, kBlack);
    EXPECT_EQ(image(), before);
}

// The screens stretch the same picture into the same rectangle on every pass; a picture
// changed in the store, or another rectangle, is drawn from the picture as it is now.
TEST_F(QtSurface, AStretchedPictureFollowsItsPictureAndItsRectangle) {
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(3, 3, qRgb(0, 0, 0));
    rig_pictures().add("mark", picture);
    s().stretch_picture("mark", 0, 0, 20, 20);
    EXPECT_EQ(s().pixel(3, 3), kBlack);

    picture.setPixel(3, 3, qRgb(255, 255, 255));
    picture.setPixel(10, 12, qRgb(0, 0, 0));
    // Same name and rectangle, other pixels: a stretched copy kept from the first draw would still
    // show the dark pixel at (3, 3).
    rig_pictures().add("mark", picture);
    s().stretch_picture("mark", 0, 0, 20, 20);
    EXPECT_EQ(s().pixel(3, 3), kWhite);
    EXPECT_EQ(s().pixel(10, 12), kBlack);
    EXPECT_EQ(ink(QRect(0, 0, 20, 20)), 1);

    s().stretch_picture("mark", 40, 0, 80, 40);  // enlarged twice
    EXPECT_EQ(ink(QRect(40, 0, 40, 40)), 4);
    // Source pixel (10, 12) doubled: 40 + 20 = 60 across and 24 down.
    EXPECT_EQ(ink(QRect(60, 24, 2, 2)), 4);
    s().stretch_picture("mark", 0, 0, 20, 20);  // the first rectangle again
    EXPECT_EQ(ink(QRect(0, 0, 20, 20)), 1);
}

// Against a plain breadth-first walk over the pixels: shapes with pockets, islands and
// runs that turn back, each filled from several starts.
TEST_F(QtSurface, FloodFillReachesExactlyThePixelsConnectedToTheStart) {
    // The reference for the fill. From the start it spreads to those of the four neighbours that
    // are on the surface, unmarked and not of the border colour. The result has one entry per
    // pixel, row by row, and stays all zero for a start on the border.
    const auto reachable = [](const QImage& image, int x, int y, QRgb border) {
        std::vector<char> reached(static_cast<std::size_t>(kLcdWidth * kLcdHeight), 0);
        const auto blocked = [&](int px, int py) {
            return (image.pixel(px, py) & 0xFFFFFFu) == (border & 0xFFFFFFu);
        };
        if (blocked(x, y)) return reached;
        std::vector<QPoint> queue{{x, y}};
        reached[static_cast<std::size_t>(y * kLcdWidth + x)] = 1;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            // A copy, because push_back below may move the vector's storage.
            const QPoint p = queue[i];
            for (const QPoint n : {QPoint(p.x() - 1, p.y()), QPoint(p.x() + 1, p.y()),
                                   QPoint(p.x(), p.y() - 1), QPoint(p.x(), p.y() + 1)}) {
                if (n.x() < 0 || n.y() < 0 || n.x() >= kLcdWidth || n.y() >= kLcdHeight) continue;
                char& seen = reached[static_cast<std::size_t>(n.y() * kLcdWidth + n.x())];
                if (seen != 0 || blocked(n.x(), n.y())) continue;
                // Marked when queued, not when visited, so a pixel enters the queue at most once
                // and the loop ends.
                seen = 1;
                queue.push_back(n);
            }
        }
        return reached;
    };
    struct Shape {
        const char* name;
        std::vector<std::vector<Point>> lines;
        std::vector<Point> starts;
    };
    // The ring's starts lie in three separate regions: between the outlines, inside the island and
    // outside. The comb's starts share one region, so a fill from any of them has to go around the
    // teeth and into each pocket.
    const Shape shapes[] = {
        {"a comb open at the bottom",
         {{{10, 10}, {190, 10}},
          {{30, 10}, {30, 90}},
          {{60, 10}, {60, 90}},
          {{90, 10}, {90, 90}},
          {{120, 10}, {120, 90}}},
         {{45, 50}, {100, 95}, {5, 5}}},
        {"a spiral",
         {{{20, 20},
           {180, 20},
           {180, 95},
           {30, 95},
           {30, 35},
           {160, 35},
           {160, 80},
           {50, 80},
           {50, 50},
           {140, 50},
           {140, 65}}},
         {{100, 42}, {100, 70}, {25, 60}}},
        {"an island in a ring",
         {{{20, 10}, {180, 10}, {180, 100}, {20, 100}, {20, 10}},
          {{80, 40}, {120, 40}, {120, 70}, {80, 70}, {80, 40}}},
         {{50, 50}, {100, 55}, {5, 50}}},
    };
    for (const Shape& shape : shapes) {
        for (const Point start : shape.starts) {
            SCOPED_TRACE(std::string(shape.name) + " from " + std::to_string(start.x) + "," +
                         std::to_string(start.y));
            s().set_brush_colour(kYellow);
            s().fill_rect(0, 0, kLcdWidth, kLcdHeight);
            s().set_pen_colour(kBlack);
            for (const std::vector<Point>& line : shape.lines)
                s().polyline(line);
            const QImage before = image().copy();
            // Taken from the image before the fill, since the fill changes the pixels that the
            // walk looks at.
            const std::vector<char> want = reachable(before, start.x, start.y, qRgb(0, 0, 0));
            s().set_brush_colour(kWhite);
            s().flood_fill(start.x, start.y, kBlack);
            int wrong = 0;
            for (int y = 0; y < kLcdHeight; ++y) {
                for (int x = 0; x < kLcdWidth; ++x) {
                    const QRgb expected = want[static_cast<std::size_t>(y * kLcdWidth + x)] != 0
                                              ? qRgb(255, 255, 255)
                                              : before.pixel(x, y);
                    // Missed and surplus pixels count alike, and the total is reported once
                    // instead of a message for each pixel.
                    wrong += image().pixel(x, y) == expected ? 0 : 1;
                }
            }
            EXPECT_EQ(wrong, 0);
            // None of the starts is on a line, so a fill that paints nothing is wrong here.
            EXPECT_GT(count_colour(image().rect(), kWhite), 0);
        }
    }
}

TEST_F(QtSurface, PresentRunsTheCallback) {
    const int before = presents();
    s().present();
    // Refreshing the display through the LCD object has to run the callback once as well, which
    // makes two.
    lcd().aktualisiere_display();
    EXPECT_EQ(presents(), before + 2);
    s().set_present_callback({});
    s().present();  // without a callback: nothing happens
    EXPECT_EQ(presents(), before + 2);
    // Reading outside the surface gives a default Rgb; kLcdHeight is the first row below it.
    EXPECT_EQ(s().pixel(-1, 0), Rgb{});
    EXPECT_EQ(s().pixel(0, kLcdHeight), Rgb{});
}

}  // namespace
}  // namespace brelvan
