// The main window's menus of the simulated remote stations: "&Rufe" (calls of other
// stations) and "&Antworten" (their answers to the trainee's calls), one item each for the
// calls of ether/simulated_stations.h, every caption with its access key.
#pragma once

#include <functional>
#include <string_view>

#include "ether/simulated_stations.h"

class QMenu;

namespace brelvan {

// The table's name of the calls' menu; every other item goes into the answers' menu.
inline constexpr std::string_view kSimulatedCallsMenu = "&Rufe";

// Fills both menus and their submenus in the order of the items; choosing an item runs
// `choose` with its call.
void fill_simulated_station_menus(QMenu& calls, QMenu& answers,
                                  const std::function<void(SimulatedCall)>& choose);

}  // namespace brelvan

namespace brelvan {

// The items' captions again in the language shown (the menus' own titles are the main
// window's).
void retranslate_simulated_station_menus(QMenu& calls, QMenu& answers);

}  // namespace brelvan
