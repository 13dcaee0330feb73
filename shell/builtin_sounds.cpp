/*
 * Loads built-in sounds from the Qt resources and decodes them from WAV to 16-bit mono samples.
 * load_builtin_sound takes the resource name from the sound's design, and decode_wav walks the
 * chunks of the file. The loop flag comes from the design, not from the WAV data.
 */
#include "shell/builtin_sounds.h"

#include <QFile>
#include <QString>
#include <cstring>
#include <string_view>

#include "tools/sound_generator/sound_design.h"

namespace brelvan {
namespace {

// Joining single bytes works at any alignment and host byte order; unsigned char keeps bytes above
// 0x7F from being sign-extended.
std::uint32_t le32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint16_t le16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

bool tag_is(const char* p, std::string_view tag) {
    return std::memcmp(p, tag.data(), 4) == 0;
}

}  // namespace

std::optional<PcmSound> decode_wav(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    if (size < 12 || !tag_is(data, "RIFF") || !tag_is(data + 8, "WAVE")) return std::nullopt;
    PcmSound sound;
    bool haveFormat = false;
    // Chunks: a tag, a length, the body padded to an even length.
    for (std::size_t at = 12; size - at >= 8;) {
        const std::size_t length = le32(data + at + 4);
        const std::size_t body = at + 8;
        // Compared with the bytes left, so a huge length cannot overflow a sum; the loop condition
        // guarantees body <= size.
        if (length > size - body) return std::nullopt;
        if (tag_is(data + at, "fmt ") && length >= 16) {
            const bool pcm16Mono = le16(data + body) == 1 && le16(data + body + 2) == 1 &&
                                   le16(data + body + 14) == 16;
            if (!pcm16Mono) return std::nullopt;
            sound.sampleRate = static_cast<int>(le32(data + body + 4));
            // A data chunk met before a usable format is skipped like an unknown chunk.
            haveFormat = sound.sampleRate > 0;
        } else if (tag_is(data + at, "data") && haveFormat) {
            // An odd last byte is dropped.
            sound.samples.resize(length / 2);
            for (std::size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = static_cast<std::int16_t>(le16(data + body + 2 * i));
            return sound;
        }
        // A body of 5 bytes takes up 6. Leaving the loop when the padding is missing keeps at <=
        // size, so size - at cannot wrap round.
        const std::size_t next = body + length + (length & 1);
        if (next > size) break;
        at = next;
    }
    return std::nullopt;
}

std::optional<PcmSound> load_builtin_sound(SoundId id) {
    const sound_design::BuiltInSound& design = sound_design::built_in_sound(id);
    QFile file(QStringLiteral(":/builtin_sounds/") +
               QString::fromLatin1(design.resource.data(),
                                   static_cast<qsizetype>(design.resource.size())));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::optional<PcmSound> sound = decode_wav(file.readAll());
    if (sound) sound->seamlessLoop = design.seamlessLoop;
    return sound;
}

}  // namespace brelvan
