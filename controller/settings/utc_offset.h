// The UTC offset editor ("UTCOFFSET", then "UTCOFFSETA", last mask) and the offset's texts.
// The offset is hours * 100 + minutes with the sign on both parts, so minus one hour thirty
// is -130. The editor shows six characters: the sign (a blank for plus), two hour digits,
// ':' and two minute digits; UP and DOWN change the character under the cursor, LEFT and
// RIGHT move the cursor over the ':', ENT stores, BACK leaves without storing.
#pragma once

#include <string>

namespace brelvan {

class Controller;

// The offset as the configuration list shows it: "01:30", "-01:30".
std::string utc_offset_text(int utcOffset);
// The editor's six characters for an offset: " 01:30", "-01:30".
std::string utc_offset_edit_value(int utcOffset);
// The offset the six characters stand for: "-01:30" gives -130, " 01:30" and "+01:30" 130.
int utc_offset_from_edit_value(const std::string& value);

// UP on a position of the editor's value: the sign turns to "+" (from a blank or "-") or
// to "-"; a digit counts up, wrapping to 0 past its highest value (hour tens 1, hour units 4,
// minute tens 5, minute units 9). DOWN counts down, wrapping from 0 to the highest value.
void utc_edit_step(std::string& value, int position, bool up);

// "UTCOFFSET" (last mask): the editor opens on the current offset.
void utc_offset_open(Controller& c);
// "UTCOFFSETA" (last mask).
void utc_offset_editor(Controller& c);

}  // namespace brelvan
