// The reset dialog on a running copy with every entry of both address books and of the three
// call logs filled and every channel a favourite: each box clears exactly what it says, in
// all 70 or 50 entries, and nothing else; the dialog is of fixed size and asks for a title
// bar only.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <functional>
#include <string>

#include "controller/controller.h"
#include "panel/core/writers.h"
#include "shell/support/program_test.h"
#include "station/code_tables.h"
#include "station/station.h"

namespace brelvan {
namespace {

// Finds a widget by its object name together with its class, so a widget of that name but another
// class also counts as missing. The expectation does not end the test, and null still goes back to
// the caller.
template <class W>
W* child(QWidget* dialog, const char* name) {
    W* widget = dialog->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void click(QWidget* dialog, const char* button) {
    if (auto* b = child<QPushButton>(dialog, button)) b->click();
}

// Appends n as two decimal digits, so n has to stay within 0 to 99. A stem of seven digits gives a
// nine-digit number: "2110000" with 7 becomes "211000007", with 42 "211000042".
std::string numbered(const char* stem, int n) {
    return stem + std::string(1, static_cast<char>('0' + n / 10)) +
           std::string(1, static_cast<char>('0' + n % 10));
}

// Every entry used, each with a call of its own; received calls unread.
void fill_log(CallLog& log, const char* senderStem, std::uint8_t read) {
    for (int i = 0; i < kLogEntries; ++i) {
        CallLogEntry& entry = log[static_cast<std::size_t>(i)];
        entry.call.sender = numbered(senderStem, i);
        entry.call.destination = numbered("2440000", i);
        entry.call.callType = CALL_INDIVIDUAL;
        // The channels run from 6 to 15 and start again: entry 9 has 15, entry 10 has 6.
        entry.call.channel = static_cast<std::uint8_t>(6 + i % 10);
        entry.read = read;
        entry.time = "1234";
    }
}

// Overwrites everything the boxes can clear, so it can run again on a station that an earlier case
// has emptied. Each book and log has its own number stem, so an entry that ends up in the wrong
// place is noticed.
void fill(Station& station) {
    StationSettings& s = station.settings;
    for (int i = 0; i < kAddressEntries; ++i) {
        s.individualBook[static_cast<std::size_t>(i)] = {numbered("2110000", i),
                                                         numbered("SHIP ", i)};
        s.groupBook[static_cast<std::size_t>(i)] = {numbered("0211000", i), numbered("FLEET ", i)};
    }
    fill_log(station.distressRxLog, "2610000", 0);
    fill_log(station.otherRxLog, "2620000", 0);
    fill_log(station.txLog, "2630000", 1);
    // These two differ from what the controller options box leaves, GROUP_DSC and 0; equal values
    // would hide a reset that did nothing.
    s.channelGroup = GROUP_ATIS;
    s.utcOffset = -130;
    s.favourite.fill(true);
}

// What a box leaves of the filled station, worked out here entry by entry.
struct Expected {
    // A full copy of the filled station, which the case's effect then changes in the way the
    // dialog should.
    Station station;
    // The count lives in the controller's texts and not in the station, so it is kept beside it.
    // The 3 must match the value the test sets before each case.
    int stationCount = 3;
};

// Only sender and destination go; call type, channel and time have to survive, so a log entry is
// not simply replaced by an empty one. Received calls are also marked as read, transmitted ones
// keep their mark.
void forget(CallLog& log, bool markRead) {
    for (CallLogEntry& entry : log) {
        entry.call.sender.clear();
        entry.call.destination.clear();
        if (markRead) entry.read = 1;
    }
}

// Compares entry by entry, so a failure names the book or log and the entry, counted from 1. One
// index serves both books, and one all three logs, because they are equally long.
void expect_same(const Station& now, const Expected& expected, int stationCount,
                 const std::string& what) {
    const StationSettings& s = now.settings;
    const StationSettings& e = expected.station.settings;
    for (std::size_t i = 0; i < s.individualBook.size(); ++i) {
        EXPECT_EQ(s.individualBook[i], e.individualBook[i])
            << what << ": individual entry " << i + 1;
        EXPECT_EQ(s.groupBook[i], e.groupBook[i]) << what << ": group entry " << i + 1;
    }
    for (std::size_t i = 0; i < now.txLog.size(); ++i) {
        EXPECT_EQ(now.distressRxLog[i], expected.station.distressRxLog[i])
            << what << ": distress log entry " << i + 1;
        EXPECT_EQ(now.otherRxLog[i], expected.station.otherRxLog[i])
            << what << ": received log entry " << i + 1;
        EXPECT_EQ(now.txLog[i], expected.station.txLog[i])
            << what << ": transmitted log entry " << i + 1;
    }
    EXPECT_EQ(s.channelGroup, e.channelGroup) << what;
    EXPECT_EQ(s.utcOffset, e.utcOffset) << what;
    EXPECT_EQ(s.favourite, e.favourite) << what;
    EXPECT_EQ(s.channelName, e.channelName) << what;
    EXPECT_EQ(now.ownMmsi, expected.station.ownMmsi) << what;
    EXPECT_EQ(stationCount, expected.stationCount) << what;
}

class ResetDialogTest : public ProgramTest {
  protected:
    // "&Einstellungen", then its "Reset", with the reset dialog handled by `use`.
    void reset(RunningCopy& copy, const std::function<void(QWidget*)>& use) {
        // The calls are nested because the reset dialog opens from inside the settings dialog: the
        // outer handler runs while the settings are still showing.
        with_modal_dialog(
            [&](QWidget* settings) {
                with_modal_dialog(use, [&] { click(settings, "ResetButton"); });
                // Abort takes none of the settings dialog's own values over, so what has changed
                // afterwards is the work of the reset dialog.
                click(settings, "AbortButton");
            },
            [&] { copy.main().show_settings(); });
    }
};

TEST_F(ResetDialogTest, EachBoxClearsExactlyItsPartOfFullBooksAndLogs) {
    struct Case {
        std::vector<const char*> boxes;
        std::function<void(Expected&)> effect;
    };
    const Case cases[] = {
        {{"IndividualIdBox"},
         [](Expected& e) { e.station.settings.individualBook.fill(AddressEntry{}); }},
        {{"GroupIdBox"}, [](Expected& e) { e.station.settings.groupBook.fill(AddressEntry{}); }},
        {{"ReceivedCallsBox"},
         [](Expected& e) {
             forget(e.station.distressRxLog, true);
             forget(e.station.otherRxLog, true);
         }},
        {{"TransmittedCallsBox"}, [](Expected& e) { forget(e.station.txLog, false); }},
        {{"ControllerOptionsBox"},
         [](Expected& e) {
             e.station.settings.channelGroup = GROUP_DSC;
             e.station.settings.utcOffset = 0;
             e.stationCount = 0;
         }},
        {{"IndividualIdBox", "GroupIdBox", "ReceivedCallsBox", "TransmittedCallsBox",
          "ControllerOptionsBox"},
         [](Expected& e) {
             // With all five boxes ticked the effects simply add up; no box changes what another
             // one does.
             e.station.settings.individualBook.fill(AddressEntry{});
             e.station.settings.groupBook.fill(AddressEntry{});
             forget(e.station.distressRxLog, true);
             forget(e.station.otherRxLog, true);
             forget(e.station.txLog, false);
             e.station.settings.channelGroup = GROUP_DSC;
             e.station.settings.utcOffset = 0;
             e.stationCount = 0;
         }},
        {{}, [](Expected&) {}},  // "Reset" with no box ticked changes nothing
    };
    auto copy = start();
    for (const Case& c : cases) {
        std::string what;
        for (const char* box : c.boxes)
            what += std::string(box) + " ";
        if (what.empty()) what = "no box";
        SCOPED_TRACE(what);

        // One running copy serves all the cases, so what the case before has cleared must be
        // filled again first.
        fill(copy->station);
        copy->windows->controller.texts().stationCount = 3;
        // Copied after the filling and before the dialog, so it holds the state the boxes start
        // from; stationCount keeps its default of 3.
        Expected expected{copy->station};
        c.effect(expected);

        reset(*copy, [&](QWidget* dialog) {
            for (const char* box : c.boxes)
                child<QCheckBox>(dialog, box)->setChecked(true);
            click(dialog, "ResetButton");
        });
        expect_same(copy->station, expected, copy->windows->controller.texts().stationCount, what);
    }
}

TEST_F(ResetDialogTest, IsOfFixedSizeWithATitleBarOnly) {
    auto copy = start();
    reset(*copy, [&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Reset"));
        // Equal smallest and largest sizes are how Qt holds a window at one size.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "a window of fixed size";
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        // Without this hint Qt adds its usual title bar buttons to a dialog by itself; with it
        // only the hints that are named count.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        for (Qt::WindowType button :
             {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
              Qt::WindowSystemMenuHint, Qt::WindowContextHelpButtonHint}) {
            EXPECT_FALSE(flags.testFlag(button)) << "window button " << button;
        }
        click(dialog, "AbortButton");
    });
}

}  // namespace
}  // namespace brelvan
