/*
 * Wraps the built-in distress sound as the window's alarm. When the sound cannot be loaded, the
 * caller still gets an alarm object, and ringing it does nothing.
 */
#include "instructor_window/alarm_sound.h"

#include "shell/builtin_sound_player.h"
#include "shell/builtin_sounds.h"

namespace brelvan {
namespace {

class BuiltInAlarm final : public AlarmSound {
  public:
    explicit BuiltInAlarm(std::unique_ptr<BuiltInSound> sound) : sound_(std::move(sound)) {}
    void ring() override {
        if (!sound_) return;
        // Stopped first, so that a ring during a running alarm starts over.
        sound_->stop();
        sound_->play();
    }

  private:
    std::unique_ptr<BuiltInSound> sound_;
};

}  // namespace

std::unique_ptr<AlarmSound> make_builtin_alarm() {
    std::optional<PcmSound> sound = load_builtin_sound(SoundId::Distress);
    if (!sound) return std::make_unique<BuiltInAlarm>(nullptr);
    return std::make_unique<BuiltInAlarm>(
        make_device_sound(std::move(*sound), steady_milliseconds));
}

}  // namespace brelvan
