/*
 * Turns the text of a TOML file into an Exercise, or into an error with file, line and column.
 * parse_exercise and parse_scenario both go through parse_with, which parses the text and hands
 * the root table to exercise_of or scenario_of. These check the allowed keys, read the single
 * values and pass each [[event]] and [[expect]] table to the readers of exercise_reader. Checks
 * that need several entries at once, such as references between criteria, follow when the lists
 * are complete. A failed check throws a Refusal, which ends the reading and is caught in
 * parse_with, so at most one error is reported.
 */
#include "exercise/exercise_file.h"

#include <map>

#include "exercise/exercise_reader.h"

namespace brelvan {
namespace {

using exercise_reader::Fields;
using toml_fields::Refusal;
using toml_fields::refuse;

// Cuts at the last slash or backslash, then at the last dot: "kurs/a.v2.toml" gives "a.v2". A dot
// in first place is kept, so ".toml" stays ".toml" and does not become an empty id.
std::string stem_of(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

// Optional values the table leaves out stay unset, which apply_start_conditions later takes as
// "keep the setting".
ExerciseStation station_of(const toml::table& table) {
    const Fields fields(table, "[station]");
    fields.only(
        {"version", "mmsi", "position", "gps", "channel", "channel_group", "individual", "group"});
    ExerciseStation station;
    if (const std::optional<std::int64_t> version = fields.integer("version")) {
        // Checked on the 64-bit value, before the cast to int could cut a huge number down to one
        // within the range.
        if (*version < 1 || *version > 6) {
            refuse(fields.at("version"),
                   "\"version\" in [station] must be 1 to 6, not " + std::to_string(*version));
        }
        station.version = static_cast<int>(*version);
    }
    station.mmsi = exercise_reader::mmsi(fields, "mmsi");
    if (const toml::table* position = fields.table("position")) {
        station.position =
            exercise_reader::position(*position, "\"position\" of [station]", false, nullptr);
    }
    station.gps = fields.boolean("gps");
    station.channel = exercise_reader::channel(fields, "channel", false);
    station.channelGroup = exercise_reader::channel_group(fields, "channel_group");
    station.individualBook = exercise_reader::book(fields, "individual");
    station.groupBook = exercise_reader::book(fields, "group");
    return station;
}

// Each entry of a list of tables ([[event]], [[expect]]).
template <typename Read>
void each_table(const Fields& fields, std::string_view key, Read read) {
    const toml::array* list = fields.array(key);
    // No list counts as an empty one here; callers that need at least one entry test for that
    // themselves afterwards.
    if (list == nullptr) return;
    for (const toml::node& item : *list) {
        const toml::table* table = item.as_table();
        if (table == nullptr) {
            refuse(item.source(), "[[" + std::string(key) + "]] must be a table");
        }
        read(*table);
    }
}

// Ids are unique, and "after" and "before" name another criterion of the file.
void check_references(const std::vector<Criterion>& criteria) {
    // The ids are all collected before any reference is looked up, so a criterion may name one
    // that stands further down in the file.
    std::map<std::string, int> lines;
    for (const Criterion& c : criteria) {
        // emplace leaves an existing entry as it is, so on a duplicate it->second is still the
        // line of the first use.
        const auto [it, added] = lines.emplace(c.id, c.line);
        if (!added) {
            throw Refusal{c.line, 1,
                          "the id \"" + c.id + "\" is used twice (first on line " +
                              std::to_string(it->second) + ")"};
        }
    }
    for (const Criterion& c : criteria) {
        auto check = [&](const std::string& key, const std::string& id) {
            // An empty id stands for no reference, the usual case for "before".
            if (id.empty()) return;
            if (id == c.id) {
                throw Refusal{c.line, 1,
                              "\"" + key + "\" of [[expect]] \"" + c.id + "\" names itself"};
            }
            if (!lines.contains(id)) {
                throw Refusal{c.line, 1,
                              "\"" + key + "\" of [[expect]] \"" + c.id +
                                  "\" names no criterion: \"" + id + "\""};
            }
        };
        // The criterion id of the anchor has a meaning only for this kind; Start and Received
        // anchors name no other criterion.
        if (c.after.kind == AnchorKind::Criterion) check("after", c.after.criterion);
        check("before", c.before);
    }
}

// Reads the time limit before the events and all criteria before their references, since the later
// checks compare against the earlier values.
Exercise exercise_of(const toml::table& root, std::string_view fileName) {
    const Fields fields(root, "the exercise");
    fields.only({"title", "title_en", "level", "time_limit", "briefing", "briefing_en", "station",
                 "event", "expect"});
    Exercise exercise;
    exercise.id = stem_of(fileName);
    exercise.title = fields.required_text("title");
    // The English text falls back to the title already read, so this must come after it.
    exercise.titleEn = fields.text("title_en").value_or(exercise.title);
    const std::string level = fields.required_text("level");
    if (level == "SRC") {
        exercise.level = ExerciseLevel::SRC;
    } else if (level == "LRC") {
        exercise.level = ExerciseLevel::LRC;
    } else {
        refuse(fields.at("level"), "\"level\" must be \"SRC\" or \"LRC\", not \"" + level + "\"");
    }
    const std::optional<std::int64_t> limit = exercise_reader::duration(fields, "time_limit");
    if (!limit) fields.refuse_missing("time_limit");
    // A duration such as "0s" is well formed and passes the duration reader, so it has to be
    // refused here.
    if (*limit <= 0) refuse(fields.at("time_limit"), "\"time_limit\" must be longer than 0s");
    exercise.timeLimitMs = *limit;
    exercise.briefing = fields.required_text("briefing");
    exercise.briefingEn = fields.text("briefing_en").value_or(exercise.briefing);
    if (const toml::table* station = fields.table("station")) {
        exercise.station = station_of(*station);
    }
    each_table(fields, "event",
               [&](const toml::table& t) { exercise.events.push_back(exercise_reader::event(t)); });
    // Only a fixed time can be compared in advance; events that wait for a call depend on the run.
    // The limit itself is still allowed: with "5m" (300000 ms) an event at "5m" passes, while one
    // at "5m1s" (301000 ms) is refused as 301s after 300s.
    for (const ExerciseEvent& event : exercise.events) {
        if (event.trigger == EventTrigger::At && event.atMs > exercise.timeLimitMs) {
            throw Refusal{event.line, 1,
                          "the [[event]] \"at\" " + std::to_string(event.atMs / 1000) +
                              "s comes after the time limit of " +
                              std::to_string(exercise.timeLimitMs / 1000) + "s: it never happens"};
        }
    }
    each_table(fields, "expect", [&](const toml::table& t) {
        exercise.criteria.push_back(exercise_reader::criterion(t));
    });
    if (exercise.criteria.empty()) {
        throw Refusal{1, 1, "the exercise has no [[expect]]: there is nothing to judge"};
    }
    // Must run after the last criterion is read, or a reference to a later one would look unknown.
    check_references(exercise.criteria);
    return exercise;
}

// A scenario file: [[event]]s only, and at most a title.
Exercise scenario_of(const toml::table& root, std::string_view fileName) {
    const Fields fields(root, "the scenario");
    fields.only({"title", "title_en", "event"});
    Exercise exercise;
    exercise.id = stem_of(fileName);
    // Unlike an exercise, a scenario may go without a title and then shows its file stem. It has
    // no time limit either: timeLimitMs stays 0 and event times are not compared with it.
    exercise.title = fields.text("title").value_or(exercise.id);
    exercise.titleEn = fields.text("title_en").value_or(exercise.title);
    each_table(fields, "event",
               [&](const toml::table& t) { exercise.events.push_back(exercise_reader::event(t)); });
    if (exercise.events.empty()) {
        throw Refusal{1, 1, "the scenario has no [[event]]: there is nothing to run"};
    }
    return exercise;
}

// Read is called with the root table and the file name and returns an Exercise. Both the TOML
// parser's errors and the readers' Refusals become parsed.error here; other exceptions pass
// through to the caller.
template <typename Read>
ParsedExercise parse_with(std::string_view text, std::string_view fileName, Read read) {
    ParsedExercise parsed;
    // Set before anything can throw, so both kinds of error carry the file name.
    parsed.error.file = std::string(fileName);
    try {
        const toml::table root = toml::parse(text, fileName);
        // Assigned only once the reader has returned, so a refusal halfway leaves parsed.exercise
        // empty and no partly read exercise gets out.
        parsed.exercise = read(root, fileName);
    } catch (const toml::parse_error& error) {
        parsed.error.line = static_cast<int>(error.source().begin.line);
        parsed.error.column = static_cast<int>(error.source().begin.column);
        parsed.error.message = "not valid TOML: " + std::string(error.description());
    } catch (const Refusal& refusal) {
        parsed.error.line = refusal.line;
        parsed.error.column = refusal.column;
        parsed.error.message = refusal.message;
    }
    return parsed;
}

}  // namespace

std::string ExerciseError::text() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

ParsedExercise parse_exercise(std::string_view text, std::string_view fileName) {
    return parse_with(text, fileName, exercise_of);
}

ParsedExercise parse_scenario(std::string_view text, std::string_view fileName) {
    return parse_with(text, fileName, scenario_of);
}

}  // namespace brelvan
