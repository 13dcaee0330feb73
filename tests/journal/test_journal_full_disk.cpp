// A journal that cannot be written: a folder that is not there or not a folder, a disk that
// is full from the start or fills up while the session runs, a file that may grow no more.
// Each turns the journal off with one line; the file keeps whole lines only; the radio goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "controller/support/headless_controller.h"
#include "journal/journal_reader.h"
#include "journal/journal_writer.h"
#include "tools/soak/small_disk.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

JournalEvent key(std::int64_t t) {
    JournalEvent e;
    e.kind = JournalEventKind::Key;
    e.tMs = t;
    e.key = 38;
    return e;
}

struct Notices {
    JournalNotice sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
    std::vector<std::string> lines;
};

JournalOptions options_in(const fs::path& dataFolder) {
    JournalOptions options;
    options.dataFolder = dataFolder;
    return options;
}

// Runs the body in a child process; its failures are reported where they happen and come
// back as its exit code. With a size, the child has a small disk of its own mounted at the
// folder, and the test is skipped where none can be mounted.
void in_child(const fs::path& folder, std::size_t diskBytes, const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (diskBytes != 0 &&
            (!enter_own_mount_namespace() || !mount_small_disk(folder, diskBytes))) {
            ::_exit(77);
        }
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks in the child failed (see above)";
}

TEST(JournalOff, AFolderThatCannotBeMadeTurnsItOffWithOneLine) {
    TempFolder temp;
    struct Case {
        const char* name;
        fs::path dataFolder;
        int error;
    };
    { std::ofstream(temp.path() / "file") << "x"; }
    fs::create_directory(temp.path() / "data");
    { std::ofstream(temp.path() / "data" / "Journal") << "not a folder"; }
    const Case cases[] = {
        {"no data folder", temp.path() / "missing", ENOENT},
        {"the data folder a file", temp.path() / "file", ENOTDIR},
        {"Journal a file", temp.path() / "data", ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock{45'000.0};
        Notices notices;
        JournalWriter writer(clock, options_in(c.dataFolder), notices.sink());
        for (int second = 0; second < 3; ++second) {
            writer.on_event(key(second * 1000));
            clock.advance_seconds(1.0);
            writer.flush_if_due(clock.now());
        }
        writer.close();
        EXPECT_FALSE(writer.is_on());
        ASSERT_EQ(notices.lines.size(), 1u);
        EXPECT_EQ(notices.lines[0], journal_off_line(c.error, c.dataFolder / "Journal"));
        EXPECT_EQ(writer.buffered_bytes(), 0u);
    }
    EXPECT_EQ(journal_off_line(ENOSPC, "/data/Journal/x.jsonl"),
              "** Journal abgeschaltet (Fehler 28, Speicher voll): /data/Journal/x.jsonl");
}

// A file that may grow no further (the limit of the file's size): the write that reaches it
// goes down in part; that part is taken back, the file ends after its last whole line.
TEST(JournalOff, AWriteThatFallsShortIsTakenBackAndTheJournalGoesOff) {
    TempFolder temp;
    in_child(temp.path(), 0, [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        FakeClock clock{45'000.0};
        Notices notices;
        JournalWriter writer(clock, options_in(temp.path()), notices.sink());
        std::size_t written = 0;
        for (int second = 0; second < 10; ++second) {
            for (int i = 0; i < 10; ++i)
                writer.on_event(key(second * 1000 + i));
            clock.advance_seconds(1.0);
            writer.flush_if_due(clock.now());
            if (writer.is_on()) written = fs::file_size(writer.file());
        }
        EXPECT_FALSE(writer.is_on());
        ASSERT_EQ(notices.lines.size(), 1u);
        EXPECT_NE(notices.lines[0].find("(Fehler " + std::to_string(EFBIG)), std::string::npos)
            << notices.lines[0];
        EXPECT_EQ(fs::file_size(writer.file()), written) << "the part that fitted is gone";
        EXPECT_LT(written, 1000u);
        const JournalContents contents = read_journal(writer.file());
        EXPECT_EQ(contents.refusedLines, 0);
        EXPECT_EQ(contents.events.size() % 10, 0u) << "whole seconds of lines";
    });
}

// The radio on a full disk: the journal goes off with one line the first time it writes;
// keys, screens and the reports to the journal go on as before.
TEST(JournalOff, AFullDiskTurnsItOffAndTheRadioKeepsRunning) {
    TempFolder temp;
    in_child(temp.path(), 64 * 1024, [&] {
        ASSERT_TRUE(fill_disk(temp.path() / "filler"));
        HeadlessController h;
        Notices notices;
        JournalWriter writer(h.clock, options_in(temp.path()), notices.sink());
        h.controller.set_observer(&writer);
        h.activate();
        for (int i = 0; i < 300; ++i) {
            h.advance(0.01);
            writer.flush_if_due(h.clock.now());
        }
        EXPECT_FALSE(writer.is_on());
        ASSERT_EQ(notices.lines.size(), 1u);
        EXPECT_NE(notices.lines[0].find("(Fehler 28, Speicher voll)"), std::string::npos)
            << notices.lines[0];

        h.press(KEY_MENU);
        EXPECT_EQ(h.path(), "M") << "the root menu";
        h.press(KEY_CLEAR);
        EXPECT_EQ(h.path(), "") << "and back on the main channel screen";
        for (int i = 0; i < 300; ++i) {
            h.advance(0.01);
            writer.flush_if_due(h.clock.now());
        }
        writer.close();
        EXPECT_EQ(notices.lines.size(), 1u) << "told once";
        if (!writer.file().empty() && fs::exists(writer.file())) {
            EXPECT_EQ(fs::file_size(writer.file()), 0u) << "no part of a line";
        }
    });
}

TEST(JournalOff, ADiskThatFillsUpKeepsTheWholeLinesWrittenBefore) {
    TempFolder temp;
    in_child(temp.path(), 64 * 1024, [&] {
        FakeClock clock{45'000.0};
        Notices notices;
        JournalWriter writer(clock, options_in(temp.path()), notices.sink());
        for (int second = 0; second < 3; ++second) {
            writer.on_event(key(second));
            clock.advance_seconds(1.0);
            writer.flush_if_due(clock.now());
        }
        ASSERT_TRUE(writer.is_on());
        ASSERT_TRUE(fill_disk(temp.path() / "filler"));
        // A page's worth of lines and more: the disk has no room for them.
        for (int i = 0; i < 400; ++i)
            writer.on_event(key(3000 + i));
        clock.advance_seconds(1.0);
        writer.flush_if_due(clock.now());
        EXPECT_FALSE(writer.is_on());
        EXPECT_EQ(notices.lines.size(), 1u);
        const JournalContents contents = read_journal(writer.file());
        EXPECT_EQ(contents.refusedLines, 0);
        EXPECT_EQ(contents.events.size(), 3u);
    });
}

}  // namespace
}  // namespace brelvan
