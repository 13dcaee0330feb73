#include "tools/soak/soak_station.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace brelvan::soak {

void set_up_station(Station& station, const SoakPlan& plan, int copy,
                    const std::filesystem::path& exchangeFolder) {
    const auto k = static_cast<std::size_t>(copy);
    station.ownMmsi = plan.mmsi[k];
    for (std::size_t g = 0; g < plan.groupMmsi.size(); ++g) {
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

ChannelLock::ChannelLock(const std::filesystem::path& file)
    : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}

ChannelLock::~ChannelLock() {
    if (fd_ >= 0) ::close(fd_);
}

void ChannelLock::hold() {
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

void ChannelLock::release() {
    ::flock(fd_, LOCK_UN);
}

}  // namespace brelvan::soak
