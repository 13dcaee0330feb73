// The distress relay of the examination variants (versions 3 and 6): "M0A0" starts it for
// one pass, "M0A0A" asks To Station: Individual ("M0A0A|0": the addressee's MMSI typed, then
// the distress list) or All Ships ("M0A0A|1": straight to the distress list). The ship in
// distress is then taken from the distress list or typed by hand; either ID typed counts as
// unknown while it holds a dash, and "NO ID" puts the dashes back.
//
//   "M0A0" -> "M0A0A" -> "M0A0A|0IM" -> "M0A0A|0IM|DISTRESSLIST" ...
//                     -> "M0A0A|1"   -> "M0A0A|1|DISTRESSLIST" ...
#pragma once

#include <string>

namespace brelvan {

class Controller;

// The block of the whole path "M0A0".
void relay_start(Controller& c);
// The block of the whole path "M0A0A": the To Station screen.
void relay_to_station(Controller& c);
// The block of the whole paths "M0A0A|0" (opens the addressee's ID entry) and "M0A0A|1"
// (all ships: on to the distress list).
void relay_addressee(Controller& c);
// The block of the relay's ID entries ("M0A0A|0IM", last mask "DRDTRSIDIM"), before the
// editor's: an entry that BACK returns to after the editor has served another one (the ship
// in distress, a position) is opened again as it was finished.
void relay_id_entry_return(Controller& c);

// FINISH in either ID entry of the relay: the addressee goes on to the distress list, the
// ship in distress to the nature list.
void relay_id_finished(Controller& c, std::string value);

}  // namespace brelvan
