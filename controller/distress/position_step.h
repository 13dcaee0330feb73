// The position and time the alert or relay will carry, with the chance to change them:
// last mask "SHOWPOSITION" (designated alert) or "DRPOSITION" (relay). CHG opens the position
// input on the outgoing call ("CSPOSINPUTLAT"), which returns here after its time step; ENT
// goes on to the alert's summary ("WAITFORDISTRESS") or the relay's ("SHOWDRCALL").
#pragma once

namespace brelvan {

class Controller;

// The block of paths whose last mask is "SHOWPOSITION" or "DRPOSITION".
void position_step(Controller& c);

}  // namespace brelvan
