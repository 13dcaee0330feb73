// The calls the instructor sends are byte for byte the records the set's own sending puts on
// the ether for the same fields: the headless controller sends, its host keeps the call, and
// the compose form is given the fields of that call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/support/calls_fixture.h"
#include "instructor/call_form.h"

namespace brelvan {
namespace {

using OwnSending = CallsFixture;

// The record as the host appends it: an intership channel as its last two digits.
EtherBytes as_on_the_ether(EtherRecord call) {
    call.channel = static_cast<std::uint8_t>(call.channel % 100);
    return encode_ether(call);
}

struct OwnCase {
    const char* name;
    int version;
    const char* mask;
    std::string keys;  // from the station list to the summary
    const char* summaryPath;
    CallForm form;  // without from: the set's own MMSI is put in
};

CallForm fields(const char* call, const char* to, const char* channel) {
    CallForm s;
    s.call = call;
    if (to != nullptr) s.to = to;
    if (channel != nullptr) s.channel = channel;
    return s;
}

TEST_F(OwnSending, TheComposedCallIsTheSetsOwnRecord) {
    const std::vector<OwnCase> cases = {
        {"individual", 4, "M0A1", choose_alpha() + kEnt, "M0A1TS|CHSC",
         fields("individual", kAlpha, "108")},
        {"test", 4, "M0A8", choose_alpha(), "M0A8TSSC", fields("test", kAlpha, nullptr)},
        {"individual to a coast station", 4, "M0A1", kDown + kDown + kDown + kEnt + kEnt,
         "M0A1TS|CHSC", fields("individual", kCoast, "108")},
        {"individual to a coast station, category first", 5, "M0A1",
         kDown + kDown + kDown + kEnt + kEnt, "M0A1TSPRSC", fields("individual", kCoast, nullptr)},
        {"group", 4, "M0A3", choose_alpha() + kEnt, "M0A3TS|CHSC", fields("group", kFleet, "108")},
    };
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(c.name);
        use_version(c.version);
        start(c.mask);
        keys(c.keys);
        ASSERT_EQ(h.path(), c.summaryPath) << h.dump();
        const std::size_t before = h.host.sentCalls.size();
        call_and_wait();
        ASSERT_EQ(h.host.sentCalls.size(), before + 1);
        const EtherRecord& sent = h.host.sentCalls.back();

        CallForm form = c.form;
        form.from = h.station.ownMmsi;
        const ComposedCall composed = compose_call(form, "");
        ASSERT_TRUE(composed.record) << composed.errors.front().message;
        EXPECT_EQ(encode_ether(*composed.record), as_on_the_ether(sent));
        h.controller.path().set("");
        h.tick();
    }
}

}  // namespace
}  // namespace brelvan
