// Where the window's calls go out: the compose dialog's Send and the scenario's events hand the
// record to it. On an exchange folder it is appended to the file; on a broker channel it is
// published through the link. 0 when the call went out, else an error number (told as a
// failed append is).
#pragma once

#include <functional>

#include "station/records.h"

namespace brelvan {

using CallSender = std::function<int(const EtherRecord&)>;

}  // namespace brelvan
