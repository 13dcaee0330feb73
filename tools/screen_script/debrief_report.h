// The debrief of a session: one HTML page with its pictures embedded (PNG as data URIs), to
// be opened in any browser without a network: the exercise's title and briefing, the result
// the judge gives the journal (passed or not, the score, every criterion with its moment and
// feedback), and one section per screen the trainee passed through: its time since the
// session's start, the keys pressed since the screen before, and the LCD picture drawn by the
// screen tool's headless station replaying the journal (journal_replay.h). Every text from the
// journal or the exercise file is escaped; a damaged journal gives what could be read and a note of
// the lines refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/exercise_file.h"
#include "journal/journal_reader.h"

namespace brelvan {

struct DebriefPage {
    std::string html;
    std::size_t screens = 0;         // sections with a picture
    std::vector<std::string> notes;  // what could not be read or did not agree, in UTF-8
    bool passed = false;             // the exercise's result (false without an exercise)
};

// The page of a journal read back. `exercise`: the one to judge by (null: none found; the page
// then has no result table); `notes`: told at the page's top (UTF-8); `scale`: the pictures'
// screen pixels per LCD pixel the page shows (the pictures themselves are the LCD's own 201 by
// 105 pixels, enlarged by the browser pixel for pixel).
DebriefPage debrief_page(const JournalContents& journal, const Exercise* exercise,
                         std::vector<std::string> notes, int scale);

struct DebriefSources {
    std::filesystem::path journal;
    // The exercise file to judge by; empty: the file of the journal's exercise id in one of
    // the library folders.
    std::filesystem::path exerciseFile;
    std::vector<std::filesystem::path> libraryFolders;
    int scale = 3;
};

// The page of a journal file; a journal that cannot be read at all gives a page that says so.
DebriefPage make_debrief(const DebriefSources& sources);

// The folders of the shipped exercises: beside the installed program
// ("../share/brelvan-sim/exercises") and in the source tree it was built from.
std::vector<std::filesystem::path> exercise_library_folders(const std::filesystem::path& program);

// `brelvan-screens --debrief JOURNAL --out FILE [--exercise FILE]`: writes the page (through a
// temporary file and a rename), tells where and what it holds; 0 when written, else 1.
int write_debrief(const DebriefSources& sources, const std::filesystem::path& out);

// For the page's texts: & < > " ' as entities.
std::string html_escape(std::string_view text);
// "mm:ss.s" (minutes beyond 99 as they come; a negative time as "-mm:ss.s").
std::string session_time_text(std::int64_t ms);

}  // namespace brelvan
