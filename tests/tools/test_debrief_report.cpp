// The debrief page of a journal: one valid PNG for every screen the replay passed through,
// each the picture the screen tool draws for the same steps; the exercise's result; every
// text of the files escaped; a damaged journal read as far as it goes; the command line.
#include "tools/screen_script/debrief_report.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "common/test_application.h"
#include "journal/journal_json.h"
#include "tools/screen_script/headless_replay.h"
#include "tools/support/recorded_session.h"

namespace brelvan {
namespace {

// Enlarges only the size given in the page: a picture of 201 by 105 pixels is shown at 402 by 210.
constexpr int kScale = 2;

// Returns the embedded pictures in page order. One that cannot be decoded fails the test but is
// still added as a null image, so the indexes and the count keep matching the page.
std::vector<QImage> page_pictures(const std::string& html) {
    std::vector<QImage> pictures;
    const std::string prefix = "src=\"data:image/png;base64,";
    for (std::size_t at = html.find(prefix); at != std::string::npos;
         at = html.find(prefix, at + 1)) {
        const std::size_t begin = at + prefix.size();
        const std::size_t end = html.find('"', begin);
        // With this option a wrong character gives an empty array, so loading fails; by default Qt
        // would skip the character and hide the damage.
        const QByteArray png =
            QByteArray::fromBase64(QByteArray::fromStdString(html.substr(begin, end - begin)),
                                   QByteArray::AbortOnBase64DecodingErrors);
        QImage picture;
        EXPECT_TRUE(picture.loadFromData(png, "PNG")) << "picture " << pictures.size();
        pictures.push_back(picture);
    }
    return pictures;
}

// The search resumes one character after each hit, so overlapping occurrences count too.
std::size_t count(const std::string& html, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1))
        ++n;
    return n;
}

std::string read_file(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are, which matters where a test cuts the text at exact
    // offsets.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Debrief : public ::testing::Test {
  protected:
    // Obtained before the test body runs, because Qt needs an application object before it can
    // draw text.
    QApplication& application = test_application();
    TempFolder folder;
};

// The model solution of the library's undesignated distress alert, and a look at the menu
// first.
constexpr const char* kDistressSession = "MENU\nENT\nSOFT1\nwait 2\nhold DISTRESS 5\nwait 4\n";

TEST_F(Debrief, HoldsOnePictureForEveryScreenDrawnAsTheScreenToolDrawsIt) {
    const RecordedSession session =
        record_session(kDistressSession, folder.path(), "notalarm_ohne_art");
    DebriefSources sources;
    sources.journal = session.journal;
    sources.libraryFolders = {BRELVAN_EXERCISE_LIBRARY};
    sources.scale = kScale;
    const DebriefPage page = make_debrief(sources);

    // The screens of the replay, for their order on the page.
    HeadlessStation radio{HeadlessOptions{}};
    // A second replay, independent of make_debrief, supplies the path and time of each screen.
    // Picture i of the page is taken to belong to entry i of this list.
    HeadlessReplayStation station(radio);
    const ReplayResult replay = replay_journal(session.events, station, nullptr);
    EXPECT_TRUE(replay.divergences.empty());

    const std::vector<QImage> pictures = page_pictures(page.html);
    // Must stop the test on a mismatch, because the loop below indexes pictures with the positions
    // of replay.screens.
    ASSERT_EQ(pictures.size(), replay.screens.size());
    EXPECT_EQ(page.screens, pictures.size());
    EXPECT_EQ(count(page.html, "<img "), pictures.size());
    // The LCD's own pixels, shown enlarged by the scale.
    for (const QImage& picture : pictures)
        EXPECT_EQ(picture.size(), QSize(201, 105));
    EXPECT_EQ(count(page.html, "width=\"402\" height=\"210\""), pictures.size());
    std::size_t compared = 0;
    for (const RecordedScreen& step : session.screens) {
        // Screens reached during a wait, or drawn only by a later tick, have no picture that must
        // equal the replay's at the same moment.
        if (!step.drawnAtStep) continue;
        for (std::size_t i = 0; i < replay.screens.size(); ++i) {
            // The path alone is not enough, since the main screen appears at the start and again
            // at the end; the time tells the two apart.
            if (replay.screens[i].path != step.path || replay.screens[i].tMs != step.tMs) continue;
            // Both sides are brought to one pixel format, so the comparison is about colours and
            // not about how the PNG was stored.
            EXPECT_TRUE(pictures[i].convertToFormat(QImage::Format_RGB32) ==
                        step.picture.convertToFormat(QImage::Format_RGB32))
                << "\"" << step.path << "\" drawn otherwise";
            ++compared;
        }
    }
    // Without a lower bound the test would also pass if no recorded screen matched a replayed one
    // and nothing had been compared.
    EXPECT_GE(compared, 4u) << "start, M, M0A and the main screen again";

    // The result of the model solution, the keys before the screens.
    EXPECT_TRUE(page.passed) << page.html.substr(0, 4000);
    EXPECT_NE(page.html.find("Ergebnis: bestanden"), std::string::npos);
    EXPECT_NE(page.html.find("Punkte: 4/4"), std::string::npos);
    // One tick for each of the four points in "4/4".
    EXPECT_EQ(count(page.html, "class=\"met\">✓"), 4u);
    EXPECT_NE(page.html.find("Notalarm ohne Angabe der Art der Not"), std::string::npos);
    EXPECT_NE(page.html.find("Tasten: MENU"), std::string::npos);
    // The countdown's screen came while the key was held; the alert's after its hold.
    EXPECT_NE(page.html.find("Tasten: press DISTRESS"), std::string::npos);
    EXPECT_NE(page.html.find("<h3>00:00.0</h3>"), std::string::npos);
    EXPECT_TRUE(page.notes.empty()) << page.notes.front();
}

TEST_F(Debrief, AMissedCriterionShowsItsFeedback) {
    // The alert is never sent: the key let go during the countdown.
    const RecordedSession session = record_session(
        "press DISTRESS\nwait 2\nrelease DISTRESS\nwait 61\n", folder.path(), "notalarm_ohne_art");
    DebriefSources sources;
    sources.journal = session.journal;
    sources.libraryFolders = {BRELVAN_EXERCISE_LIBRARY};
    const DebriefPage page = make_debrief(sources);
    EXPECT_FALSE(page.passed);
    EXPECT_NE(page.html.find("Ergebnis: nicht bestanden"), std::string::npos);
    EXPECT_NE(page.html.find("Innerhalb einer Minute wurde kein Notalarm gesendet."),
              std::string::npos);
    EXPECT_GE(count(page.html, "class=\"missed\">✗"), 1u);
}

// Puts markup into three separate fields, title, briefing and feedback, together with an ampersand
// and single quotes, so that each place where the page prints a text is tried with characters that
// need escaping.
constexpr const char* kHostileExercise = R"(title = "Probe <b>fett</b> & Co"
level = "SRC"
time_limit = "5m"
briefing = "<script>alert('x')</script>"
[[expect]]
id = "menu"
feedback = "Das <i>Menü</i> wurde nicht geöffnet."
path = "M"
)";

TEST_F(Debrief, EscapesEveryTextOfTheExerciseAndTheJournal) {
    const std::filesystem::path exerciseFile = folder.path() / "probe.toml";
    std::ofstream(exerciseFile) << kHostileExercise;
    // A journal of another exercise, its id and a path with markup.
    const std::filesystem::path journal = folder.path() / "j.jsonl";
    // Written by hand through encode_journal_line, because a real session could not produce such
    // an id or path.
    JournalEvent start;
    start.kind = JournalEventKind::ExerciseStart;
    start.text = "<img src=x onerror=alert(1)>";
    JournalEvent path;
    path.kind = JournalEventKind::Path;
    path.tMs = 500;
    path.text = "<script>";
    std::ofstream(journal) << encode_journal_line(start) << "\n"
                           << encode_journal_line(path) << "\n";

    DebriefSources sources;
    sources.journal = journal;
    // Names the exercise file directly, so the criteria come from it although the journal carries
    // another id.
    sources.exerciseFile = exerciseFile;
    const DebriefPage page = make_debrief(sources);
    // Searched without the closing bracket, so that a script tag with attributes would be found
    // too.
    EXPECT_EQ(page.html.find("<script"), std::string::npos) << page.html;
    EXPECT_EQ(page.html.find("<b>"), std::string::npos);
    EXPECT_EQ(page.html.find("<i>"), std::string::npos);
    EXPECT_EQ(page.html.find("<img src=x"), std::string::npos);
    EXPECT_NE(page.html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.html.find("Probe &lt;b&gt;fett&lt;/b&gt; &amp; Co"), std::string::npos);
    EXPECT_NE(page.html.find("Das &lt;i&gt;Menü&lt;/i&gt; wurde nicht geöffnet."),
              std::string::npos);
    // The path the journal names, which the replay did not reach, is told escaped.
    EXPECT_NE(page.html.find("„&lt;script&gt;“"), std::string::npos);
    // The page's own pictures must be the only image tags; one that slipped in from the journal's
    // id would raise the count.
    EXPECT_EQ(count(page.html, "<img "), page.screens);
}

TEST_F(Debrief, ADamagedJournalGivesWhatCouldBeReadAndItsRefusedLines) {
    const RecordedSession session = record_session(kDistressSession, folder.path());
    std::string lines = read_file(session.journal);
    // Line 3 garbage, line 5 an event of no known kind, the last line cut off by a crash.
    std::size_t second = lines.find('\n', lines.find('\n') + 1) + 1;
    lines.insert(second, "\x01\xff{not json\n");
    std::size_t fourth = second;
    for (int i = 0; i < 2; ++i)
        fourth = lines.find('\n', fourth) + 1;
    lines.insert(fourth, "{\"t\":5,\"ev\":\"teleport\"}\n");
    // Removes the final newline and the last nine characters before it, so the last event is no
    // longer complete JSON.
    lines.erase(lines.size() - 10);
    const std::filesystem::path damaged = folder.path() / "damaged.jsonl";
    std::ofstream(damaged, std::ios::binary) << lines;

    DebriefSources sources;
    sources.journal = damaged;
    const DebriefPage page = make_debrief(sources);
    // The expected text stops after "5, " because the number of the last line depends on the
    // length of the recorded session.
    EXPECT_NE(page.html.find("3 Zeilen des Journals abgelehnt und übergangen (Zeile 3, 5, "),
              std::string::npos)
        << page.html.substr(0, 3000);
    // Refused lines are passed over one by one; the events after them still lead to their screens.
    EXPECT_GT(page.screens, 4u);
    EXPECT_EQ(page_pictures(page.html).size(), page.screens);
}

TEST_F(Debrief, AJournalOfAnythingNeverCrashesThePage) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The fixed cases cover a file without events, times that run backwards or leap far ahead,
    // start conditions outside their ranges and an input of no known name. Random cases are added
    // below.
    std::vector<Case> cases = {
        {"empty", ""},
        {"no events", "\n\n   \n"},
        {"times out of order and far apart",
         "{\"t\":900000000,\"ev\":\"key\",\"key\":77}\n{\"t\":-5,\"ev\":\"key\",\"key\":13}\n"
         "{\"t\":900000100,\"ev\":\"input\",\"input\":\"press DISTRESS\"}\n"},
        {"a session start with start conditions out of range",
         "{\"t\":0,\"ev\":\"session_start\",\"text\":\"x\",\"on\":true,\"channel\":16,"
         "\"channel_group\":1,\"version\":9,\"mmsi\":\"1\",\"position_hex\":\"00\",\"clock\":1,"
         "\"individual\":[],\"group\":[]}\n"},
        {"an unknown input", "{\"t\":0,\"ev\":\"input\",\"input\":\"rm -rf\"}\n"},
    };
    // A fixed seed, and mt19937 gives the same sequence on every platform, so a failing case can
    // be repeated.
    std::mt19937 random(20261221);
    for (int i = 0; i < 5; ++i) {
        std::string junk(2000, '\0');
        for (char& c : junk)
            c = static_cast<char>(random());
        cases.push_back({"random bytes", junk});
    }
    // Received calls of any 136 bytes, handed over as the poll hands them.
    for (int i = 0; i < 5; ++i) {
        std::string hex;
        for (int k = 0; k < 136; ++k) {
            // Two hex digits and the terminating zero; the 136 bytes make 272 digits.
            char byte[3];
            std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>(random() & 0xFF));
            hex += byte;
        }
        // The key 1900 ms after the call gives the replay something to do once the call has been
        // handed over.
        cases.push_back({"a received call of random bytes",
                         "{\"t\":100,\"ev\":\"call_received\",\"hex\":\"" + hex +
                             "\"}\n{\"t\":2000,\"ev\":\"key\",\"key\":21}\n"});
    }
    for (const Case& c : cases) {
        const std::filesystem::path file = folder.path() / "any.jsonl";
        // The same file name serves all cases, so the old content is truncated. The stream closes
        // at the end of the statement, before make_debrief opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        DebriefSources sources;
        sources.journal = file;
        const DebriefPage page = make_debrief(sources);
        // The closing tag shows that the page was written to its end, and at least one screen must
        // be there even when the journal holds no event.
        EXPECT_NE(page.html.find("</html>"), std::string::npos) << c.name;
        EXPECT_GE(page.screens, 1u) << c.name;
    }
    // A journal that does not exist still yields a page, which says in its text that the file
    // could not be read.
    DebriefSources missing;
    missing.journal = folder.path() / "none.jsonl";
    const DebriefPage page = make_debrief(missing);
    EXPECT_NE(page.html.find("ließ sich nicht lesen"), std::string::npos);
}

TEST_F(Debrief, TheCommandLineWritesThePage) {
    const RecordedSession session = record_session(kDistressSession, folder.path());
    const std::filesystem::path out = folder.path() / "bericht.html";
    // This session was recorded without an exercise id, so the criteria for the result come only
    // from the file given here.
    const std::string exercise = std::string(BRELVAN_EXERCISE_LIBRARY) + "/notalarm_ohne_art.toml";
    // The single quotes keep the shell from splitting paths that contain spaces.
    const std::string command = std::string("'") + BRELVAN_SCREENS + "' --debrief '" +
                                session.journal.string() + "' --out '" + out.string() +
                                "' --exercise '" + exercise + "' --scale 1 >/dev/null";
    // Stops here on failure, as the checks below read the file this command writes.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string html = read_file(out);
    EXPECT_NE(html.find("Ergebnis: bestanden"), std::string::npos);
    EXPECT_GT(count(html, "<img "), 4u);
    // Exactly read and write for the owner, nothing for group or others. The mask leaves out
    // special bits such as set-user-ID.
    EXPECT_EQ(std::filesystem::status(out).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const std::string noOut = std::string("'") + BRELVAN_SCREENS + "' --debrief '" +
                              session.journal.string() + "' 2>/dev/null";
    // std::system returns a wait status, from which WEXITSTATUS takes the exit code. Code 2 stands
    // for wrong arguments, while 1 below means the page could not be written.
    EXPECT_EQ(WEXITSTATUS(std::system(noOut.c_str())), 2) << "--out is needed";
    // The folder "no" is never created, so opening the output file must fail.
    const std::string badOut = std::string("'") + BRELVAN_SCREENS + "' --debrief '" +
                               session.journal.string() + "' --out '" +
                               (folder.path() / "no" / "such.html").string() + "' >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(badOut.c_str())), 1) << "an unwritable place";
}

}  // namespace
}  // namespace brelvan
