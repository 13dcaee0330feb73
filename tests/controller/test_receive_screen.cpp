// "RECEIVE", as the reception poll leaves the controller: the call is announced and the
// path stays until a soft key silences the alarm.
#include <gtest/gtest.h>

#include "controller/controller.h"
#include "controller/support/headless_controller.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

TEST(ReceiveScreen, AnnouncesTheCallUntilASoftKey) {
    HeadlessController h;
    h.activate();
    h.station.incomingCall.callType = CALL_INDIVIDUAL;
    h.controller.present_received_call("Nordstern");
    h.advance(0.5);
    EXPECT_EQ(h.path(), "RECEIVE");
    EXPECT_TRUE(h.has_text("RCVD INDIVIDUAL CALL")) << h.dump();
    h.press(KEY_ENT);
    EXPECT_EQ(h.path(), "RECEIVE") << "only a soft key leaves it";
    h.press(KEY_SOFT3);
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(h.fake(SoundId::Alarm)->stops, 1);
}

}  // namespace
}  // namespace brelvan
