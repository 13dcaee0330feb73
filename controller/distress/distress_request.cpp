/*
 * Shows what a designated distress alert will carry until the trainee leaves the screen. The first
 * pass stores the outgoing call's position and nature as the remembered ones, builds the summary
 * in the shared ScreenTexts and draws it. Extending the mask then hands later passes to the second
 * block, which scrolls, leaves or redraws. That block works on the stored lines, so the first must
 * have run before it.
 */
#include "controller/distress/distress_request.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "controller/controller.h"
#include "controller/distress/position_lines.h"
#include "panel/core/writers.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr int kShownLines = 3;

void fill_summary(Controller& c) {
    const Station& station = c.station();
    const EtherRecord& call = station.outgoingCall;
    const PositionRecord& p = call.position;
    // Six lines with a position, five without, so the three rows never hold them all. The copy
    // below has no bound of its own: a line added here needs room in summaryLines.
    std::vector<std::string> lines{"MMSI: " + station.ownMmsi, distress_nature_name(call.nature)};
    if (has_position(p)) {
        lines.insert(lines.end(), {distress_latitude_text(p), distress_longitude_text(p),
                                   distress_time_text(p)});
    } else {
        lines.insert(lines.end(), {"No Position Data", "No Time Data"});
    }
    lines.emplace_back("Telephony");

    ScreenTexts& texts = c.texts();
    for (std::size_t i = 0; i < lines.size(); ++i)
        texts.summaryLines[i] = lines[i];
    texts.summaryLineCount = static_cast<int>(lines.size());
    texts.firstSummaryLine = 1;
    texts.screenTitle = "DISTRESS CALL";
}

// The scroll bar beside the three lines: a frame and a thumb that walks down it.
void scroll_bar(Lcd& lcd, int first, int count) {
    LcdSurface& surface = lcd.surface();
    const int x1 = kLcdWidth - 11;
    const int x2 = kLcdWidth - 7;
    lcd.male_box(x1, 35, 82 - 35, x2 - x1);
    // Five lines give a thumb 17 high whose top steps through 38, 50 and 62. The caller draws the
    // bar only for more than three lines, so count is never 0 here.
    const int thumb = round_half_even(84.0 / count);
    const int top = 38 + round_half_even(static_cast<double>(78 - thumb) * (first - 1) / count);
    surface.set_brush_colour(kBlack);
    surface.fill_rect(x1, top, x2 + 1, top + thumb);
    surface.set_brush_colour(lcd.background());
}

void draw_request(Controller& c) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = lcd.surface();
    const ScreenTexts& texts = c.texts();
    lcd.clear_monitor();
    title_bar(lcd, texts.screenTitle);
    lcd.male_funktions_tasten(2);
    // The gap in this text leaves room for the inverse key name drawn over it at x 35.
    surface.text_out(5, 20, "Push                   for 3 sec");
    lcd.do_inverse_color();
    surface.text_out(35, 20, " Distress ");
    lcd.do_normal_Color();

    const int count = std::min(texts.summaryLineCount, kSummaryLines);
    for (int r = 0; r < kShownLines; ++r) {
        const int number = texts.firstSummaryLine + r;
        if (number < 1 || number > count) break;
        surface.text_out(8, 37 + 15 * r, texts.summaryLines[static_cast<std::size_t>(number - 1)]);
    }
    lcd.male_box(4, 35, kLcdHeight - 58, kLcdWidth - 8);
    if (count > kShownLines) scroll_bar(lcd, texts.firstSummaryLine, count);
    lcd.aktualisiere_display();
}

}  // namespace

void distress_request_prepare(Controller& c) {
    if (c.last_masken_weg() != "WAITFORDISTRESS") return;
    Station& station = c.station();
    // The key sends the station's position and the remembered nature: they become the
    // chosen ones, also for later alerts sent without the menu.
    station.ownPosition = station.outgoingCall.position;
    c.state().distressNature = station.outgoingCall.nature;
    fill_summary(c);
    draw_request(c);
    // The last mask becomes WAITFORDISTRESS2, so this block runs once per visit and later passes
    // keep the scroll position.
    c.path().extend("2");
    c.state().passKey = KEY_CONSUMED;
}

void distress_request(Controller& c) {
    if (c.last_masken_weg() != "WAITFORDISTRESS2") return;
    ControllerState& s = c.state();
    ScreenTexts& texts = c.texts();
    switch (s.passKey) {
        case KEY_DOWN:
            if (texts.firstSummaryLine < texts.summaryLineCount - 2) ++texts.firstSummaryLine;
            break;
        case KEY_UP:
            if (texts.firstSummaryLine > 1) --texts.firstSummaryLine;
            break;
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
            c.path().pop_mask();  // the position step, or the nature list with GPS
            break;
        default:
            break;
    }
    s.passKey = KEY_CONSUMED;
    // After BACK or a return to the main screen the path has changed, and drawing now would paint
    // over the next screen.
    if (c.last_masken_weg() == "WAITFORDISTRESS2") draw_request(c);
}

}  // namespace brelvan
