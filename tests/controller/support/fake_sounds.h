// Sound players that only count what they were asked to do, for tests of the controller.
#pragma once

#include <string>

#include "controller/sound.h"

namespace brelvan {

class FakeSoundPlayer final : public SoundPlayer {
  public:
    bool open(const std::string& path) override {
        openedPath = path;
        return true;
    }
    void play() override {
        ++plays;
        if (lengthMs > 0 && positionMs >= lengthMs) positionMs = 0;
    }
    void rewind() override {
        ++rewinds;
        positionMs = 0;
    }
    void stop() override { ++stops; }
    long position() const override { return positionMs; }
    long length() const override { return lengthMs; }

    std::string openedPath;
    int plays = 0;
    int rewinds = 0;
    int stops = 0;
    long positionMs = 0;
    long lengthMs = 0;
};

}  // namespace brelvan
