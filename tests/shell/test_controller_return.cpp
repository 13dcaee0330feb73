// A return to the controller window from the plain-text window is no new start: the screen,
// the channel, a running distress alert and the reader with its place stay as they are, and
// only what the settings dialog changed meanwhile takes effect.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "controller/calls/transmission.h"
#include "controller/controller.h"
#include "ether/ether.h"
#include "shell/support/running_copy.h"
#include "station/code_tables.h"
#include "station/records.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// A routine individual call on channel 72. The caller picks the destination, because whether the
// copy under test takes the call as its own depends on it; the other fields keep the defaults of
// EtherRecord.
EtherRecord call_from(const std::string& sender, const std::string& destination) {
    EtherRecord r;
    r.destination = destination;
    r.sender = sender;
    r.callType = CALL_INDIVIDUAL;
    r.category = CATEGORY_ROUTINE;
    r.channel = 72;
    return r;
}

// Reads the whole file and cuts it into records of kEtherRecordSize bytes, in file order. A file
// that cannot be opened gives an empty vector, so a test that checks the size first fails there
// instead of indexing into nothing.
std::vector<EtherRecord> records_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<EtherRecord> records;
    // Only whole records are decoded: an incomplete one at the end fails this condition and is
    // left out.
    for (std::size_t at = 0; at + kEtherRecordSize <= bytes.size(); at += kEtherRecordSize) {
        EtherBytes record{};
        for (std::size_t i = 0; i < kEtherRecordSize; ++i)
            record[i] = static_cast<std::uint8_t>(bytes[at + i]);
        records.push_back(decode_ether(record));
    }
    return records;
}

class ControllerReturnTest : public RunningCopyTest {
  protected:
    // Time passes tick by tick, as the 10-ms SessionTimer runs the controller.
    static void advance(RunningCopy& copy, double seconds) {
        // The 0.5 rounds to the nearest tick, as the cast alone cuts off: 0.29 * 100.0 is slightly
        // below 29 in a double and would give 28 ticks. 0.1 s gives 10 ticks and 4.0 s gives 400.
        for (int i = 0; i < static_cast<int>(seconds * 100.0 + 0.5); ++i) {
            // The clock moves before the tick, so the controller sees the new time in the same
            // step.
            copy.clock.advance_seconds(0.01);
            copy.windows->controller.SessionTimerTimer();
        }
    }
    // A click into the plain-text window, then one into the controller.
    static void switch_windows(RunningCopy& copy) {
        // Both activations are checked, since a switch that did not happen would let the tests
        // pass without a return. An ASSERT here leaves only this helper; the calling test goes on.
        copy.main().activate_text_window();
        ASSERT_EQ(copy.main().frame()->activeSubWindow(), copy.main().text_sub_window());
        copy.main().activate_controller_window();
        ASSERT_EQ(copy.main().frame()->activeSubWindow(), copy.main().controller_sub_window());
    }
    // The file in the copy's data folder where the distress test finds the records that the copy
    // has sent.
    fs::path dat() const { return data_folder() / "AETER.DAT"; }
};

// The call is stored before the switch but polled only after it. A return that opened the ether
// anew at its end would skip the call, and one that started the controller anew would lose the
// path, the channel and the waiting key.
TEST_F(ControllerReturnTest, AReturnKeepsTheScreenTheChannelAndACallNotYetPolled) {
    auto copy = start();
    Controller& controller = copy->windows->controller;
    controller.path().set("M0A");
    controller.state().channelNumber = 72;
    controller.state().keyBuffer = "&";
    ASSERT_EQ(append_record(copy->station, call_from("211777770", copy->station.ownMmsi)), 0);

    switch_windows(*copy);
    EXPECT_EQ(controller.path().text(), "M0A");
    EXPECT_EQ(controller.state().channelNumber, 72);
    EXPECT_EQ(controller.state().keyBuffer, "&");

    // Polled directly, without any controller ticks, so the change of screen comes from the stored
    // call alone.
    copy->windows->ether.poll_ether();
    EXPECT_EQ(controller.path().text(), "RECEIVE") << "the call that came meanwhile is shown";
    EXPECT_EQ(copy->station.otherRxLog[0].call.sender, "211777770");
    EXPECT_EQ(copy->station.otherRxLog[0].read, 0);
}

TEST_F(ControllerReturnTest, AReturnKeepsACallShownAndTheFocusComingBackIsNoActivationAtAll) {
    auto copy = start();
    Controller& controller = copy->windows->controller;
    ASSERT_EQ(append_record(copy->station, call_from("211777770", copy->station.ownMmsi)), 0);
    copy->windows->ether.poll_ether();
    ASSERT_EQ(controller.path().text(), "RECEIVE");

    switch_windows(*copy);
    EXPECT_EQ(controller.path().text(), "RECEIVE");
    QMdiArea* frame = copy->main().frame();
    // With no active subwindow in between, the controller is activated again without the text
    // window having been active, which is a different way in from switch_windows.
    frame->setActiveSubWindow(nullptr);  // the program loses the focus and gets it back
    frame->setActiveSubWindow(copy->main().controller_sub_window());
    EXPECT_EQ(controller.path().text(), "RECEIVE");
}

TEST_F(ControllerReturnTest, ARunningDistressAlertGoesOnAndCanBeCancelled) {
    auto copy = start();
    Controller& controller = copy->windows->controller;
    advance(*copy, 0.1);
    KeyInput& input = copy->windows->controllerWindow.key_input();
    input.distress_pressed();
    // Holds the key through its 4-s countdown, 400 ticks, before it is let go.
    advance(*copy, 4.0);
    input.distress_released();
    advance(*copy, kTransmittingSeconds);
    ASSERT_EQ(controller.path().text(), "DISTRESS|WAITACK");
    // The alert is the only record so far; the count of two further down therefore means that just
    // the cancel was added.
    ASSERT_EQ(records_of(dat()).size(), 1u);
    // Kept for an exact comparison: the deadline must be the same value after the switch and
    // another second, neither set anew nor moved on.
    const double deadline = controller.state().distressDeadline;

    switch_windows(*copy);
    advance(*copy, 1.0);
    EXPECT_EQ(controller.path().text(), "DISTRESS|WAITACK");
    EXPECT_EQ(controller.state().distressDeadline, deadline) << "the repetition goes on";

    // One key at a time, with ten ticks after each, so that the controller has handled a key
    // before the next one is put in.
    for (const char key : {KEY_SOFT1, KEY_SOFT4, KEY_SOFT4}) {  // CANCEL, CANCEL, FINISH
        controller.put_buffer(key);
        advance(*copy, 0.1);
    }
    // The cancel is a transmission too and needs its full time before the final screen is reached.
    advance(*copy, kTransmittingSeconds);
    const std::vector<EtherRecord> sent = records_of(dat());
    ASSERT_EQ(sent.size(), 2u);
    // The cancel has the call type of an alert as well; the acknowledgement and the station's own
    // number as the one in distress tell it apart.
    EXPECT_EQ(sent[1].callType, CALL_DISTRESS);
    EXPECT_NE(sent[1].acknowledgement, 0) << "the cancel";
    EXPECT_EQ(sent[1].distressMmsi, copy->station.ownMmsi);
    EXPECT_EQ(controller.path().text(), "WFA");
}

TEST_F(ControllerReturnTest, WhatTheSettingsChangedMeanwhileTakesEffect) {
    auto copy = start();
    const fs::path other = data_folder() / "Ether";
    fs::create_directory(other);

    // The fields are set directly in the station, in place of the dialog; they take effect only
    // with the switch below.
    copy->station.ownMmsi = "211654320";
    copy->station.settings.controllerVersion = 2;
    // Stored while the old folder is still in use, but addressed to the new number. If it is not
    // shown later, the reason is the folder and not a wrong destination.
    ASSERT_EQ(append_record(copy->station, call_from("211888880", "211654320")), 0);
    copy->station.exchangeDirectory = other.string() + "/";
    switch_windows(*copy);
    EXPECT_EQ(copy->main().windowTitle(), QStringLiteral("Kolvra3   211654320"));
    EXPECT_EQ(copy->station.etherDirectory, other.string() + "/");
    EXPECT_TRUE(copy->station.etherOpen);

    copy->windows->ether.poll_ether();
    EXPECT_NE(copy->windows->controller.path().text(), "RECEIVE")
        << "the new folder is read from its end, the old one no more";
    // The counterpart to the check above: a call stored after the switch does arrive, so the
    // silence before was not a dead connection.
    ASSERT_EQ(append_record(copy->station, call_from("211999990", "211654320")), 0);
    copy->windows->ether.poll_ether();
    EXPECT_EQ(copy->windows->controller.path().text(), "RECEIVE");
    EXPECT_EQ(copy->station.otherRxLog[0].call.sender, "211999990");
}

}  // namespace
}  // namespace brelvan
