/*
 * Turns the text fields of a call form into one call record, or into a list of what is wrong with
 * them. compose_call() fills an ExerciseEvent in steps: first the kind of call, which decides what
 * fields are allowed or needed, then the stations, the parameters and the position. Checker
 * gathers the errors while the checking goes on, so that a form gets them together; only a missing
 * or unknown kind ends it at once. The record is made only when no error was found.
 */
#include "instructor/call_form.h"

#include <charconv>
#include <set>

#include "exercise/call_kind.h"
#include "exercise/exercise_file.h"
#include "exercise/exercise_values.h"
#include "exercise/scenario.h"

namespace brelvan {
namespace {

// These kinds refuse a given `to`. DistressRelay is not among them, since it may go to one station
// or to all ships.
bool goes_to_all_ships(CallKind kind) {
    return kind == CallKind::AllShips || kind == CallKind::Distress ||
           kind == CallKind::DistressCancel || kind == CallKind::DistressAck;
}

// The messages of the fields, each a pattern whose %1, %2 are filled in with the values.
constexpr std::string_view kMissingCall = "missing: one of %1";
constexpr std::string_view kNoneOf = "\"%1\" is none of %2";
constexpr std::string_view kTakesNo = "a call \"%1\" takes no \"%2\"";
constexpr std::string_view kNoCoastStation = "missing, and the course names no coast station";
constexpr std::string_view kNotMmsi = "\"%1\" is not an MMSI of nine digits";
constexpr std::string_view kAllShipsNoTo = "a call \"%1\" goes to all ships; it takes no \"to\"";
constexpr std::string_view kMissingTo = "missing: the MMSI the call goes to";
constexpr std::string_view kNotTableChannel =
    "\"%1\" is not in the channel table (intership channels are written 1xx, e.g. 108 for "
    "intership 08; 0: no information)";
constexpr std::string_view kMissingChannel = "missing: the working channel the call proposes";
constexpr std::string_view kNotTrueFalse = "\"%1\" is neither true nor false";
constexpr std::string_view kReasonUnable = "a reason goes with comply = false only";
constexpr std::string_view kMissingDistressMmsi = "missing: the MMSI of the station in distress";
constexpr std::string_view kBadLat = "\"%1\" is not written like \"54 10.5 N\"";
constexpr std::string_view kBadLon = "\"%1\" is not written like \"010 50.2 E\"";
constexpr std::string_view kBadTime = "\"%1\" is not a UTC time like \"10:15\"";
constexpr std::string_view kMissingPosition = "missing: a position needs lat, lon and time";

// The pattern with %1, %2, ... replaced by the values (the values themselves are not read again).
std::string filled_in(std::string_view pattern, const std::vector<std::string>& args) {
    // The pattern "%1" is none of %2 with the values x and "a, b" becomes "x" is none of a, b. One
    // digit is read after the percent sign, and %1 is args[0]. A number without a value stays in
    // the text as written.
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Writes into the caller's list, which must outlive it. Each error keeps the filled-in text as
// well as the bare pattern and its values.
class Checker {
  public:
    explicit Checker(std::vector<FieldError>& errors) : errors_(errors) {}
    void refuse(const std::string& field, std::string_view pattern,
                std::vector<std::string> args = {}) {
        // Braces evaluate from left to right, so filled_in() has read args before they are moved
        // away.
        errors_.push_back({field, filled_in(pattern, args), std::string(pattern), std::move(args)});
    }
    std::optional<std::string> mmsi(const std::string& field,
                                    const std::optional<std::string>& value) {
        // An absent value is no error here; the caller decides whether the field was needed.
        if (!value) return std::nullopt;
        if (is_nine_digit_mmsi(*value)) return value;
        refuse(field, kNotMmsi, {*value});
        return std::nullopt;
    }

  private:
    std::vector<FieldError>& errors_;
};

// The whole text must be the number: "16" gives 16, while "16a", " 16" and an empty text give
// nothing. Whether the number is a channel is for the caller to check.
std::optional<int> channel_number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

const std::vector<std::string_view>& field_message_patterns() {
    // Built once, so the returned reference stays valid. It lists each pattern defined above; a
    // new one has to be added here as well, or users of the list will not learn of it.
    static const std::vector<std::string_view> patterns{
        kMissingCall,    kNoneOf,       kTakesNo,      kNoCoastStation,
        kNotMmsi,        kAllShipsNoTo, kMissingTo,    kNotTableChannel,
        kMissingChannel, kNotTrueFalse, kReasonUnable, kMissingDistressMmsi,
        kBadLat,         kBadLon,       kBadTime,      kMissingPosition};
    return patterns;
}

ComposedCall compose_call(const CallForm& form, const std::string& coastStation) {
    ComposedCall out;
    Checker check(out.errors);
    if (!form.call) {
        // Without a kind there is no set of allowed fields to check the rest against.
        check.refuse("call", kMissingCall, {call_kind_words()});
        return out;
    }
    const std::optional<CallKind> kind = call_kind_named(*form.call);
    if (!kind) {
        check.refuse("call", kNoneOf, {*form.call, call_kind_words()});
        return out;
    }
    const std::string word(call_kind_word(*kind));
    ExerciseEvent e;
    e.call = *kind;

    const std::set<std::string_view> allowed = call_kind_fields(*kind);
    // lat, lon and time count together as the one field "position", so any of them alone is enough
    // for it to be given.
    const std::pair<const char*, bool> given[] = {
        {"category", form.category.has_value()},
        {"nature", form.nature.has_value()},
        {"channel", form.channel.has_value()},
        {"position", form.lat || form.lon || form.time},
        {"comply", form.comply.has_value()},
        {"reason", form.reason.has_value()},
        {"distress_mmsi", form.distressMmsi.has_value()},
    };
    // A field refused here is skipped further down by its own test against `allowed`, so it does
    // not get a second error.
    for (const auto& [field, has] : given) {
        if (has && !allowed.contains(field)) {
            check.refuse(field, kTakesNo, {word, field});
        }
    }

    // The form's own sender goes before the course's coast station. A sender that is given but is
    // no MMSI is refused and not replaced by the station.
    const std::optional<std::string> from =
        form.from ? form.from : (coastStation.empty() ? std::nullopt : std::optional(coastStation));
    if (!from) {
        check.refuse("from", kNoCoastStation);
    } else if (const auto m = check.mmsi("from", from)) {
        e.from = *m;
    }

    // An empty e.to means all ships; an unset one means that the address was missing or refused. A
    // relay goes to all ships when `to` is left out or is "all_ships".
    if (goes_to_all_ships(*kind)) {
        if (form.to) check.refuse("to", kAllShipsNoTo, {word});
        e.to = std::string();
    } else if (*kind == CallKind::DistressRelay && (!form.to || *form.to == "all_ships")) {
        e.to = std::string();
    } else if (!form.to) {
        check.refuse("to", kMissingTo);
    } else if (const auto m = check.mmsi("to", form.to)) {
        e.to = *m;
    }

    // A category left out is no error and stays unset; only an unknown word is refused. The nature
    // below is treated the same way.
    if (form.category && allowed.contains("category")) {
        e.category = category_named(*form.category);
        if (!e.category) {
            check.refuse("category", kNoneOf, {*form.category, category_words()});
        }
    }
    if (form.nature && allowed.contains("nature")) {
        e.nature = nature_named(*form.nature);
        if (!e.nature) check.refuse("nature", kNoneOf, {*form.nature, nature_words()});
    }
    // A call to a coast station may leave the channel out (0): the coast station gives the
    // working channel. Sets of the versions that ask the category first send it so; the others
    // propose one like to any ship.
    const bool toCoast = (*kind == CallKind::Individual || *kind == CallKind::Group) && e.to &&
                         e.to->starts_with("00");
    // Coast stations have MMSIs that begin with 00. An individual call to "001234567" without a
    // channel gets 0, while one to "123456789" is refused below for the missing channel. If the
    // address was refused, e.to is unset and the call counts as one to a ship.
    if (toCoast && !form.channel) {
        e.channel = 0;
    } else if (form.channel && allowed.contains("channel")) {
        // 0 is accepted beside the table's channels. A text that is no number and a number outside
        // the table get the same message.
        const std::optional<int> n = channel_number(*form.channel);
        if (n && (*n == 0 || is_table_channel(*n))) {
            e.channel = *n;
        } else {
            check.refuse("channel", kNotTableChannel, {*form.channel});
        }
    } else if (!form.channel && (*kind == CallKind::Individual || *kind == CallKind::Group)) {
        check.refuse("channel", kMissingChannel);
    }
    // The words must match exactly, so "True" is refused. A refused word leaves e.comply unset,
    // which matters for the reason below.
    if (form.comply && allowed.contains("comply")) {
        if (*form.comply == "true" || *form.comply == "able") {
            e.comply = true;
        } else if (*form.comply == "false" || *form.comply == "unable") {
            e.comply = false;
        } else {
            check.refuse("comply", kNotTrueFalse, {*form.comply});
        }
    }
    if (form.reason && allowed.contains("reason")) {
        e.reason = reason_named(*form.reason);
        if (!e.reason) check.refuse("reason", kNoneOf, {*form.reason, reason_words()});
        // Needs e.comply from the step above. Unset counts as true, so a known reason without
        // comply is refused, just as one with "able" is. An unknown reason has its own error
        // already and does not get this one too.
        if (e.comply.value_or(true) && e.reason) {
            check.refuse("reason", kReasonUnable);
        }
    }
    if (form.distressMmsi && allowed.contains("distress_mmsi")) {
        // A relay and an acknowledgement must name the station in distress; for other kinds that
        // allow the field, leaving it out is no error.
        if (const auto m = check.mmsi("distress_mmsi", form.distressMmsi)) e.distressMmsi = *m;
    } else if (!form.distressMmsi &&
               (*kind == CallKind::DistressRelay || *kind == CallKind::DistressAck)) {
        check.refuse("distress_mmsi", kMissingDistressMmsi);
    }
    if ((form.lat || form.lon || form.time) && allowed.contains("position")) {
        // A position is taken whole or not at all. With only a readable lat given, lon and time
        // are each reported as missing; a part that is given but cannot be read gets the message
        // showing how to write it.
        PositionRecord p;
        const std::optional<Coordinate> lat = form.lat ? parse_latitude(*form.lat) : std::nullopt;
        const std::optional<Coordinate> lon = form.lon ? parse_longitude(*form.lon) : std::nullopt;
        const std::optional<TimeOfDay> at =
            form.time ? parse_time_of_day(*form.time) : std::nullopt;
        if (!lat) {
            if (form.lat)
                check.refuse("lat", kBadLat, {*form.lat});
            else
                check.refuse("lat", kMissingPosition);
        }
        if (!lon) {
            if (form.lon)
                check.refuse("lon", kBadLon, {*form.lon});
            else
                check.refuse("lon", kMissingPosition);
        }
        if (!at) {
            if (form.time)
                check.refuse("time", kBadTime, {*form.time});
            else
                check.refuse("time", kMissingPosition);
        }
        // If any part is absent here, an error has been noted above, so half a position never gets
        // into the event.
        if (lat && lon && at) {
            p.latitude = lat->value;
            p.latitudeFraction = lat->fraction;
            p.latitudeHemisphere = std::string(1, lat->hemisphere);
            p.longitude = lon->value;
            p.longitudeFraction = lon->fraction;
            p.longitudeHemisphere = std::string(1, lon->hemisphere);
            p.hour = at->hour;
            p.minute = at->minute;
            e.position = p;
        }
    }
    // Past this point e.from and e.to are set, since each branch that leaves one unset has added
    // an error.
    if (!out.errors.empty()) return out;
    // The answers name the station they answer (`to`) and need no call of the trainee's.
    out.record = event_call_record(e, e.to.value_or(std::string()), nullptr);
    return out;
}

}  // namespace brelvan
