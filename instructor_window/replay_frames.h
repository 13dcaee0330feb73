// The pictures of a journal's replay, for the step-through view: the screen tool's headless
// station fed with the journal (journal_replay.h), and the LCD picture of every screen it
// passed through with the moment it was reached. Each picture is kept as a PNG of a few
// hundred bytes, so that a long session stays small; the view decodes the one it shows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "journal/journal_event.h"

namespace brelvan {

struct ReplayFrame {
    std::int64_t tMs = 0;  // since the session's start
    std::string path;      // the mask path shown
    QByteArray png;        // the LCD picture at its own size
};

struct ReplayFrames {
    std::vector<ReplayFrame> frames;  // in their order; the first is the screen at the start
    std::int64_t endMs = 0;           // the last event's time
    QString problem;                  // why there are none (the journal could not be replayed)
    bool cancelled = false;
};

// Runs on the calling thread; `cancel` is looked at after every screen.
ReplayFrames replay_frames(const std::vector<JournalEvent>& events,
                           const std::atomic<bool>& cancel);
// The same for a journal file (a journal that cannot be read gives its problem).
ReplayFrames replay_journal_file(const std::filesystem::path& journal,
                                 const std::atomic<bool>& cancel);

QImage frame_picture(const ReplayFrame& frame);

}  // namespace brelvan
