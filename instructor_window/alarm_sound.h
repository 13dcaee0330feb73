// The alarm the channel view sounds when a distress call arrives. The window plays the
// program's own built-in distress alarm; tests count the rings.
#pragma once

#include <memory>

namespace brelvan {

class AlarmSound {
  public:
    virtual ~AlarmSound() = default;
    // Sounds the alarm once from its start.
    virtual void ring() = 0;
};

// The built-in distress alarm on the default sound device (silent without one).
std::unique_ptr<AlarmSound> make_builtin_alarm();

}  // namespace brelvan
