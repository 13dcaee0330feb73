// brelvan-sound-generator FOLDER: writes the set's own sounds into FOLDER as WAV files, one for
// each sound, named as in the sound table (the build embeds them in the program).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/sound_generator/sound_design.h"

int main(int argc, char* argv[]) {
    using namespace brelvan::sound_design;
    if (argc != 2) {
        std::fprintf(stderr, "usage: brelvan-sound-generator FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const BuiltInSound& sound : kBuiltInSounds) {
        const std::vector<std::uint8_t> bytes = wav_bytes(make_sound(sound.id), kSampleRate);
        const std::filesystem::path file = folder / std::string(sound.resource);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "brelvan-sound-generator: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
