// "RECEIVE": the screen the reception poll switches the controller to when a call for this
// station has arrived.
#pragma once

namespace brelvan {

class Controller;

// For now the screen only names the call it announces ("RCVD " and the call type) and keeps
// the path; any soft key silences the alarm and returns to the main channel screen.
void receive_alarm_screen(Controller& c);

}  // namespace brelvan
