/*
 * Sets up a copy's station from the plan and recognises a transmission that printed an error.
 */
#include "tools/soak/soak_station.h"

namespace brelvan::soak {

void set_up_station(Station& station, const SoakPlan& plan, int copy,
                    const std::filesystem::path& exchangeFolder) {
    const auto k = static_cast<std::size_t>(copy);
    station.ownMmsi = plan.mmsi[k];
    for (std::size_t g = 0; g < plan.groupMmsi.size(); ++g) {
        // Book slots follow the plan's group index, leaving gaps: a member of groups 0 and 2 fills
        // slots 0 and 2, named "Group 1" and "Group 3".
        if (plan.member[k][g])
            station.settings.groupBook[g] = {plan.groupMmsi[g], "Group " + std::to_string(g + 1)};
    }
    station.exchangeDirectory = exchangeFolder.string();
    station.settings.channelGroup = GROUP_DSC;
    station.acceptAllShips = true;
}

bool has_error_line(const std::vector<std::string>& lines) {
    return !lines.empty() && lines.front().starts_with("** IO-Error");
}

}  // namespace brelvan::soak
