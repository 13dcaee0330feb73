/*
 * Plays a key script on a headless station while a journal writer observes it, then reads the
 * journal back, so that tests can compare the recording with the screens that were shown. The
 * station's data is set before the writer is attached and the session start reported, and the
 * writer is closed before its file is read. Errors in the script or the journal count as test
 * failures but do not stop the run, so a session is returned even then.
 */
#include "tools/support/recorded_session.h"

#include <gtest/gtest.h>

#include "journal/journal_reader.h"
#include "journal/journal_writer.h"
#include "tools/screen_script/key_script.h"
#include "tools/screen_script/received_call.h"

namespace brelvan {

void run_step(HeadlessStation& radio, const ScriptStep& step) {
    switch (step.kind) {
        case ScriptStep::Kind::EtherCall:
        case ScriptStep::Kind::Poll:
        case ScriptStep::Kind::EtherList:
        case ScriptStep::Kind::Simulate:
            // Only marks the test as failed; the step is skipped and the script goes on.
            ADD_FAILURE() << "step needs an exchange folder: " << step.name;
            return;
        default:
            play_step(radio, step);
    }
}

RecordedSession record_session(const std::string& script, const std::filesystem::path& dataFolder,
                               const std::string& exerciseId) {
    const ParsedScript parsed = parse_key_script(script);
    // ASSERT would not compile here, since it returns without a value.
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    HeadlessOptions options;
    options.startTime = kRecordedStart;
    HeadlessStation radio(options);
    radio.station.settings.controllerVersion = 6;
    radio.activate();
    radio.station.ownMmsi = "211234560";
    radio.station.ownPosition.hour = 10;
    radio.station.ownPosition.latitude = 5410;
    radio.station.ownPosition.latitudeFraction = 5000;
    radio.station.ownPosition.longitude = 1050;
    radio.station.settings.individualBook[0] = {"211111110", "ALPHA"};
    radio.station.settings.groupBook[0] = {"021100000", "FLEET"};
    radio.controller.SessionTimerTimer();

    JournalOptions journalOptions;
    journalOptions.dataFolder = dataFolder;
    JournalWriter writer(radio.clock, journalOptions, [](const std::string&) {});
    radio.controller.set_observer(&writer);
    radio.controller.report_session_start("Brelvan-Sim test");
    if (!exerciseId.empty()) {
        JournalEvent start;
        start.kind = JournalEventKind::ExerciseStart;
        start.text = exerciseId;
        radio.controller.report(start);
    }

    RecordedSession session;
    // The start screen is stored first, so back() in the loop below has an element to look at.
    session.screens.push_back({0, radio.path(), radio.image(), true});
    for (const ScriptStep& step : parsed.steps) {
        run_step(radio, step);
        const bool waited =
            step.kind == ScriptStep::Kind::Wait || step.kind == ScriptStep::Kind::Hold;
        const bool direct =
            (step.kind == ScriptStep::Kind::Press || step.kind == ScriptStep::Kind::KeyDown ||
             step.kind == ScriptStep::Kind::KeyUp) &&
            step.key.kind != PanelKey::Kind::Picture;
        // Compares only the paths before and after the step; a screen that came and went within
        // one step is not stored.
        if (radio.path() != session.screens.back().path)
            session.screens.push_back(
                {radio.controller.session_ms(), radio.path(), radio.image(), !waited && !direct});
    }
    writer.close();
    session.journal = writer.file();
    const JournalContents contents = read_journal(session.journal);
    EXPECT_EQ(contents.error, 0);
    session.events = contents.events;
    session.refusedLines = contents.refusedLines;
    return session;
}

}  // namespace brelvan
