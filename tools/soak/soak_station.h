// What every copy of a soak has: its station as the soak sets it up.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "station/station.h"
#include "tools/soak/soak_plan.h"

namespace brelvan::soak {

// The copy's own MMSI, its groups in the group book (named after their number), the exchange
// folder, channel group DSC and all-ships calls accepted.
void set_up_station(Station& station, const SoakPlan& plan, int copy,
                    const std::filesystem::path& exchangeFolder);

// Whether the plain-text lines of a transmission begin with an "** IO-Error" line.
bool has_error_line(const std::vector<std::string>& lines);

}  // namespace brelvan::soak
