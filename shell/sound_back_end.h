// The back end of Qt Multimedia, chosen before the first player is made. Qt 6.4 on Linux picks
// GStreamer by default, and GStreamer without its plugins crashes inside the back end as soon
// as a file is opened; FFmpeg's libraries come with Qt Multimedia itself, so the program uses
// FFmpeg unless the user's environment already names a back end.
#pragma once

#include <QtGlobal>

namespace brelvan {

inline constexpr char kSoundBackEndVariable[] = "QT_MEDIA_BACKEND";
inline constexpr char kSoundBackEnd[] = "ffmpeg";

// Call before the application object is made (the environment is still single-threaded).
inline void choose_sound_back_end() {
    if (qEnvironmentVariableIsEmpty(kSoundBackEndVariable)) {
        qputenv(kSoundBackEndVariable, kSoundBackEnd);
    }
}

}  // namespace brelvan
