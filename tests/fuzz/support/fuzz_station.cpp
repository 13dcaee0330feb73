/*
 * Drives a controller without windows and aborts the run as soon as an invariant breaks.
 * Activation and each tick end in check(), which looks at the controller's state, passes what the
 * surface recorded to check_drawing() and then empties those records. Time moves only through the
 * shared clock, so tick() alone runs the timer handler at an unchanged time, while advance_ticks()
 * moves the clock first. ScratchFile separately gives a target a path on disk and cleans up behind
 * it.
 */
#include "fuzz/support/fuzz_station.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "station/config_file.h"
#include "station/replace_file.h"

namespace brelvan::fuzz {

void FuzzHost::load_activation_values(Station& station) {
    // With no configuration set, the station keeps the values it already holds.
    if (config != nullptr) read_activation_config(*config, station);
}

double fuzz_start_time() {
    return encode_date_time({2024, 5, 6, 10, 0, 0, 0});
}

FuzzStation::FuzzStation() {
    station.settings.keyBeep = false;
}

void FuzzStation::activate() {
    controller.FormActivate();
    check();
    // Runs until the buffer is empty, with the clock standing still, so it ends only if ticks use
    // up the waiting keys.
    while (!controller.state().keyBuffer.empty())
        tick();
}

void FuzzStation::tick() {
    controller.SessionTimerTimer();
    check();
}

void FuzzStation::advance_ticks(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // The clock moves before the tick, so the handler already sees the new time; 100 ticks
        // make one second.
        clock.advance_seconds(0.01);
        tick();
    }
}

void FuzzStation::check() {
    const ControllerState& s = controller.state();
    FUZZ_CHECK(s.maskPath.text().size() <= kMaxMaskPathLength, "path of %zu characters",
               s.maskPath.text().size());
    FUZZ_CHECK(s.keyBuffer.size() <= kMaxKeyBufferLength, "key buffer of %zu keys",
               s.keyBuffer.size());
    // Reaching the limit already fails, even if the last pass allowed had settled the path.
    FUZZ_CHECK(controller.passes_in_last_tick() < kMaxPassesPerTick,
               "a tick ran %d passes; the path is now \"%s\"", controller.passes_in_last_tick(),
               s.maskPath.text().c_str());
    check_drawing(surface, s.maskPath.text());
    // Without this, old drawings would be checked again and reported under a later path.
    surface.clear_records();
}

namespace {

bool inside(int x, int y) {
    return x >= 0 && y >= 0 && x < kLcdWidth && y < kLcdHeight;
}

// A rectangle x1..x2-1, y1..y2-1 within the display (an empty one anywhere inside it).
bool rect_inside(const Rect& r) {
    // x2 and y2 are exclusive and may equal the display size: 0,0..201,105 is the whole display,
    // though inside() refuses the point 201,105.
    return r.x1 >= 0 && r.y1 >= 0 && r.x2 <= kLcdWidth && r.y2 <= kLcdHeight && r.x1 <= r.x2 &&
           r.y1 <= r.y2;
}

}  // namespace

void check_drawing(const RecordingSurface& surface, const std::string& path) {
    for (const DrawnFill& fill : surface.fills()) {
        FUZZ_CHECK(rect_inside(fill.rect), "fill %d,%d..%d,%d on \"%s\"", fill.rect.x1,
                   fill.rect.y1, fill.rect.x2, fill.rect.y2, path.c_str());
    }
    for (const DrawnText& text : surface.texts()) {
        FUZZ_CHECK(inside(text.x, text.y), "text \"%s\" at %d,%d on \"%s\"", text.text.c_str(),
                   text.x, text.y, path.c_str());
    }
    for (const DrawnLine& line : surface.lines()) {
        for (const Point& p : line.points) {
            // A line's end point may lie on the edge: a pen of width 1 does not draw it.
            FUZZ_CHECK(p.x >= 0 && p.y >= 0 && p.x <= kLcdWidth && p.y <= kLcdHeight,
                       "line point %d,%d on \"%s\"", p.x, p.y, path.c_str());
        }
    }
    for (const DrawnFlood& flood : surface.floods()) {
        FUZZ_CHECK(inside(flood.seed.x, flood.seed.y), "flood fill from %d,%d on \"%s\"",
                   flood.seed.x, flood.seed.y, path.c_str());
    }
    for (const DrawnPicture& picture : surface.pictures()) {
        FUZZ_CHECK(rect_inside(picture.rect), "picture %s at %d,%d..%d,%d on \"%s\"",
                   picture.name.c_str(), picture.rect.x1, picture.rect.y1, picture.rect.x2,
                   picture.rect.y2, path.c_str());
    }
}

ScratchFile::ScratchFile(const char* name) {
    std::error_code error;
    std::filesystem::path folder = "/dev/shm";
    if (!std::filesystem::is_directory(folder, error)) {
        folder = std::filesystem::temp_directory_path(error);
    }
    // The process id keeps fuzzers running side by side apart; two objects with the same name in
    // one process share one file.
    path_ = folder / ("brelvan-fuzz-" + std::to_string(::getpid()) + "-" + name);
}

ScratchFile::~ScratchFile() {
    // The error code overloads report a failure instead of throwing, and a file that was never
    // written is no error.
    std::error_code error;
    std::filesystem::remove(path_, error);
    std::filesystem::remove(replacement_path(path_), error);
}

void ScratchFile::write(std::span<const std::uint8_t> bytes) const {
    // Truncating keeps the tail of a longer earlier input out of a shorter one.
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good(), "cannot write the scratch file %s", path_.c_str());
}

}  // namespace brelvan::fuzz
