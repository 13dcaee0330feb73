// The set's own sounds, embedded in the program by the build (brelvan-sound-generator): one
// for each sound of the sound table, played when no file of that name is found.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

#include "controller/sound.h"

namespace brelvan {

// 16-bit mono samples at their rate.
struct PcmSound {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
    bool seamlessLoop = false;  // its last sample flows into its first (the receiver noise)

    // Whole milliseconds, rounded down.
    long length_ms() const {
        return sampleRate > 0 ? static_cast<long>(samples.size() * 1000 / sampleRate) : 0;
    }
};

// The samples of a WAV file of 16-bit mono PCM; nothing for any other file. Reads only inside
// the bytes given.
std::optional<PcmSound> decode_wav(const QByteArray& bytes);

// The built-in sound; nothing when the program was built without it.
std::optional<PcmSound> load_builtin_sound(SoundId id);

}  // namespace brelvan
