// The controller run headless for the DSC calls: address books with a few ships, a coast
// station and two groups, the path of every step recorded, and the host remembering every
// call it was given to send.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "controller/calls/transmission.h"
#include "controller/support/headless_controller.h"
#include "controller/support/key_texts.h"

namespace brelvan {

inline constexpr const char* kAlpha = "211111110";
inline constexpr const char* kBravo = "244556670";
inline constexpr const char* kCoast = "002111240";
inline constexpr const char* kFleet = "023456780";

// DOWN and ENT on a fresh station list: its first entry, ALPHA or FLEET.
inline std::string choose_alpha() {
    return kDown + kEnt;
}

class CallsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        AddressBook& ships = h.station.settings.individualBook;
        ships[0] = {kAlpha, "ALPHA"};
        ships[1] = {kBravo, "BRAVO"};
        ships[2] = {kCoast, "COAST"};
        AddressBook& groups = h.station.settings.groupBook;
        groups[0] = {kFleet, "FLEET"};
        groups[1] = {"034567890", "HARBOUR"};
        h.activate();
    }

    void use_version(int version) { h.station.settings.controllerVersion = version; }

    // A call begins on its DSC CALLS mask ("M0A1" ...), as the menu leaves it, with the
    // station list at its top; the recorded paths start here.
    void start(std::string_view mask) {
        h.controller.texts().stationTop = 0;
        h.controller.texts().stationCursor = 0;
        h.host.pathsSeen.clear();
        h.controller.path().set(mask);
        h.tick();
    }

    // Keys pressed one after the other, each with its tick.
    void keys(std::string_view sequence) {
        for (const char key : sequence)
            h.press(key);
    }

    // Soft key 4 on the summary, then the TRANSMITTING screen's time and one more tick.
    void call_and_wait(std::string_view keysToSend = kSoft4) {
        keys(keysToSend);
        h.advance(kTransmittingSeconds + 0.01);
    }

    const EtherRecord& outgoing() const { return h.station.outgoingCall; }
    const CallLogEntry& last_logged() const { return h.station.txLog[0]; }
    const EtherRecord& last_sent() const { return h.host.sentCalls.back(); }
    const std::vector<std::string>& paths() const { return h.host.pathsSeen; }

    HeadlessController h{path_recording_catalogue()};
};

}  // namespace brelvan
