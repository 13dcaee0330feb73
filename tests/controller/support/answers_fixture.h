// The DSC calls fixture with calls in the received logs: the calls other stations sent this
// station (answered from the INDIVIDUAL ACK and TEST ACK lists) and the distress alerts a
// relay passes on.
#pragma once

#include <string>

#include "controller/support/calls_fixture.h"
#include "controller/support/menu_rows.h"
#include "station/code_tables.h"

namespace brelvan {

inline constexpr const char* kOwnMmsi = "211234560";
inline constexpr const char* kStranger = "244000010";  // in no address book

class AnswersFixture : public CallsFixture {
  protected:
    void SetUp() override {
        CallsFixture::SetUp();
        ASSERT_EQ(h.station.ownMmsi, kOwnMmsi);
    }

    // A call of another station logged in front of the other received calls (entry 1).
    CallLogEntry& log_call(int callType, const std::string& from, const std::string& to = kOwnMmsi,
                           int channel = 72, int category = CATEGORY_ROUTINE) {
        CallLogEntry entry;
        entry.call.callType = static_cast<std::uint8_t>(callType);
        entry.call.sender = from;
        entry.call.destination = to;
        entry.call.channel = static_cast<std::uint8_t>(channel);
        entry.call.category = static_cast<std::uint8_t>(category);
        entry.time = "0905";
        insert_log_entry(h.station.otherRxLog, entry);
        return h.station.otherRxLog[0];
    }

    // A distress alert logged in front of the received distress alerts, with the position
    // 54°12'N 7°35'E at 09:05 UTC or none.
    CallLogEntry& log_alert(const std::string& ship, int nature, bool position) {
        CallLogEntry entry;
        EtherRecord& alert = entry.call;
        alert.callType = CALL_DISTRESS;
        alert.category = CATEGORY_DISTRESS;
        alert.sender = ship;
        alert.distressMmsi = ship;
        alert.channel = 16;
        alert.nature = static_cast<std::uint8_t>(nature);
        if (position) {
            alert.position.hour = 9;
            alert.position.minute = 5;
            alert.position.latitude = 5412;
            alert.position.latitudeFraction = 3456;
            alert.position.longitude = 735;
            alert.position.longitudeFraction = 12;
        }
        entry.time = "0905";
        insert_log_entry(h.station.distressRxLog, entry);
        return h.station.distressRxLog[0];
    }

    // The summary line drawn in row r (0..3) of the summary page.
    std::string summary_row(int r) const { return h.text_at(4, 22 + 15 * r); }
};

}  // namespace brelvan
