// The filter in front of the LCD: a picture made of the same operations as the previous one
// is neither drawn nor presented again; everything else reaches the surface behind it as it
// was drawn.
#include "panel/core/frame_filter_surface.h"

#include <gtest/gtest.h>

#include "panel/core/recording_surface.h"

namespace brelvan {
namespace {

class FrameFilter : public ::testing::Test {
  protected:
    // A small main-screen-like picture: background, a text, a line, a picture.
    void draw(const std::string& channel) {
        filter.set_brush_colour(kYellow);
        filter.fill_rect(0, 0, kLcdWidth, kLcdHeight);
        filter.set_font({FontFace::Arial, 38, true, kBlack});
        filter.text_out(115, 16, channel);
        filter.set_pen_width(1);
        filter.polyline({{148, 3}, {148, 12}, {162, 12}});
        filter.set_copy_mode(CopyMode::Ink);
        filter.stretch_picture("speaker", 170, 88, 182, 102);
        filter.set_copy_mode(CopyMode::Copy);
        filter.present();
    }

    RecordingSurface inner;
    FrameFilterSurface filter{inner};
};

TEST_F(FrameFilter, TheSamePictureAgainIsNeitherDrawnNorPresented) {
    draw("16");
    EXPECT_EQ(inner.presents(), 1);
    EXPECT_EQ(inner.texts().size(), 1u);
    for (int pass = 0; pass < 10; ++pass)
        draw("16");
    EXPECT_EQ(inner.presents(), 1);
    EXPECT_EQ(inner.texts().size(), 1u);
    EXPECT_EQ(inner.fills().size(), 1u);
    EXPECT_EQ(filter.skipped(), 10);

    draw("17");  // one thing differs: the whole picture is drawn
    EXPECT_EQ(inner.presents(), 2);
    ASSERT_EQ(inner.texts().size(), 2u);
    EXPECT_EQ(inner.texts()[1].text, "17");
    EXPECT_EQ(inner.fills().size(), 2u);
    EXPECT_EQ(inner.lines().size(), 2u);
    EXPECT_EQ(inner.pictures().size(), 2u);
    draw("16");  // back to a picture seen before, but not the last one
    EXPECT_EQ(inner.presents(), 3);
}

// A picture that agrees with the previous one only in part (its beginning, or all of the
// previous one and more) is a new picture: drawn whole, the agreeing part included.
TEST_F(FrameFilter, APictureThatAgreesOnlyInPartIsDrawnWhole) {
    struct Case {
        const char* what;
        int fills;  // fill operations of the second picture; the first has 3
    };
    const Case cases[] = {{"the beginning of the one before", 2},
                          {"the one before and more", 4},
                          {"none of the one before", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface behind;
        FrameFilterSurface frames{behind};
        for (int i = 0; i < 3; ++i)
            frames.fill_rect(i, i, 10, 10);
        frames.present();
        for (int i = 0; i < c.fills; ++i)
            frames.fill_rect(i, i, 10, 10);
        frames.present();
        EXPECT_EQ(behind.presents(), 2);
        ASSERT_EQ(behind.fills().size(), static_cast<std::size_t>(3 + c.fills));
        // And that picture, drawn once more, is left out.
        for (int i = 0; i < c.fills; ++i)
            frames.fill_rect(i, i, 10, 10);
        frames.present();
        EXPECT_EQ(behind.presents(), 2);
        EXPECT_EQ(frames.skipped(), 1);
    }
}

TEST_F(FrameFilter, EachOperationReachesTheSurfaceInTheStateItWasDrawnIn) {
    filter.set_font({FontFace::Fixedsys, 12, false, kBlack});
    filter.set_brush_colour(kWhite);
    filter.text_out(0, 40, "NO POSITION");
    filter.set_font({FontFace::Arial, 10, false, kYellow});
    filter.set_brush_colour(kBlack);
    EXPECT_EQ(inner.brush_colour(), kBlack) << "the surface behind has the current state";
    filter.present();
    ASSERT_EQ(inner.texts().size(), 1u);
    EXPECT_EQ(inner.texts()[0].font.face, FontFace::Fixedsys);
    EXPECT_EQ(inner.texts()[0].brush, kWhite);
    EXPECT_EQ(inner.brush_colour(), kBlack) << "and keeps it after the drawing";
    EXPECT_EQ(inner.font().face, FontFace::Arial);
    EXPECT_EQ(filter.text_width("ABC"), inner.text_width("ABC"));
}

// A pixel asked for in the middle of a picture is that of the picture drawn so far; a
// picture that is never presented still reaches the surface, so what waits stays bounded.
TEST_F(FrameFilter, PixelsAndLongPicturesAreDrawnWhenNeeded) {
    draw("16");
    filter.set_brush_colour(kYellow);
    filter.fill_rect(0, 0, kLcdWidth, kLcdHeight);
    filter.set_brush_colour(kBlack);
    filter.fill_rect(10, 10, 20, 20);
    EXPECT_EQ(filter.pixel(15, 15), kBlack);
    filter.set_font({FontFace::Arial, 38, true, kBlack});
    filter.text_out(115, 16, "16");
    filter.present();
    EXPECT_EQ(inner.presents(), 2) << "partly drawn already: presented";

    for (std::size_t i = 0; i < FrameFilterSurface::kMaxWaitingOperations; ++i)
        filter.fill_rect(0, 0, 1, 1);
    EXPECT_GE(inner.fills().size(), FrameFilterSurface::kMaxWaitingOperations);
    filter.present();
    EXPECT_EQ(inner.presents(), 3);
}

}  // namespace
}  // namespace brelvan
