// This copy's link to the ether as the trainee is to see it: whether its calls reach the
// other copies and it hears theirs, and why not. It also keeps the reader on the configured
// exchange folder while the program runs: a folder that was missing at the start, or that
// the settings dialog changed, is taken up by itself once it is there.
#pragma once

#include <string>

#include "ether/ether_reader.h"
#include "station/station.h"

namespace brelvan {

enum class ChannelFault {
    None,           // calls go out to the folder in use and come in from it
    NoFolderSet,    // the exchange directory is blank
    FolderMissing,  // the configured folder is not there (not mounted, removed)
    FileUnopened,   // its AETER.DAT could not be opened for reading
    SendFailed,     // the last call sent did not reach AETER.DAT
};

struct ChannelState {
    ChannelFault fault = ChannelFault::None;
    // The folder in use (None, FileUnopened, SendFailed) or the configured one that is
    // missing, without its final separator.
    std::string folder;
    int error = 0;  // the system's error number (FileUnopened, SendFailed)
};

class EtherChannel {
  public:
    // The start-up's opening of the ether (open_ether).
    void open(Station& station, EtherReader& reader);
    // Opens the ether afresh, at the end of the file, when the configured folder is there
    // and the reader does not read its AETER.DAT: another folder is in use (the configured
    // one was missing at the opening, or it was changed since), the reader could not open,
    // or the file is gone from the folder (it is made again). A folder that is missing keeps
    // the reader where it is. True when it opened.
    bool follow_exchange_directory(Station& station, EtherReader& reader);
    // What the last transmission gave: 0 when the record reached the file.
    void sent(int error) { sendError_ = error; }

    // The channel now: the first fault of the list above's order that holds.
    ChannelState state(const Station& station) const;

  private:
    int openError_ = 0;
    int sendError_ = 0;
};

}  // namespace brelvan
