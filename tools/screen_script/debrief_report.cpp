/*
 * Builds the debrief page of a recorded session and writes it to a file. The journal is read
 * first, then an exercise is looked for, either the one named or one found by the journal's id,
 * and the page is put together from the judge's result and a replay on a headless station. Trouble
 * along the way seldom stops the work: it becomes a line in one list of notes, which the steps
 * share and which ends up at the top of the page and on the console. Texts are brought to UTF-8
 * first and escaped only when they go into the HTML.
 */
#include "tools/screen_script/debrief_report.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>

#include "exercise/judge.h"
#include "station/cp1252.h"
#include "station/replace_file.h"
#include "tools/screen_script/headless_replay.h"

namespace brelvan {
namespace {

// A page of a very long session shows its first pictures only; the rest are named.
constexpr std::size_t kMaxPictures = 1000;
// An exercise file is a page of text; a larger one is no exercise.
constexpr std::uintmax_t kMaxExerciseBytes = 1024 * 1024;

// The class names here are the ones the write_ functions put into their tags, so a name changed in
// one place must change in the other. Of the two image-rendering values a browser takes the last
// one it knows, which keeps the enlarged LCD pixels sharp.
constexpr const char* kStyle =
    "body{font-family:sans-serif;max-width:60em;margin:1em auto;padding:0 1em;color:#222}"
    "h1{font-size:1.5em}.en{color:#666;font-style:italic}"
    ".notes{background:#fff4d6;border:1px solid #e0c070;padding:.5em 1em}"
    "table{border-collapse:collapse;margin:.5em 0}"
    "td,th{border:1px solid #bbb;padding:.25em .5em;text-align:left;vertical-align:top}"
    ".met{color:#1a7f37;font-weight:bold}.missed{color:#c0262d;font-weight:bold}"
    ".passed{color:#1a7f37}.failed{color:#c0262d}"
    ".screen{border-top:1px solid #ccc;padding:.5em 0}.screen h3{margin:.2em 0}"
    ".keys{font-family:monospace}.path{color:#666;font-family:monospace}"
    "img{image-rendering:crisp-edges;image-rendering:pixelated;border:1px solid #999}";

// For ids and paths that come from the journal or the replay. The exercise's own strings go into
// the page without it; converting those as well would garble their umlauts.
std::string utf8_of(const std::string& cp1252) {
    return cp1252_to_utf8(cp1252);
}

// Escaped, its line ends as line breaks.
std::string paragraph(const std::string& utf8) {
    // Escaping has to come before the line breaks are put in: the other way round, the <br> tags
    // themselves would be escaped and show up as text.
    std::string text = html_escape(utf8);
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += "<br>";
        } else {
            out += c;
        }
    }
    return out;
}

// The LCD's own pixels: the page shows them enlarged, pixel for pixel (image-rendering), which
// looks the same as the screen tool's enlarged pictures at a ninth of the bytes to encode.
std::string png_data_uri(const QImage& lcd) {
    QByteArray png;
    QBuffer buffer(&png);
    // QImage::save needs a device that is already open for writing; the picture is encoded in
    // memory and never touches the disk.
    buffer.open(QIODevice::WriteOnly);
    lcd.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64().toStdString();
}

// The exercise's id in the journal: its first exercise_start.
std::optional<std::string> exercise_id(const JournalContents& journal) {
    for (const JournalEvent& event : journal.events) {
        if (event.kind == JournalEventKind::ExerciseStart) return event.text;
    }
    return std::nullopt;
}

// An id names a file of a library folder: letters, digits, '_' and '-' only, so that no id
// from a journal reaches outside the folder.
bool is_file_id(const std::string& id) {
    // An empty id would name the file ".toml" in the library. 100 characters still pass, 101 do
    // not.
    if (id.empty() || id.size() > 100) return false;
    for (const char c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::optional<Exercise> read_exercise(const std::filesystem::path& file,
                                      std::vector<std::string>& notes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // When file_size fails it returns the largest possible value, so the size test alone would
    // also catch it; the message is therefore chosen by `error`, not by the size. Checking before
    // reading keeps a huge file out of memory.
    if (error || size > kMaxExerciseBytes) {
        notes.push_back("Die Übungsdatei " + file.string() + " ließ sich nicht lesen" +
                        (error ? ": " + error.message() : ": sie ist zu groß") + ".");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the stream failed without end of file, and its text
    // empty. It is told here as unreadable, before the parser could complain about an empty
    // exercise.
    if (!in && !in.eof()) {
        notes.push_back("Die Übungsdatei " + file.string() + " ließ sich nicht lesen.");
        return std::nullopt;
    }
    ParsedExercise parsed = parse_exercise(text, file.filename().string());
    if (!parsed.exercise) {
        notes.push_back("Die Übungsdatei wurde abgelehnt: " + parsed.error.text());
        return std::nullopt;
    }
    return std::move(parsed.exercise);
}

// A named exercise file wins over the journal's id; if the two disagree, the page is still judged
// by the named file and a note says so. Otherwise the id is looked up as "<id>.toml" in the
// library folders, in their order. A journal without an exercise start gives no exercise and no
// note, since a free session is nothing unusual.
std::optional<Exercise> find_exercise(const DebriefSources& sources, const JournalContents& journal,
                                      std::vector<std::string>& notes) {
    const std::optional<std::string> id = exercise_id(journal);
    if (!sources.exerciseFile.empty()) {
        std::optional<Exercise> exercise = read_exercise(sources.exerciseFile, notes);
        if (exercise && id && *id != exercise->id)
            notes.push_back("Das Journal gehört zur Übung „" + utf8_of(*id) + "“; bewertet nach „" +
                            exercise->id + "“.");
        return exercise;
    }
    if (!id) return std::nullopt;
    if (!is_file_id(*id)) {
        notes.push_back("Die Übung des Journals hat keinen gültigen Namen: „" + utf8_of(*id) +
                        "“.");
        return std::nullopt;
    }
    for (const std::filesystem::path& folder : sources.libraryFolders) {
        const std::filesystem::path file = folder / (*id + ".toml");
        std::error_code error;
        // The first folder that has the file decides: if that file is refused, the later folders
        // are not tried, and the note from read_exercise tells why.
        if (std::filesystem::is_regular_file(file, error)) return read_exercise(file, notes);
    }
    // The id has passed is_file_id and is plain ASCII here, so it needs no utf8_of.
    notes.push_back("Die Übung „" + *id +
                    "“ ist nicht in der Bibliothek; ohne --exercise DATEI keine Bewertung.");
    return std::nullopt;
}

void write_notes(std::ostringstream& page, const std::vector<std::string>& notes) {
    if (notes.empty()) return;
    page << "<section class=\"notes\"><h2>Hinweise</h2><ul>\n";
    for (const std::string& note : notes)
        page << "<li>" << html_escape(note) << "</li>\n";
    page << "</ul></section>\n";
}

void write_task(std::ostringstream& page, const Exercise& exercise) {
    page << "<section class=\"briefing\"><h2>Aufgabe</h2>\n<p>" << paragraph(exercise.briefing)
         << "</p>\n";
    if (!exercise.briefingEn.empty() && exercise.briefingEn != exercise.briefing)
        page << "<p class=\"en\" lang=\"en\">" << paragraph(exercise.briefingEn) << "</p>\n";
    page << "</section>\n";
}

void write_result(std::ostringstream& page, const Assessment& assessment) {
    page << "<section class=\"result\"><h2 class=\"" << (assessment.passed ? "passed" : "failed")
         << "\">Ergebnis: " << (assessment.passed ? "bestanden" : "nicht bestanden")
         << "</h2>\n<p>Punkte: " << html_escape(assessment.score()) << "</p>\n"
         << "<table><tr><th>Kriterium</th><th>erfüllt</th><th>Zeitpunkt (ab Übungsbeginn)</th>"
            "<th>Hinweis</th></tr>\n";
    for (const CriterionResult& c : assessment.criteria) {
        // The class attribute is opened here and closed inside the chosen text, so that the colour
        // and the mark come from the same choice and cannot disagree. A criterion without a moment
        // shows a dash instead of a time.
        page << "<tr><td>" << html_escape(c.id) << (c.essential ? " (wesentlich)" : "")
             << "</td><td class=\"" << (c.passed ? "met\">✓" : "missed\">✗") << "</td><td>"
             << (c.atMs ? session_time_text(*c.atMs) : std::string("–")) << "</td><td>"
             << paragraph(c.feedback) << "</td></tr>\n";
    }
    page << "</table></section>\n";
}

// The pictures of the replay: the headless station of the screen tool, with the journal's
// start conditions, one section a screen.
std::size_t write_screens(std::ostringstream& page, const JournalContents& journal, int scale,
                          std::vector<std::string>& notes) {
    HeadlessStation radio{HeadlessOptions{}};
    HeadlessReplayStation station(radio);
    std::size_t pictures = 0;
    std::size_t left = 0;
    // Collected apart from the page, because the notes and the number of pictures are only
    // complete once the replay has ended.
    std::ostringstream sections;
    // The callback runs while the replay stands at the screen it reports, so radio.image() must be
    // taken inside it; afterwards the station has moved on. Past the limit the screens are only
    // counted and the replay goes on, so that divergences late in a long session are still found.
    // With 1003 screens, the page gets 1000 pictures and a note about 3 more.
    const ReplayResult result = replay_journal(journal.events, station, [&](const ReplayScreen& s) {
        if (pictures >= kMaxPictures) {
            ++left;
            return;
        }
        ++pictures;
        std::string inputs;
        for (const std::string& input : s.inputs)
            inputs += (inputs.empty() ? "" : " ") + input;
        const std::string path = utf8_of(s.path);
        const QImage lcd = radio.image();
        sections << "<section class=\"screen\"><h3>" << session_time_text(s.tMs) << "</h3>\n"
                 << "<p class=\"keys\">Tasten: " << (inputs.empty() ? "–" : html_escape(inputs))
                 << "</p>\n<p class=\"path\">" << html_escape(path.empty() ? "(Kanal)" : path)
                 << "</p>\n<img alt=\"" << html_escape(path) << "\" width=\"" << lcd.width() * scale
                 << "\" height=\"" << lcd.height() * scale << "\" src=\"" << png_data_uri(lcd)
                 << "\">\n</section>\n";
    });
    if (!result.startConditions)
        notes.push_back(
            "Das Journal enthält keine Startbedingungen (Version, MMSI, Position, "
            "Adressbücher); die Wiedergabe beginnt mit den Voreinstellungen.");
    for (const ReplayDivergence& d : result.divergences)
        notes.push_back("Die Wiedergabe weicht bei " + session_time_text(d.tMs) +
                        " ab: im Journal „" + utf8_of(d.journalPath) + "“, wiedergegeben „" +
                        utf8_of(d.replayPath) + "“.");
    if (left > 0)
        notes.push_back(std::to_string(left) + " weitere Bildschirme ohne Bild (mehr als " +
                        std::to_string(kMaxPictures) + ").");
    page << "<section class=\"screens\"><h2>Bildschirme</h2>\n" << sections.str() << "</section>\n";
    return pictures;
}

// The reader may keep fewer line numbers than it refused lines, and the ellipsis then shows that
// the list is cut short. Three refused lines with the numbers 4 and 9 kept give "3 Zeilen … (Zeile
// 4, 9, …)".
std::string refused_lines_note(const JournalContents& journal) {
    std::string lines;
    for (const int number : journal.refusedLineNumbers)
        lines += (lines.empty() ? "" : ", ") + std::to_string(number);
    if (static_cast<std::size_t>(journal.refusedLines) > journal.refusedLineNumbers.size())
        lines += ", …";
    return std::to_string(journal.refusedLines) +
           (journal.refusedLines == 1 ? " Zeile" : " Zeilen") +
           " des Journals abgelehnt und übergangen (Zeile " + lines + ").";
}

}  // namespace

// One pass over the input, so the '&' of an entity just written is not escaped again. Both kinds
// of quotes are covered because the result also goes into attributes, such as the pictures' alt
// text. The bytes of UTF-8 characters beyond ASCII match none of the cases and pass unchanged.
std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Works on tenths, cut off and not rounded: -75340 ms gives 753 tenths, which is 1 minute, 15
// seconds and 3 tenths, so "-01:15.3". The negation is done in unsigned arithmetic, because the
// smallest 64-bit value has no positive counterpart and negating it as signed would be undefined.
std::string session_time_text(std::int64_t ms) {
    const bool negative = ms < 0;
    const std::uint64_t tenths =
        (negative ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms)) / 100;
    char text[48];
    std::snprintf(text, sizeof text, "%s%02llu:%02llu.%llu", negative ? "-" : "",
                  static_cast<unsigned long long>(tenths / 600),
                  static_cast<unsigned long long>(tenths / 10 % 60),
                  static_cast<unsigned long long>(tenths % 10));
    return text;
}

// The body is written before the head of the page, because the replay in write_screens still adds
// notes and write_notes puts them above the body. `notes` is moved into the result only after it
// has been written out.
DebriefPage debrief_page(const JournalContents& journal, const Exercise* exercise,
                         std::vector<std::string> notes, int scale) {
    DebriefPage result;
    if (journal.refusedLines > 0) notes.push_back(refused_lines_note(journal));
    std::ostringstream body;
    if (exercise != nullptr) {
        write_task(body, *exercise);
        // The judge is given the latest event time in the journal as the end of the session. The
        // maximum is taken over the events, so it does not depend on their order, and an empty
        // journal ends at 0.
        std::int64_t endMs = 0;
        for (const JournalEvent& event : journal.events)
            endMs = std::max(endMs, event.tMs);
        const Assessment assessment = judge(*exercise, journal.events, endMs);
        result.passed = assessment.passed;
        write_result(body, assessment);
    }
    result.screens = write_screens(body, journal, scale, notes);

    const std::string title = exercise != nullptr ? exercise->title : "Sitzung ohne Übung";
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">\n<title>"
         << "Nachbesprechung: " << html_escape(title) << "</title>\n<style>" << kStyle
         << "</style></head>\n<body>\n<h1>Nachbesprechung: " << html_escape(title) << "</h1>\n";
    if (exercise != nullptr && !exercise->titleEn.empty() && exercise->titleEn != exercise->title)
        page << "<p class=\"en\" lang=\"en\">" << html_escape(exercise->titleEn) << "</p>\n";
    write_notes(page, notes);
    page << body.str() << "</body></html>\n";
    result.html = page.str();
    result.notes = std::move(notes);
    return result;
}

DebriefPage make_debrief(const DebriefSources& sources) {
    std::vector<std::string> notes;
    const JournalContents journal = read_journal(sources.journal);
    // A read error is noted and the work goes on with whatever events were read, so there is a
    // page in any case. The exercise is searched afterwards because its id comes from those
    // events.
    if (journal.error != 0)
        notes.push_back("Das Journal " + sources.journal.string() +
                        " ließ sich nicht lesen: " + std::strerror(journal.error) + ".");
    const std::optional<Exercise> exercise = find_exercise(sources, journal, notes);
    return debrief_page(journal, exercise ? &*exercise : nullptr, std::move(notes), sources.scale);
}

// The order matters: find_exercise takes the first match, so an installed library comes before the
// source tree. A program at /usr/bin/x looks in /usr/bin/../share/brelvan-sim/exercises. An empty
// path adds no installed folder, which would otherwise be relative to the working directory.
std::vector<std::filesystem::path> exercise_library_folders(const std::filesystem::path& program) {
    std::vector<std::filesystem::path> folders;
    if (!program.empty())
        folders.push_back(program.parent_path() / ".." / "share" / "brelvan-sim" / "exercises");
#ifdef BRELVAN_EXERCISE_LIBRARY
    folders.emplace_back(BRELVAN_EXERCISE_LIBRARY);
#endif
    return folders;
}

// The page is complete in memory before the output is touched. Only a failed write gives 1; an
// unreadable journal or a missing exercise still gives 0, with the reason among the notes printed.
int write_debrief(const DebriefSources& sources, const std::filesystem::path& out) {
    const DebriefPage page = make_debrief(sources);
    if (!replace_file(out, page.html)) {
        std::cerr << "brelvan-screens: cannot write the debrief " << out.string() << "\n";
        return 1;
    }
    std::cout << "debrief " << out.string() << ": " << page.screens << " screens\n";
    for (const std::string& note : page.notes)
        std::cout << "    " << note << "\n";
    return 0;
}

}  // namespace brelvan
