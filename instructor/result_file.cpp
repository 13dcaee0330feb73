/*
 * Turns the JSON text of an exercise result into a checked ResultFile, or into a German message
 * saying why it was refused. The top-level fields are read and tested for form first, then the
 * criteria one by one, and finally the score is compared with the criteria counted. The first
 * failure ends the parse. The result is handed over only after the last check, so a caller sees
 * either a complete result or none.
 */
#include "instructor/result_file.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace brelvan {
namespace {

using Json = nlohmann::json;

// Texts a result carries are short; a longer one is no result of ours.
constexpr std::size_t kTextLimit = 4096;
// Tested before the criteria are read, so an overlong list costs no further work.
constexpr std::size_t kCriteriaLimit = 500;

// An empty text is no number, so "/5" fails as a score.
bool all_digits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return !text.empty();
}

// Expects that the caller has checked the range to be digits and short enough for an int; there is
// no error return, and a failed conversion would leave 0.
int number_at(std::string_view text, std::size_t at, std::size_t length) {
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + length, value);
    return value;
}

// "YYYY-MM-DDTHH:MM:SS" with each part in its range.
bool is_start_time(std::string_view t) {
    // The length is tested first, which keeps the fixed positions below inside the text.
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' ||
        t[16] != ':') {
        return false;
    }
    // These are the offsets where the parts begin; only the year, at 0, has four digits.
    for (std::size_t at : {0u, 5u, 8u, 11u, 14u, 17u}) {
        const std::size_t length = at == 0 ? 4 : 2;
        if (!all_digits(t.substr(at, length))) return false;
    }
    const int month = number_at(t, 5, 2), day = number_at(t, 8, 2);
    const int hour = number_at(t, 11, 2), minute = number_at(t, 14, 2);
    const int second = number_at(t, 17, 2);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 &&
           second <= 59;
}

// "points/total", both plain numbers, points at most total.
bool parse_score(std::string_view score, int& points, int& total) {
    const std::size_t slash = score.find('/');
    // At most six digits on each side keep both numbers well within an int. For "12/15" the slash
    // is at 2 and 5 - 2 - 1 = 2 characters follow it.
    if (slash == std::string_view::npos || slash > 6 || score.size() - slash - 1 > 6) {
        return false;
    }
    const std::string_view left = score.substr(0, slash), right = score.substr(slash + 1);
    if (!all_digits(left) || !all_digits(right)) return false;
    points = number_at(left, 0, left.size());
    total = number_at(right, 0, right.size());
    return points <= total;
}

// Each reader leaves `error` set and returns false when the field is missing or of another
// type.
struct Fields {
    // Held by reference, so the JSON value must outlive the reader.
    const Json& object;
    std::string where;
    std::string error;

    // Returns a pointer into the object, or null with the error set; `where` goes before the
    // message so that a criterion's fault names the criterion.
    const Json* field(const char* name) {
        const auto it = object.find(name);
        if (it == object.end()) {
            error = where + "das Feld \"" + name + "\" fehlt";
            return nullptr;
        }
        return &*it;
    }
    // An optional field may be absent, and `out` then keeps its value; when present it must still
    // pass the type and length tests.
    bool text(const char* name, std::string& out, bool required = true) {
        if (!required && !object.contains(name)) return true;
        const Json* value = field(name);
        if (value == nullptr) return false;
        if (!value->is_string()) {
            error = where + "das Feld \"" + name + "\" ist kein Text";
            return false;
        }
        out = value->get_ref<const std::string&>();
        if (out.size() > kTextLimit) {
            error = where + "das Feld \"" + name + "\" ist zu lang";
            return false;
        }
        return true;
    }
    bool flag(const char* name, bool& out) {
        const Json* value = field(name);
        if (value == nullptr) return false;
        // Only a JSON boolean counts: 0, 1 or "true" is refused.
        if (!value->is_boolean()) {
            error = where + "das Feld \"" + name + "\" ist nicht true oder false";
            return false;
        }
        out = value->get<bool>();
        return true;
    }
};

// The message counts from 1, so index 0 is reported as "Kriterium 1".
bool read_criterion(const Json& item, std::size_t index, ResultCriterion& out, std::string& error) {
    const std::string where = "Kriterium " + std::to_string(index + 1) + ": ";
    if (!item.is_object()) {
        error = where + "ist kein Objekt";
        return false;
    }
    Fields f{item, where, {}};
    // The chain stops at the first field that fails, so f.error still holds that field's message.
    bool ok = f.text("id", out.id) && f.flag("passed", out.passed) &&
              f.flag("essential", out.essential) && f.text("feedback", out.feedback);
    if (ok) {
        // The field must be there even for a criterion that was not met, which carries null. A
        // fraction such as 1.5 or a negative number is refused.
        const Json* at = f.field("at_ms");
        if (at == nullptr) {
            ok = false;
        } else if (at->is_null()) {
            out.atMs.reset();
        } else if (at->is_number_integer() && at->get<std::int64_t>() >= 0) {
            out.atMs = at->get<std::int64_t>();
        } else {
            f.error = where + "das Feld \"at_ms\" ist weder null noch eine Zahl ab 0";
            ok = false;
        }
    }
    if (!ok) error = f.error;
    return ok;
}

}  // namespace

ResultParse parse_result_json(std::string_view text) {
    ResultParse out;
    // With exceptions off, malformed text comes back as a discarded value instead of a throw.
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        out.error = "ist kein JSON";
        return out;
    }
    if (!root.is_object()) {
        out.error = "ist kein JSON-Objekt";
        return out;
    }
    ResultFile result;
    Fields f{root, "", {}};
    if (!f.text("exercise", result.exercise) || !f.text("title", result.title, false) ||
        !f.text("mmsi", result.mmsi) || !f.text("started", result.started) ||
        !f.flag("passed", result.passed) || !f.text("score", result.score)) {
        out.error = f.error;
        return out;
    }
    if (result.exercise.empty()) {
        out.error = "das Feld \"exercise\" ist leer";
        return out;
    }
    if (result.mmsi.size() != 9 || !all_digits(result.mmsi)) {
        out.error = "das Feld \"mmsi\" ist keine neunstellige MMSI";
        return out;
    }
    if (!is_start_time(result.started)) {
        out.error = "das Feld \"started\" ist keine Zeit der Form JJJJ-MM-TTTHH:MM:SS";
        return out;
    }
    // Fills points and total as numbers, which the comparison with the criteria needs later.
    if (!parse_score(result.score, result.points, result.total)) {
        out.error = "das Feld \"score\" ist keine Punktzahl der Form n/m";
        return out;
    }
    const Json* criteria = f.field("criteria");
    if (criteria == nullptr) {
        out.error = f.error;
        return out;
    }
    if (!criteria->is_array()) {
        out.error = "das Feld \"criteria\" ist keine Liste";
        return out;
    }
    if (criteria->size() > kCriteriaLimit) {
        out.error = "zu viele Kriterien";
        return out;
    }
    int met = 0;
    for (std::size_t i = 0; i < criteria->size(); ++i) {
        ResultCriterion criterion;
        if (!read_criterion((*criteria)[i], i, criterion, out.error)) return out;
        met += criterion.passed ? 1 : 0;
        result.criteria.push_back(std::move(criterion));
    }
    // The score must agree with the list: "2/3" needs exactly three criteria, two of them passed.
    if (result.total != static_cast<int>(result.criteria.size()) || result.points != met) {
        out.error = "die Punktzahl " + result.score + " passt nicht zu den Kriterien";
        return out;
    }
    out.result = std::move(result);
    return out;
}

ResultParse read_result_file(const std::filesystem::path& file) {
    // A file that could not be read passes its own reason on and never reaches the parser.
    const ResultBytes read = read_result_bytes(file);
    if (!read.ok) return {std::nullopt, read.error};
    return parse_result_json(read.bytes);
}

}  // namespace brelvan
