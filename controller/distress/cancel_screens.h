// Cancelling the alert from the waiting screen: "DISTRESS|WAITACK|CANCEL" asks "ARE YOU
// SURE?" (BACK returns to waiting), "DISTRESS|WAITACK|CANCEL|CANCEL2" reminds the trainee
// to report on channel 16 and FINISH sends the distress cancel call; the transmission step
// then shows "WFA" and the alert is over. EXIT there returns to waiting, the alert goes on.
#pragma once

namespace brelvan {

class Controller;

// The block of the whole path "DISTRESS|WAITACK|CANCEL".
void distress_cancel(Controller& c);
// The block of the whole path "DISTRESS|WAITACK|CANCEL|CANCEL2".
void distress_cancel_final(Controller& c);

}  // namespace brelvan
