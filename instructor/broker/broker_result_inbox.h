// The trainees' result files that came over the broker (brelvan/<channel>/results), laid into
// a folder's "Ergebnisse" so that CourseDb::import_folder takes them as it takes those of an
// exchange folder. Name and text are untrusted: a name that is no plain "<...>.json" file name
// or a text that is no result file is refused with its reason and written nowhere.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ether/broker/broker_link.h"

namespace brelvan {

struct InboxReport {
    std::vector<std::filesystem::path> written;
    std::vector<std::string> refused;  // "<name>: <reason>"
};

class BrokerResultInbox {
  public:
    // `folder` takes the place of the exchange folder: the files go to folder/"Ergebnisse"
    // (made 0700 when missing).
    BrokerResultInbox(BrokerLink& link, std::filesystem::path folder)
        : link_(link), folder_(std::move(folder)) {}

    // Takes what the link queued. A file of the same name and content is not written again; a
    // file of the same name with another content keeps its place and the new one gets a
    // number ("<name>_2.json").
    InboxReport collect();

    const std::filesystem::path& folder() const { return folder_; }

  private:
    BrokerLink& link_;
    std::filesystem::path folder_;
};

}  // namespace brelvan
