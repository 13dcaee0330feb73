/*
 * Opens the soft-key function screens PA, HORN and AQUA and checks what they draw, which keys they
 * take and how they are left. PA and HORN stay open after the opening key is released and need a
 * second press of the first soft key, whereas AQUA lasts only while its key is held. HORN adds a
 * BEEP step to the path while its own key is down. The AQUA sound is looped by polling a fake
 * player, so the tests move its position by hand and then let time pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/support/radio_fixture.h"
#include "station/text.h"

namespace brelvan {
namespace {

class FunctionScreens : public RadioFixture {
  protected:
    // The last picture drawn with that name; nullptr when none.
    const DrawnPicture* picture(const std::string& name) {
        const DrawnPicture* found = nullptr;
        for (const DrawnPicture& p : h.surface.pictures())
            if (p.name == name) found = &p;
        return found;
    }
    // The labels drawn in the soft-key band, left to right.
    std::vector<std::string> band_labels() {
        std::vector<std::string> labels;
        // The band starts at y 80. Blank texts are skipped, so a screen without labels gives an
        // empty list, as AQUA expects.
        for (const DrawnText* t : h.surface.texts_in_rect(Rect{0, 80, kLcdWidth, kLcdHeight}))
            if (!trim(t->text).empty()) labels.push_back(trim(t->text));
        return labels;
    }
};

TEST_F(FunctionScreens, EachPictureScreenShowsItsTitlePictureAndLabels) {
    struct Case {
        int function;
        const char* path;
        const char* title;
        int titleX;
        const char* picture;
        Rect rect;
        std::vector<std::string> labels;
        // True for a screen that closes when its opening key is let go; false for one that stays
        // until EXIT is pressed.
        bool leavesOnRelease;
    };
    const Case cases[] = {
        {5, "PA", "PA", 90, "PA_Image", {76, 23, 114, 88}, {"EXIT"}, false},
        {7, "HORN", "HORN", 90, "PA_Image", {76, 23, 114, 88}, {"EXIT", "HORN"}, false},
        {9, "AQUA", "AquaQuake", 60, "aquaquake_Image", {12, 23, 194, 76}, {}, true},
    };
    for (const Case& c : cases) {
        press_function(c.function);
        EXPECT_EQ(h.path(), c.path);
        h.tick();  // a pass of the screen alone
        EXPECT_EQ(h.text_at(c.titleX, 8), c.title) << c.path;
        const DrawnText* title = h.surface.text_at(c.titleX, 8);
        ASSERT_NE(title, nullptr) << c.path;
        EXPECT_EQ(title->font.face, FontFace::Arial) << c.path;
        EXPECT_EQ(title->font.pointSize, 10) << c.path;
        const DrawnPicture* p = picture(c.picture);
        ASSERT_NE(p, nullptr) << c.path;
        EXPECT_EQ(p->rect, c.rect) << c.path;
        EXPECT_EQ(band_labels(), c.labels) << c.path;
        EXPECT_FALSE(h.lcd.buffer().bigChannel) << c.path;
        // The soft key that opened the screen is not taken for EXIT.
        h.advance(0.05);
        EXPECT_EQ(h.path(), c.path);
        release(PICTURE_SOFT1);
        h.tick();
        // PA is still open here and closes with the tap below; AQUA is already gone, and a tap
        // would act on the screen under it.
        EXPECT_EQ(h.path(), c.leavesOnRelease ? "" : c.path) << c.path;
        if (!c.leavesOnRelease) tap(PICTURE_SOFT1);
        EXPECT_EQ(h.path(), "") << c.path;
    }
}

TEST_F(FunctionScreens, PaTakesEveryKeyAndOnlyExitLeaves) {
    // A channel to watch: if UP or DOWN got through to the main screen, it would no longer be 20.
    h.state().channelNumber = 20;
    press_function(5);
    release(PICTURE_SOFT1);
    for (const int key :
         {PICTURE_UP, PICTURE_DOWN, PICTURE_ENT, PICTURE_CLEAR, PICTURE_SOFT2, PICTURE_SOFT4}) {
        tap(key);
        EXPECT_EQ(h.path(), "PA") << key;
    }
    EXPECT_EQ(h.state().channelNumber, 20);
    tap(PICTURE_SOFT1);
    EXPECT_EQ(h.path(), "");
}

TEST_F(FunctionScreens, HornShowsTheHornWhileItsKeyIsHeld) {
    press_function(7);
    release(PICTURE_SOFT1);
    ASSERT_EQ(h.path(), "HORN");
    press(PICTURE_SOFT4);
    EXPECT_EQ(h.path(), "HORN|BEEP");
    ASSERT_NE(picture("Horn_Image"), nullptr);
    EXPECT_EQ(picture("Horn_Image")->rect, (Rect{66, 23, 124, 88}));
    h.advance(1.0);
    EXPECT_EQ(h.path(), "HORN|BEEP");
    release(PICTURE_SOFT4);
    h.tick();
    EXPECT_EQ(h.path(), "HORN");
    // The release pass only takes BEEP off the path; it takes one more pass to draw the HORN
    // screen with its own picture again.
    h.tick();
    EXPECT_EQ(picture("Horn_Image"), nullptr);
    EXPECT_NE(picture("PA_Image"), nullptr);
    // The horn makes no sound.
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        // The presses themselves beep, so the key beep is left out of the silence check.
        if (static_cast<SoundId>(i) == SoundId::KeyBeep) continue;
        EXPECT_EQ(fake(static_cast<SoundId>(i))->plays, 0) << i;
    }
    tap(PICTURE_SOFT1);
    EXPECT_EQ(h.path(), "");
}

TEST_F(FunctionScreens, AquaLoopsItsSoundWhileHeldAndSilencesItOnRelease) {
    aqua->lengthMs = 3000;
    press_function(9);
    EXPECT_EQ(h.path(), "AQUA");
    EXPECT_EQ(aqua->plays, 1);
    // Halfway through 3000 ms the sound must be left running; only a position at the full length
    // starts it again from 0.
    aqua->positionMs = 1500;
    h.advance(0.1);
    EXPECT_EQ(aqua->plays, 1);
    aqua->positionMs = 3000;  // played to its end
    h.advance(0.01);
    EXPECT_EQ(aqua->plays, 2);
    EXPECT_EQ(aqua->positionMs, 0);
    release(PICTURE_SOFT1);
    h.tick();
    EXPECT_EQ(h.path(), "");
    EXPECT_GE(aqua->stops, 1);
    EXPECT_EQ(aqua->positionMs, 0);
}

TEST_F(FunctionScreens, AquaIsSilentWithTheSoundsOff) {
    h.station.settings.otherBeeps = false;
    aqua->lengthMs = 3000;
    press_function(9);
    // The position that would start the loop again if the sounds were on.
    aqua->positionMs = 3000;
    h.advance(0.1);
    EXPECT_EQ(h.path(), "AQUA");
    EXPECT_EQ(aqua->plays, 0);
    release(PICTURE_SOFT1);
    h.tick();
    EXPECT_EQ(h.path(), "");
}

TEST_F(FunctionScreens, ExitInAquaAlsoSilencesTheSound) {
    aqua->lengthMs = 3000;
    press_function(9);
    // A position other than 0, so that the rewind on leaving can be seen. The way out here is the
    // EXIT press, which has to silence the sound just as the release does.
    aqua->positionMs = 1000;
    press(PICTURE_SOFT2);  // a second soft key, then EXIT on the first
    release(PICTURE_SOFT1);
    press(PICTURE_SOFT1);
    EXPECT_EQ(h.path(), "");
    EXPECT_GE(aqua->stops, 1);
    EXPECT_EQ(aqua->positionMs, 0);
}

TEST_F(FunctionScreens, TheM323FamilyHasNoSoftKeyFunctions) {
    h.station.settings.controllerVersion = 2;
    for (const int f : {3, 5, 7, 9, 10}) {
        // Read anew for each function, so that each one is compared with the setting just before
        // its own press.
        const bool highPower = h.station.settings.highPower;
        press_function(f);
        release(PICTURE_SOFT1);
        EXPECT_EQ(h.path(), "") << f;
        EXPECT_EQ(h.station.settings.highPower, highPower) << f;
    }
}

}  // namespace
}  // namespace brelvan
