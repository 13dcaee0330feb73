// A whole controller without windows for the fuzz targets: a fake clock, a seeded random
// source, silent sounds, a recording surface without pixels and key input with a panel that
// only remembers the distress cover.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "controller/controller.h"
#include "controller/controller_host.h"
#include "controller/key_input.h"
#include "controller/sound.h"
#include "panel/core/lcd.h"
#include "panel/core/recording_surface.h"
#include "station/clock.h"
#include "station/ini_file.h"
#include "station/random.h"
#include "station/station.h"

namespace brelvan::fuzz {

// Reads the activation values from a configuration, when it has one.
class FuzzHost final : public ControllerHost {
  public:
    void show_display_picture(bool) override {}
    void fill_display_picture() override {}
    void set_main_caption(const std::string&) override {}
    void load_activation_values(Station& station) override;
    void open_ether_and_start_poll() override {}
    void transmit_call() override { ++transmissions; }
    void lay_out_window() override {}
    void start_session_timer() override {}
    void restore_pointer() override {}

    const IniFile* config = nullptr;
    int transmissions = 0;
};

// 2024-05-06 10:00 local time.
double fuzz_start_time();

struct FuzzStation {
    FuzzStation();
    FuzzStation(const FuzzStation&) = delete;
    FuzzStation& operator=(const FuzzStation&) = delete;

    // The controller start-up and its keyless passes, each checked.
    void activate();
    // One tick of the session timer, checked.
    void tick();
    // Time passes in steps of 10 ms with a checked tick after each.
    void advance_ticks(int ticks);

    // The invariants that hold after every tick and every input: the mask path and the key
    // buffer keep their 255 characters, no tick ran into the pass limit, and nothing was
    // drawn outside the display. Clears the drawing records.
    void check();

    Station station;
    FakeClock clock{fuzz_start_time()};
    SeededRandom random{11};
    Sounds sounds;
    FuzzHost host;
    RecordingSurface surface;
    Lcd lcd{surface, station};
    Controller controller{station, lcd, clock, random, sounds, host};
    NullPanelView panel;
    KeyInput keyInput{controller, panel};
};

// Everything recorded on the surface lies inside the 201x105 display.
void check_drawing(const RecordingSurface& surface, const std::string& path);

// A file of the fuzzer's own for inputs that must go through the disk, one per process and
// name, removed when the process ends.
class ScratchFile {
  public:
    explicit ScratchFile(const char* name);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(std::span<const std::uint8_t> bytes) const;

  private:
    std::filesystem::path path_;
};

}  // namespace brelvan::fuzz
