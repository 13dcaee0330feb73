/*
 * Builds an information page from the station's data and scrolls a four-line window over it.
 * Opening resets the scroll place and changes the path; the running screen then handles the keys,
 * refills the shared screen texts and draws them.
 */
#include "controller/settings/mmsi_gps_info.h"

#include <string>

#include "controller/controller.h"
#include "controller/main_screen.h"
#include "panel/core/writers.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr const char* kInfoTitle = "MMSI/GPS INFO";
constexpr const char* kInfoLabels = "EXIT|BACK|||";
constexpr int kPageRows = 4;

void fill_lines(Controller& c) {
    const Station& station = c.station();
    const PositionRecord& p = station.ownPosition;
    ScreenTexts& texts = c.texts();
    auto& lines = texts.summaryLines;
    lines[0] = "MMSI: " + station.ownMmsi;
    lines[1] = "ATIS: " + station.atisId;
    // A negative hour stands for no position at all: latitude and longitude are dashed out along
    // with the time.
    if (p.hour < 0) {
        lines[2] = "LAT  --\xB0--.-----";
        lines[3] = "LON ---\xB0--.-----";
        lines[4] = "UTC: --:--";
    } else {
        lines[2] = "LAT  " + latitude_text(p, " ");
        lines[3] = "LON " + longitude_text(p, " ");
        lines[4] = "UTC: " + zero_pad_unsigned(p.hour, 2) + ":" + zero_pad_unsigned(p.minute, 2);
    }
    lines[5] = "SOG: ---.-kt";
    lines[6] = "COG: ---.-\xB0";
    lines[7] = "SW Ver: 1.50";
    texts.summaryLineCount = kInfoLines;
    texts.screenTitle = kInfoTitle;
}

void draw(Controller& c) {
    ScreenTexts& texts = c.texts();
    summary_page(c.lcd(), texts);
    texts.bandText = kInfoLabels;
    texts.bandOffset = 0;
    soft_key_band(c.lcd(), texts);
    c.lcd().aktualisiere_display();
}

}  // namespace

void mmsi_gps_info_open(Controller& c) {
    if (c.path() != "M4") return;
    c.texts().firstSummaryLine = 1;
    fill_lines(c);
    // With "M" underneath, taking off the last mask leads back to the root menu.
    c.path().set("M|M4SHOW");
    summary_page(c.lcd(), c.texts());
}

void mmsi_gps_info(Controller& c) {
    if (!c.path().path_ends_with("M4SHOW")) return;
    ControllerState& s = c.state();
    ScreenTexts& texts = c.texts();
    switch (s.passKey) {
        case KEY_DOWN:
            if (texts.firstSummaryLine + kPageRows - 1 < kInfoLines) ++texts.firstSummaryLine;
            break;
        case KEY_UP:
            if (texts.firstSummaryLine > 1) --texts.firstSummaryLine;
            break;
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
        case KEY_CLEAR:
            c.path().pop_mask();
            break;
        default:
            break;
    }
    s.passKey = KEY_CONSUMED;
    // After a leaving key the path has changed, and drawing here would paint over a screen already
    // left.
    if (!c.path().path_ends_with("M4SHOW")) return;
    // Built anew on every pass from the station, as every screen is.
    fill_lines(c);
    draw(c);
}

}  // namespace brelvan
