/*
 * Turns result summaries into the text of two CSV tables that differ only in the order of their
 * first four columns. Text cells pass through csv_field, which puts the formula guard in front and
 * then leaves the quoting to csv_quoted; the counts are written as plain digits. The finished text
 * goes to replace_file in one piece.
 */
#include "instructor/course_db_csv.h"

#include "station/replace_file.h"

namespace brelvan {
namespace {

std::string line(std::initializer_list<std::string_view> fields) {
    std::string out;
    for (std::string_view field : fields) {
        if (!out.empty()) out += ',';
        out += csv_field(field);
    }
    return out + "\r\n";
}

std::string figures_header() {
    return "Versuche,Bestanden (Anzahl),Letzter Start,Letzte Punktzahl,Letzter bestanden,"
           "Beste Punktzahl";
}

// Begins with a comma because it continues a line that already holds the four leading columns; its
// order must match figures_header.
std::string figures(const ResultSummary& r) {
    return "," + std::to_string(r.attempts) + "," + std::to_string(r.passedCount) + "," +
           csv_field(r.lastStarted) + "," + csv_field(r.lastScore) + "," +
           (r.lastPassed ? "ja" : "nein") + "," + csv_field(r.bestScore);
}

}  // namespace

std::string csv_field(std::string_view text) {
    std::string field;
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                          text[0] == '\t' || text[0] == '\r')) {
        // The mark is added before quoting and so lands inside the quotes: =a,b becomes "'=a,b".
        field += '\'';
    }
    field += text;
    return csv_quoted(field);
}

std::string csv_quoted(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside the text is written twice, so a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string trainee_table_csv(const std::vector<ResultSummary>& rows) {
    std::string out = "MMSI,Name,Übung,Titel," + figures_header() + "\r\n";
    for (const ResultSummary& r : rows) {
        std::string text = line({r.mmsi, r.name, r.exercise, r.title});
        // Cuts off the CRLF that line() has just added, so that the figures follow on the same
        // line.
        text.resize(text.size() - 2);
        out += text + figures(r) + "\r\n";
    }
    return out;
}

std::string exercise_table_csv(const std::vector<ResultSummary>& rows) {
    std::string out = "Übung,Titel,MMSI,Name," + figures_header() + "\r\n";
    for (const ResultSummary& r : rows) {
        std::string text = line({r.exercise, r.title, r.mmsi, r.name});
        text.resize(text.size() - 2);
        out += text + figures(r) + "\r\n";
    }
    return out;
}

bool export_csv(const std::filesystem::path& file, std::string_view csv) {
    return replace_file(file, csv);
}

}  // namespace brelvan
