/*
 * Runs a journal through a headless station and keeps a PNG of its display for each screen the
 * replay reports; frame_picture() turns one back into an image. replay_journal_file() reads and
 * checks the file first, then hands its events to replay_frames(). A cancel is an exception thrown
 * from the screen callback and caught in the same function, so the caller gets an ordinary result
 * with cancelled set.
 */
#include "instructor_window/replay_frames.h"

#include <QBuffer>

#include "instructor_window/debrief_maker.h"
#include "journal/journal_reader.h"
#include "tools/screen_script/headless_replay.h"
#include "tools/screen_script/headless_station.h"
#include "tools/screen_script/journal_replay.h"

namespace brelvan {
namespace {

// Leaves the replay when the view no longer wants it.
struct ReplayCancelled {};

QByteArray png_of(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

ReplayFrames replay_frames(const std::vector<JournalEvent>& events,
                           const std::atomic<bool>& cancel) {
    ReplayFrames out;
    HeadlessStation radio{HeadlessOptions{}};
    HeadlessReplayStation station(radio);
    try {
        const ReplayResult result =
            replay_journal(events, station, [&](const ReplayScreen& screen) {
                if (cancel.load()) throw ReplayCancelled{};
                out.frames.push_back({screen.tMs, screen.path, png_of(radio.image())});
            });
        out.endMs = result.endMs;
    } catch (const ReplayCancelled&) {
        out.cancelled = true;
    }
    // After a cancel endMs is still 0; it is raised here so that no frame lies beyond the end.
    // With frames at 0 and 5200 and endMs 0 it becomes 5200.
    if (!out.frames.empty() && out.endMs < out.frames.back().tMs) out.endMs = out.frames.back().tMs;
    return out;
}

ReplayFrames replay_journal_file(const std::filesystem::path& journal,
                                 const std::atomic<bool>& cancel) {
    const JournalContents contents = read_journal(journal);
    const QString problem =
        journal_problem(journal, contents.error, contents.events.size(), contents.refusedLines);
    if (!problem.isEmpty()) {
        ReplayFrames out;
        out.problem = problem;
        return out;
    }
    return replay_frames(contents.events, cancel);
}

QImage frame_picture(const ReplayFrame& frame) {
    return QImage::fromData(frame.png, "PNG");
}

}  // namespace brelvan
