// The station list of a call (path ending with "TS") and the hand-typed ID that "Manual
// Input" opens (path ending with "IM", run by the editor's ID handler). Which step follows
// the choice depends on the call and on the controller version:
//
//   chosen from the list   Individual: channel step in versions 1 and 4, else category step
//                          Group:      channel step in versions 1, 2, 4, 5, else category step
//                          Test:       summary
//   typed by hand          Individual: category step (a valid individual MMSI only)
//                          Group:      category step in versions 1 and 4, else channel step
//                          Test:       summary
#pragma once

#include <string>

namespace brelvan {

class Controller;

// The block of paths ending with "TS".
void station_list(Controller& c);

// FINISH in the ID entry opened by "Manual Input": the typed value becomes the destination
// and the call goes on; an individual value that is no individual MMSI keeps the editor open.
void call_id_finished(Controller& c, std::string value);

}  // namespace brelvan
