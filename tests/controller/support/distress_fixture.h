// The controller run headless for the distress alert: the distress key and the PC keys go
// through key input as the panel window forwards them, every step of the path is recorded,
// and the host notes the moment of each transmission.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "controller/calls/transmission.h"
#include "controller/key_input.h"
#include "controller/support/headless_controller.h"
#include "controller/support/key_texts.h"

namespace brelvan {

inline const std::string kSoft3(1, KEY_SOFT3);

class DistressFixture : public ::testing::Test {
  public:  // the cases of a table act on the fixture
    void SetUp() override {
        h.activate();
        h.host.whileSending = [this] { sendTimes.push_back(h.clock.now()); };
    }

    // The distress key held down for the seconds given, then let go.
    void hold_distress(double seconds) {
        input.distress_pressed();
        h.advance(seconds);
        input.distress_released();
    }
    // The key held 4 s on the current screen and the TRANSMITTING screen's 3 s: waiting.
    void send_alert() {
        hold_distress(4.0);
        h.advance(kTransmittingSeconds);
        ASSERT_EQ(h.path(), "DISTRESS|WAITACK");
    }

    // Time passes with a single tick at its end, as if the set looked only then; the times
    // that matter are then approached tick by tick.
    void pass_time(double seconds) {
        h.clock.advance_seconds(seconds);
        h.tick();
    }

    // Keys pressed one after the other, each with its tick.
    void keys(std::string_view sequence) {
        for (const char key : sequence)
            h.press(key);
    }

    // The text drawn centred at height y in the last tick; "" when there is none.
    std::string centred_at(int y) const {
        for (const DrawnText& t : h.texts()) {
            if (t.y == y && t.x == (kLcdWidth - t.width) / 2) return t.text;
        }
        return "";
    }
    // The time left on the waiting screen: "03 min. 57 sec.".
    std::string time_left() const { return centred_at(69); }
    // The labels of the two soft keys over the left and the right half of the band.
    std::string left_key() const { return key_label(false); }
    std::string right_key() const { return key_label(true); }

    // Seconds between two transmissions noted by the host.
    double seconds_between(std::size_t first, std::size_t second) const {
        return (sendTimes.at(second) - sendTimes.at(first)) * kSecondsPerDay;
    }
    double seconds_until_deadline() const {
        return (h.controller.state().distressDeadline - h.clock.now()) * kSecondsPerDay;
    }

    const EtherRecord& last_sent() const { return h.host.sentCalls.back(); }
    const std::vector<std::string>& paths() const { return h.host.pathsSeen; }

    HeadlessController h{path_recording_catalogue()};
    NullPanelView view;
    KeyInput input{h.controller, view};
    std::vector<double> sendTimes;  // the clock at each transmission

  private:
    std::string key_label(bool right) const {
        for (const DrawnText& t : h.texts()) {
            if (t.y == 88 && t.inverse && (t.x > kLcdWidth / 2) == right) return t.text;
        }
        return "";
    }
};

}  // namespace brelvan
