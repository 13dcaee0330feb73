// A session as a trainee makes it, for the tests of the replay and the debrief: the screen
// tool's headless station driven through a key script with a JournalWriter attached, the
// journal read back, and the picture after every step that reached another screen.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "journal/journal_event.h"
#include "tools/screen_script/headless_station.h"

namespace brelvan {

struct RecordedScreen {
    std::int64_t tMs = 0;
    std::string path;
    QImage picture;
    // Drawn at the step's moment by a tick of the step's key; else reached while the step let
    // time pass (wait, hold), or set directly by the knob's centre or the distress key and
    // drawn by the next tick.
    bool drawnAtStep = true;
};

struct RecordedSession {
    std::filesystem::path journal;
    std::vector<JournalEvent> events;
    int refusedLines = 0;
    std::vector<RecordedScreen> screens;  // the start, then each step that changed the path
};

// The session's clock starts on this date-time (days).
inline constexpr double kRecordedStart = 46377.4375;  // 21.12.2026 10:30

// `exerciseId`: reported as the exercise's start right after the session's start.
RecordedSession record_session(const std::string& script, const std::filesystem::path& dataFolder,
                               const std::string& exerciseId = "");

// One step of a key script as the screen tool runs it (the steps without an exchange folder).
void run_step(HeadlessStation& radio, const ScriptStep& step);

}  // namespace brelvan
