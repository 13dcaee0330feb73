// The main window's menus of the simulated remote stations: "&Rufe" (calls of other
// stations) and "&Antworten" (their answers to the trainee's calls), one item each for the
// calls of ether/simulated_stations.h, every caption with its access key.
#pragma once

#include <functional>

#include "ether/simulated_stations.h"

class QMenu;

namespace brelvan {

// Fills both menus and their submenus in the order of the items; choosing an item runs
// `choose` with its call.
void fill_simulated_station_menus(QMenu& calls, QMenu& answers,
                                  const std::function<void(SimulatedCall)>& choose);

}  // namespace brelvan
