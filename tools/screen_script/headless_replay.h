// The screen tool's headless station as the station a journal is replayed on.
#pragma once

#include "tools/screen_script/headless_station.h"
#include "tools/screen_script/journal_replay.h"

namespace brelvan {

// Passes the replay's calls on to a headless station, which it only refers to and which must
// therefore outlive it. The clock is set before the station is activated, so that it starts at the
// journal's time; a start of zero or less keeps the station's own clock. Advancing moves only the
// clock and runs no controller pass.
class HeadlessReplayStation final : public ReplayStation {
  public:
    explicit HeadlessReplayStation(HeadlessStation& radio) : radio_(radio) {}
    Controller& controller() override { return radio_.controller; }
    KeyInput& key_input() override { return radio_.keyInput; }
    void activate(double clockStart) override {
        if (clockStart > 0.0) radio_.clock.set(clockStart);
        radio_.activate();
    }
    void advance_ms(std::int64_t ms) override {
        radio_.clock.advance_seconds(static_cast<double>(ms) / 1000.0);
    }
    void press_knob() override { radio_.press(kKnob); }
    void release_knob() override { radio_.release(kKnob); }
    void turn(bool left) override { radio_.turn(left); }
    void turn_to(int knobPosition) override { radio_.turn_to(knobPosition); }
    void receive(const EtherRecord& call) override { radio_.receive(call); }

  private:
    static constexpr PanelKey kKnob{PanelKey::Kind::Knob, PICTURE_KNOB};
    HeadlessStation& radio_;
};

}  // namespace brelvan
