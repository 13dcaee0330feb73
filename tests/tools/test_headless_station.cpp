// The screen tool's station: the pictures of the window, the texts of a step's picture, an
// own MMSI without a data folder, the switched-off display and a knob that turns round.
#include "tools/screen_script/headless_station.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cctype>
#include <memory>
#include <string>

#include "common/test_application.h"
#include "panel/qt/tfrm_images.h"

namespace brelvan {
namespace {

class ScreenTool : public ::testing::Test {
  protected:
    static HeadlessOptions options() {
        HeadlessOptions o;
        o.startTime = 45000.5;
        return o;
    }
    void press(int picture) {
        const PanelKey key{PanelKey::Kind::Picture, picture};
        radio->press(key);
        radio->release(key);
    }
    int dark_pixels(const QRect& area) const {
        const QImage image = radio->image();
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    }

    QApplication& application = test_application();  // first: the fonts need it
    std::unique_ptr<HeadlessStation> radio = std::make_unique<HeadlessStation>(options());
};

TEST_F(ScreenTool, DrawsWithEveryPictureOfTheWindow) {
    const Tfrm_Images window;
    for (const char* name : {"Regler_image", "Lautsprecher_Image", "Lautspecher_Menue_Image",
                             "PA_Image", "aquaquake_Image", "Horn_Image"}) {
        ASSERT_NE(window.pictures().find(name), nullptr) << name;
        const QImage* tool = radio->pictures.find(name);
        ASSERT_NE(tool, nullptr) << name;
        EXPECT_EQ(*tool, *window.pictures().find(name)) << name;
    }
    radio->activate();
    radio->station.settings.controllerVersion = 6;
    for (int i = 0; i < 4; ++i)
        press(PICTURE_RIGHT);  // PA RX HORN INCM
    press(PICTURE_SOFT1);
    ASSERT_EQ(radio->path(), "PA");
    EXPECT_GT(dark_pixels(QRect(60, 20, 81, 60)), 100) << "no PA picture";
}

// The listing holds what the step's picture shows, with face, size and weight, in UTF-8, and
// stays as small after ten minutes as after a second.
TEST_F(ScreenTool, ListsTheTextsOfThePictureShownAndNoMore) {
    radio->station.ownPosition.hour = 9;
    radio->station.ownPosition.latitude = 5412;
    radio->station.ownPosition.longitude = 735;
    radio->activate();
    radio->wait(1.0);
    const std::string second = radio->drawn_texts();
    radio->wait(600.0);
    const std::string hour = radio->drawn_texts();
    EXPECT_EQ(hour.size(), second.size());
    EXPECT_LT(radio->surface.texts().size() + radio->surface.shown_texts().size(), 100u);
    EXPECT_NE(hour.find("72,1 \"DSC\" Fixedsys 4 bold\n"), std::string::npos) << hour;
    EXPECT_NE(hour.find("115,16 \"16\" Arial 38 bold\n"), std::string::npos) << hour;
    EXPECT_NE(hour.find("\"54\xC2\xB0"
                        "12.0000N\""),
              std::string::npos)
        << "the degree sign in UTF-8";
    EXPECT_NE(hour.find("inverse"), std::string::npos);
    EXPECT_NE(hour.find("(star)"), std::string::npos);
    EXPECT_EQ(hour.find("Brelvan-Sim"), std::string::npos) << "the power-on screen is gone";
}

TEST_F(ScreenTool, WithoutADataFolderTheStationHasAReproducibleOwnMmsi) {
    radio->activate();
    const std::string mmsi = radio->station.ownMmsi;
    ASSERT_EQ(mmsi.size(), 9u);
    for (const char c : mmsi)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << mmsi;
    HeadlessStation again(options());
    again.activate();
    EXPECT_EQ(again.station.ownMmsi, mmsi);

    // The power-on screens show it.
    radio->keyInput.knob_pressed(26, 29, 53, 58, MouseButton::Left);
    radio->wait(1.6);  // off
    radio->keyInput.knob_released();
    radio->keyInput.knob_pressed(26, 29, 53, 58, MouseButton::Left);
    radio->wait(1.6);  // on again
    radio->keyInput.knob_released();
    radio->wait(2.6);
    ASSERT_EQ(radio->path(), "POWERON3");
    EXPECT_EQ(radio->lcd.buffer().text[2], "    DSC: " + mmsi);
}

TEST_F(ScreenTool, ASwitchedOffSetShowsTheEmptyDisplayAsTheWindowDoes) {
    radio->activate();
    const QImage on = radio->image();
    radio->keyInput.knob_pressed(26, 29, 53, 58, MouseButton::Left);
    radio->wait(1.6);
    radio->keyInput.knob_released();
    ASSERT_FALSE(radio->controller.state().powered);
    const QImage off = radio->image();
    EXPECT_NE(off, on);
    const Tfrm_Images window;
    EXPECT_EQ(off, window.skin().copy(184, 57, 201, 105));
}

// Each turn is one step of the knob, round and round in either direction.
TEST_F(ScreenTool, TheKnobTurnsRoundWithoutEnd) {
    radio->activate();
    for (const bool left : {false, true, false}) {
        for (int turn = 0; turn < 30; ++turn) {
            const int before = radio->keyInput.knob_position();
            radio->turn(left);
            EXPECT_NE(radio->keyInput.knob_position(), before)
                << (left ? "left" : "right") << " turn " << turn;
        }
    }
    // Clockwise raises the volume, but for the step that crosses the knob's bottom.
    radio->wait(5.0);
    ASSERT_EQ(radio->path(), "");
    radio->turn(false);  // opens the volume screen
    ASSERT_EQ(radio->path(), "|VOLUME");
    const int volume = radio->station.settings.volume;
    radio->station.settings.volume = 5;
    int raised = 0;
    for (int turn = 0; turn < 4; ++turn) {
        const int before = radio->station.settings.volume;
        radio->turn(false);
        raised += radio->station.settings.volume > before;
    }
    EXPECT_GE(raised, 3);
    radio->station.settings.volume = volume;
}

}  // namespace
}  // namespace brelvan
