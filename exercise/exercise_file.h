// An exercise as an instructor writes it: one TOML file with the task (title, level, time
// limit, briefing), the start conditions of the set ([station]), what other stations do
// ([[event]]) and the criteria the trainee is judged by ([[expect]]). The file is untrusted:
// anything it does not say exactly as described here is refused with its line and column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/call_kind.h"
#include "station/address_book.h"
#include "station/records.h"

namespace brelvan {

enum class ExerciseLevel { SRC, LRC };

// The set at the start. Absent values keep the trainee's own setting; the position is none
// when the file gives none, and the address books hold exactly the entries listed.
struct ExerciseStation {
    std::optional<int> version;  // ControllerVersion 1..6
    std::optional<std::string> mmsi;
    PositionRecord position;  // hour below 0: no position
    std::optional<bool> gps;
    std::optional<int> channel;       // a number of the channel table (intership 1xx)
    std::optional<int> channelGroup;  // ChannelGroup
    std::vector<AddressEntry> individualBook;
    std::vector<AddressEntry> groupBook;
};

enum class EventTrigger {
    At,             // atMs after the exercise's start
    AfterSent,      // delayMs after the trainee's first call of the kind `afterCall`
    AfterReceived,  // delayMs after the set's first reception of a call of that kind
};

// A call another station makes. Texts are nine-digit MMSIs.
struct ExerciseEvent {
    int line = 0;
    EventTrigger trigger = EventTrigger::At;
    std::int64_t atMs = 0;
    CallKind afterCall = CallKind::Individual;
    std::int64_t delayMs = 0;

    CallKind call = CallKind::Individual;
    // Empty only for the answers individual_ack / test_ack: the station the trainee called.
    std::string from;
    // Absent: this station. Empty: all ships (only a distress relay says so, `to = "all_ships"`).
    std::optional<std::string> to;
    std::optional<std::string> distressMmsi;
    std::optional<int> category;  // CallCategory
    std::optional<int> nature;    // DistressNature
    std::optional<int> channel;   // a number of the channel table, or 0: no information
    std::optional<bool> comply;
    std::optional<int> reason;               // UnableReason
    std::optional<PositionRecord> position;  // absent: no position
};

enum class PositionRule { Any, Given, None, Exact };

// The fields a call must have; absent ones are not compared.
struct CallPattern {
    std::optional<CallKind> call;
    std::optional<int> category;
    std::optional<int> nature;
    std::optional<std::string> to;
    std::optional<std::string> distressMmsi;
    std::optional<int> channel;  // compared as it goes on the ether: intership without 100
    std::optional<bool> comply;
    std::optional<int> reason;
    PositionRule position = PositionRule::Any;
    // Exact: latitude and longitude; the time too when exactPositionTime.
    PositionRecord exactPosition;
    bool exactPositionTime = false;
};

// The set's state at some moment; absent values are not compared. The books must contain
// the entries listed (an entry without a name matches its MMSI under any name).
struct StatePattern {
    std::optional<int> channel;
    std::optional<int> channelGroup;
    std::optional<bool> power;
    std::vector<AddressEntry> individualBook;
    std::vector<AddressEntry> groupBook;
};

enum class CriterionKind { Sent, NeverSent, State, Path };

enum class AnchorKind { Start, Received, Criterion };

struct CriterionAnchor {
    AnchorKind kind = AnchorKind::Start;
    CallKind received = CallKind::Individual;  // Received
    std::string criterion;                     // Criterion: the other criterion's id
};

struct Criterion {
    int line = 0;
    std::string id;
    bool essential = true;
    std::string feedback;    // told when the criterion is not met
    std::string feedbackEn;  // the file's feedback_en, or the German text when it has none
    CriterionKind kind = CriterionKind::Sent;
    CallPattern call;                      // Sent, NeverSent
    StatePattern state;                    // State
    std::string path;                      // Path: a mask, or a whole mask path when it holds '|'
    std::optional<std::int64_t> withinMs;  // counted from the anchor
    CriterionAnchor after;
    std::string before;  // empty: none
};

struct Exercise {
    std::string id;  // the file's name without folder and extension
    std::string title;
    std::string titleEn;  // the English texts fall back to the German ones
    ExerciseLevel level = ExerciseLevel::SRC;
    std::int64_t timeLimitMs = 0;
    std::string briefing;
    std::string briefingEn;
    ExerciseStation station;
    std::vector<ExerciseEvent> events;
    std::vector<Criterion> criteria;
};

struct ExerciseError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
    // "file:line:column: message"
    std::string text() const;
};

struct ParsedExercise {
    std::optional<Exercise> exercise;
    ExerciseError error;  // when there is no exercise
};

// Reads an exercise from the text of its file; `fileName` names it in errors and gives its id.
ParsedExercise parse_exercise(std::string_view text, std::string_view fileName);
// Reads a scenario file: [[event]]s only (and a title); the rest of the Exercise stays empty.
ParsedExercise parse_scenario(std::string_view text, std::string_view fileName);

// "5m", "90s", "1m30s", "1h": hours, minutes and seconds in that order, each at most once.
std::optional<std::int64_t> parse_duration_ms(std::string_view text);

// A channel the channel table holds (intership channels as 1xx).
bool is_table_channel(int channel);

}  // namespace brelvan
