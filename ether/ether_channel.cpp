/*
 * Keeps the reader on the configured exchange folder and derives the state shown to the trainee.
 * Opening stores its error here and the folder and open flag in the station. The state is worked
 * out from these on each call, so nothing needs resetting when a folder vanishes.
 */
#include "ether/ether_channel.h"

#include <filesystem>
#include <system_error>

#include "ether/ether.h"
#include "station/text.h"

namespace brelvan {
namespace {

// A folder as the trainee reads it: without the final separator (the root keeps its own).
std::string folder_text(std::string folder) {
    // The size test leaves "/" whole, while "/a//" becomes "/a".
    while (folder.size() > 1 && (folder.back() == kPathSeparator || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

bool file_exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path), error);
}

}  // namespace

void EtherChannel::open(Station& station, EtherReader& reader) {
    openError_ = open_ether(station, reader);
    // An earlier folder's send failure would otherwise show until the next successful send.
    sendError_ = 0;
}

bool EtherChannel::follow_exchange_directory(Station& station, EtherReader& reader) {
    // The same rule made etherDirectory, so surrounding blanks alone do not force a reopening.
    const std::string configured = exchange_directory_rule(station.exchangeDirectory);
    if (configured.empty()) return false;
    const bool onIt = configured == station.etherDirectory && station.etherOpen &&
                      file_exists(ether_file_path(configured));
    if (onIt) return false;
    open(station, reader);
    return true;
}

ChannelState EtherChannel::state(const Station& station) const {
    ChannelState s;
    if (trim(station.exchangeDirectory).empty()) {
        s.fault = ChannelFault::NoFolderSet;
        return s;
    }
    // Checked before etherOpen, which stays on when the folder disappears later.
    if (exchange_directory_rule(station.exchangeDirectory).empty()) {
        s.fault = ChannelFault::FolderMissing;
        s.folder = folder_text(trim(station.exchangeDirectory));
        return s;
    }
    s.folder = folder_text(station.etherDirectory);
    if (!station.etherOpen) {
        s.fault = ChannelFault::FileUnopened;
        s.error = openError_;
    } else if (sendError_ != 0) {
        s.fault = ChannelFault::SendFailed;
        s.error = sendError_;
    }
    return s;
}

}  // namespace brelvan
