// The position input: latitude, longitude and time in three fixed steps, for the station's
// own position ("M1|POSINPUTLAT...") or the position block of the outgoing call
// ("...|CSPOSINPUTLAT..."). Each step is opened by a mask without "2" and runs while the
// mask ends with "2": "POSINPUTLAT2", "POSINPUTLAT2|LON2", "POSINPUTLAT2|LON2|PTIME2".
#pragma once

namespace brelvan {

class Controller;
class MaskPath;

// Opening the steps: "POSINPUTLAT" or "CSPOSINPUTLAT" (latitude), "...POSINPUTLAT2|LON"
// (longitude), "...POSINPUTLAT2|LON2|PTIME" (time): the stored value or the blank pattern,
// knob mode 2, the editor drawn, "2" appended to the mask.
void position_input_open_step(Controller& c);
bool position_input_opens(const MaskPath& path);
// The steps themselves: digits, hemisphere, cursor arrows, NO DATA, FINISH with its check,
// EXIT and BACK; redraws.
void position_input(Controller& c);
bool position_input_runs(const MaskPath& path);

}  // namespace brelvan
