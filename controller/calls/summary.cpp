/*
 * Composes the text page of a call about to be sent, then shows it until the user sends it or goes
 * back. The work is split over two path endings: summary_prepare fills the shared ScreenTexts and
 * replaces "VBSC" by "SC", and summary handles the keys and draws from those texts without reading
 * the call again. A page filled elsewhere can therefore enter directly at "SC". Destination,
 * category and channel must be in the outgoing call before the first step, as later changes do not
 * reach the page.
 */
#include "controller/calls/summary.h"

#include <array>
#include <string_view>

#include "controller/controller.h"
#include "panel/core/writers.h"
#include "station/channel_table.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr std::string_view kPrepare = "VBSC";
constexpr std::string_view kSummary = "SC";

// The working channel as the summary names it; an individual call may name none.
std::string channel_line(int channel, bool individual) {
    if (!dsc_channel_allowed(channel)) return "Channel not supported";
    // Padding to two digits makes an allowed channel 6 read "CH 06".
    return "CH " + (individual ? channel_text(channel) : zero_pad(channel, 2));
}

struct Page {
    const char* title = nullptr;  // nullptr: the page is left as its composer filled it
    std::array<std::string, 4> lines;
    int count = 0;
};

// The start masks are tested before the call itself, so a path beginning with "M0A1" gives the
// individual page whatever the call type. A path shorter than four characters matches no mask.
Page page_of(const Station& station, const std::string& path) {
    const EtherRecord& call = station.outgoingCall;
    const std::string category = call_category_name(call.category);
    const std::string begin = path.substr(0, 4);
    if (begin == "M0A1") {
        return {"INDIVIDUAL CALL",
                {"To: " + individual_name_or_mmsi(station, call.destination), category,
                 channel_line(call.channel, true), "Telephony"},
                4};
    }
    if (begin == "M0A3") {
        return {"GROUP CALL",
                {"To: " + group_name_or_mmsi(station, call.destination), category,
                 channel_line(call.channel, false), "Telephony"},
                4};
    }
    if (begin == "M0A4") {
        return {"ALL SHIPS CALL",
                {"To: All Ships", category, channel_line(call.channel, false), "Telephony"},
                4};
    }
    // A test acknowledgement is known by its call fields, because its path need not begin with a
    // test call's mask.
    const bool testAcknowledgement = call.callType == CALL_TEST && call.acknowledgement == 1;
    if (begin == "M0A8" || begin == "M0A9" || testAcknowledgement) {
        return {"TEST CALL",
                {"To: " + individual_name_or_mmsi(station, call.destination), category},
                2};
    }
    return {};
}

void draw_summary(Controller& c) {
    summary_page(c.lcd(), c.texts());
}

}  // namespace

void scroll_summary(ScreenTexts& texts, char key) {
    if (key == KEY_DOWN) summary_step_down(texts);
    if (key == KEY_UP) summary_step_up(texts);
}

void summary_prepare(Controller& c) {
    if (!c.path().path_ends_with(kPrepare)) return;
    ScreenTexts& texts = c.texts();
    // Reset even when the page keeps its own texts, so that a scroll position from an earlier
    // summary is not carried over.
    texts.firstSummaryLine = 1;
    const Page page = page_of(c.station(), c.path().text());
    if (page.title != nullptr) {
        texts.screenTitle = page.title;
        for (std::size_t i = 0; i < page.lines.size(); ++i)
            texts.summaryLines[i] = page.lines[i];
        texts.summaryLineCount = page.count;
    }
    const std::string& path = c.path().text();
    // The new path is built completely before set runs, so the reference to the old text is no
    // longer needed when that text changes.
    c.path().set(path.substr(0, path.size() - kPrepare.size()) + std::string(kSummary));
}

void summary(Controller& c) {
    // "VBSC" also ends with "SC". Without the second test this block would take a path whose page
    // has not been composed yet.
    if (!c.path().path_ends_with(kSummary) || c.path().path_ends_with(kPrepare)) return;
    ControllerState& s = c.state();
    ScreenTexts& texts = c.texts();
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
        case KEY_CLEAR: {
            // Back to the step that made the summary: the channel step, the category step,
            // the station list, the ID entry or the acknowledgement list.
            std::string path = c.path().text();
            path.resize(path.size() - kSummary.size());
            // A separator left at the end would keep the shortened path from matching the earlier
            // step.
            if (!path.empty() && path.back() == kMaskSeparator) path.pop_back();
            c.path().set(path);
            break;
        }
        case KEY_SOFT4:
            c.path().extend("SEND");
            break;
        // Passes without a key come here too; scroll_summary ignores whatever is not UP or DOWN.
        default:
            scroll_summary(texts, s.passKey);
            break;
    }
    s.passKey = KEY_CONSUMED;
    // EXIT, BACK and CALL have moved the path away, and the next step draws its own screen.
    if (c.path().path_ends_with(kSummary)) draw_summary(c);
}

}  // namespace brelvan
