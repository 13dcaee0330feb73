// The global keys CH16 and MENU, the call-channel rule and the main channel screen (the
// empty mask path): its keys and its drawing.
#pragma once

#include <string>
#include <string_view>

namespace brelvan {

class Controller;
struct PositionRecord;

// CH16 outside the power-on screens: back to the main screen on channel 16 (10 in ATIS).
void ch16_rule(Controller& c);
// Leaving the main screen cancels the call channel.
void call_channel_rule(Controller& c);
// The main channel screen while the path is empty; otherwise the MENU rule (MENU leaves
// every screen except an alert in progress).
void main_channel_screen(Controller& c);
// The picture of the main channel screen, copied to the display.
void draw_main_channel_screen(Controller& c);

// Soft-key functions of the main screen that belong to the screen itself.
void toggle_scan(Controller& c);
void toggle_dual_watch(Controller& c);

// Texts of the main screen: "54°12.3456N", "007°03.0000E"; MMSI/GPS INFO puts a blank
// before the hemisphere letter.
std::string latitude_text(const PositionRecord& p, std::string_view beforeHemisphere = "");
std::string longitude_text(const PositionRecord& p, std::string_view beforeHemisphere = "");
// Local time "hh:mm" from the position time and utcOffset (hours*100 + minutes, signed).
std::string local_time_text(int hour, int minute, int utcOffset);

}  // namespace brelvan
