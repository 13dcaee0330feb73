// The controller run headless for receiving calls: a station with a few ships in its address
// book, a known own position, and calls placed the way the reception poll places them (the
// incoming call, the reception time, the call time text, entry 1 of the distress or the other
// received log, the alarm sound, the hand-over to the controller).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controller/support/headless_controller.h"
#include "controller/support/key_texts.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {

inline constexpr const char* kOwnMmsi = "211234560";
inline constexpr const char* kAlpha = "211111110";
inline constexpr const char* kBravo = "244556670";  // not in the address book
inline constexpr const char* kFleet = "023456780";

// A call addressed to this station.
struct CallFields {
    int type = CALL_INDIVIDUAL;
    const char* from = kAlpha;
    int channel = 72;
    int acknowledgement = 0;
    int comply = 0;
    int category = CATEGORY_ROUTINE;
    int nature = 0;
    const char* distressMmsi = "";
};

inline EtherRecord call_of(const CallFields& fields) {
    EtherRecord call;
    call.destination = kOwnMmsi;
    call.sender = fields.from;
    call.distressMmsi = fields.distressMmsi;
    call.callType = static_cast<std::uint8_t>(fields.type);
    call.category = static_cast<std::uint8_t>(fields.category);
    call.channel = static_cast<std::uint8_t>(fields.channel);
    call.acknowledgement = static_cast<std::uint8_t>(fields.acknowledgement);
    call.comply = static_cast<std::uint8_t>(fields.comply);
    call.nature = static_cast<std::uint8_t>(fields.nature);
    return call;
}

// A reported position: 54°20.2500'N 7°00.0000'E at 09:41 UTC.
inline PositionRecord distress_position() {
    PositionRecord p;
    p.hour = 9;
    p.minute = 41;
    p.latitude = 5420;
    p.latitudeFraction = 2500;
    p.longitude = 700;
    p.longitudeFraction = 0;
    return p;
}

class ReceptionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        h.station.settings.individualBook[0] = {kAlpha, "ALPHA"};
        h.station.settings.groupBook[0] = {kFleet, "FLEET"};
        // The own ship at 54°00.0000'N 7°00.0000'E, 10:15 UTC.
        PositionRecord& own = h.station.ownPosition;
        own.hour = 10;
        own.minute = 15;
        own.latitude = 5400;
        own.latitudeFraction = 0;
        own.longitude = 700;
        own.longitudeFraction = 0;
        h.activate();
        alarm()->lengthMs = 2000;
    }

    // The poll's hand-over of a call, then one tick.
    void receive_record(const EtherRecord& call) {
        Station& station = h.station;
        station.incomingCall = call;
        log_incoming_call(station, h.clock.now());
        if (station.settings.otherBeeps) alarm()->play();
        h.controller.present_received_call(individual_name_or_mmsi(station, call.sender));
        h.tick();
    }
    void receive(const CallFields& fields) { receive_record(call_of(fields)); }

    // The alarm silenced with a soft key and the screen that follows drawn.
    void receive_and_silence(const CallFields& fields) {
        receive(fields);
        h.press(KEY_SOFT4);
        h.tick();
    }

    // Keys pressed one after the other, each with its tick; then one keyless tick, so that
    // the records hold the screen the keys led to.
    void keys(std::string_view sequence) {
        for (const char key : sequence)
            h.press(key);
        h.tick();
    }

    // The path set as a screen leaves it, then one keyless tick.
    void go(const std::string& path) {
        h.controller.path().set(path);
        h.tick();
        h.tick();
    }

    // The texts drawn centred at a height (the centre of the display within a pixel).
    std::string centred_at(int y) const {
        for (const DrawnText& t : h.texts()) {
            if (t.y == y && std::abs(2 * t.x + t.width - kLcdWidth) <= 2) return t.text;
        }
        return "";
    }
    // The soft-key labels shown, left to right.
    std::vector<std::string> band_labels() const {
        std::vector<std::string> labels;
        for (const DrawnText* t : h.surface.texts_in_rect(Rect{0, 86, kLcdWidth, kLcdHeight}))
            if (!trim(t->text).empty()) labels.push_back(trim(t->text));
        return labels;
    }
    // The summary lines shown in the four rows of a page.
    std::vector<std::string> page_rows() const {
        std::vector<std::string> rows;
        for (int r = 0; r < 4; ++r)
            if (const DrawnText* t = h.surface.text_at(4, 22 + 15 * r)) rows.push_back(t->text);
        return rows;
    }
    const std::string& line(int n) {
        return h.controller.texts().summaryLines[static_cast<std::size_t>(n - 1)];
    }
    int line_count() { return h.controller.texts().summaryLineCount; }

    FakeSoundPlayer* alarm() const { return h.fake(SoundId::Alarm); }
    const EtherRecord& outgoing() const { return h.station.outgoingCall; }

    HeadlessController h;
};

}  // namespace brelvan
