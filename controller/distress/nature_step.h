// The nature of distress chosen from a list of the eleven natures a ship can name
// ("Undesignated" .. "Man Overboard"): "M0A5" starts the designated alert from DSC CALLS and
// shows the list as "M0A5A"; the distress relay shows the same list on its mask "DRREASONA".
// ENT takes the nature into the outgoing call and goes on to the position step, or straight
// to the alert's summary when the station has GPS.
#pragma once

namespace brelvan {

class Controller;

inline constexpr int kChoosableNatures = 11;

// The list opened on the remembered nature, with that nature in its window of four rows.
void open_nature_list(Controller& c);
// The same on the nature given; one that the list does not offer opens it on the remembered
// nature.
void open_nature_list(Controller& c, int nature);

// The block of the whole path "M0A5": the designated alert begins.
void designated_alert_start(Controller& c);
// The block of the whole path "M0A5A" and of paths whose last mask is "DRREASONA".
void nature_step(Controller& c);

}  // namespace brelvan
