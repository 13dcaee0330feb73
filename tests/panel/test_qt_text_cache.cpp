/*
 * Draws the same texts on two surfaces, one through text_out and one through text_out_direct, and
 * requires the finished images to be equal. Both surfaces share one LcdFonts and one PictureStore
 * and get the same brush, font and fills, so a difference can come just from the way the text was
 * drawn. One test sweeps faces, sizes, weights, colours and clipped positions, the other takes one
 * very large text. test_application() comes first because Qt needs its application object before
 * fonts are used.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <string>

#include "panel/qt/qt_lcd_surface.h"
#include "panel/support/lcd_fixture.h"

namespace brelvan {
namespace {

// The text cache of the Qt surface draws every text exactly as the font engine does: the same
// pixels for every face, size, weight, colour pair and position, clipped at the edges too.
TEST(QtTextCache, DrawsTheSamePixelsAsTheFontEngine) {
    test_application();
    LcdFonts fonts;
    PictureStore pictures;
    // Declared outside the loops so that whatever the cached surface keeps lives through all the
    // combinations. Anything reused under the wrong size, weight or colour would then show.
    QtLcdSurface cached(fonts, pictures), direct(fonts, pictures);
    // The degree text is split into two literals because the digits after \xB0 would otherwise be
    // read as part of the escape.
    const char* texts[] = {"SCAN",
                           "HI/LO",
                           "16",
                           "NO POSITION",
                           "54\xB0"
                           "12.3456N",
                           "EXIT ",
                           " ENT ",
                           "gjpqy|.W",
                           "\x80\x9F\xE9\xFF",
                           "Individual Call>",
                           "RX",
                           " "};
    struct Colours {
        Rgb ink, brush;
    };
    const Colours colours[] = {{kBlack, kYellow}, {kYellow, kBlack}, {kBlack, kWhite}};
    // The first origin is the top left corner; the others run over the left edge, towards the
    // right and bottom, and over the top. From the second on, the text may come from the cache.
    const Point origins[] = {{0, 0}, {-3, 5}, {150, 90}, {190, -4}};
    for (FontFace face : {FontFace::Arial, FontFace::Fixedsys}) {
        for (int size : {4, 7, 8, 10, 12, 38, 54}) {
            for (bool bold : {false, true}) {
                for (const Colours& c : colours) {
                    for (const char* text : texts) {
                        for (QtLcdSurface* s : {&cached, &direct}) {
                            // The fill uses the brush too, so the text's own brush colour has to
                            // be set after it.
                            s->set_brush_colour(kYellow);
                            s->fill_rect(0, 0, kLcdWidth, kLcdHeight);
                            s->set_font(Font{face, size, bold, c.ink});
                            s->set_brush_colour(c.brush);
                        }
                        for (const Point p : origins) {
                            cached.text_out(p.x, p.y, text);
                            direct.text_out_direct(p.x, p.y, text);
                        }
                        const std::string label = std::string(text) + " face " +
                                                  std::to_string(static_cast<int>(face)) +
                                                  " size " + std::to_string(size);
                        ASSERT_TRUE(cached.image() == direct.image()) << label;
                        // The width is compared with Qt's own advance for Arial; Fixedsys has
                        // fixed cells of 8 pixels instead.
                        if (face == FontFace::Arial) {
                            const QFontMetrics metrics(fonts.qfont(Font{face, size, bold, c.ink}));
                            ASSERT_EQ(cached.text_width(text),
                                      metrics.horizontalAdvance(cp1252_to_qstring(text)))
                                << label;
                        }
                    }
                }
            }
        }
    }
}

// A text too large to keep is still drawn, directly and clipped.
TEST(QtTextCache, AHugeTextIsDrawnDirectly) {
    test_application();
    LcdFonts fonts;
    PictureStore pictures;
    QtLcdSurface cached(fonts, pictures), direct(fonts, pictures);
    for (QtLcdSurface* s : {&cached, &direct})
        s->set_font(Font{FontFace::Arial, 400, true, kBlack});
    // 400 points are 533 pixels, far larger than the surface, and the negative origin puts the
    // visible part inside the text.
    cached.text_out(-50, -100, "WWWW");
    direct.text_out_direct(-50, -100, "WWWW");
    EXPECT_TRUE(cached.image() == direct.image());
}

}  // namespace
}  // namespace brelvan
