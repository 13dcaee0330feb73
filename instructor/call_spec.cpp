/*
 * Turns the typed texts of one call into an EtherRecord or into a list of refusals. compose_call
 * first settles the kind of call, because the kind decides which other fields may be given, and
 * then parses field after field into one ExerciseEvent. A refused field does not stop the checks
 * after it, so one pass reports them together; only a missing or unknown call word ends the work
 * at once. The record is built from the event last, and only while the error list is empty.
 */
#include "instructor/call_spec.h"

#include <charconv>
#include <set>

#include "exercise/call_kind.h"
#include "exercise/exercise_file.h"
#include "exercise/exercise_values.h"
#include "exercise/scenario.h"

namespace brelvan {
namespace {

// DistressRelay is left out because it can go to one station or to all ships; compose_call decides
// that from `to`.
bool goes_to_all_ships(CallKind kind) {
    return kind == CallKind::AllShips || kind == CallKind::Distress ||
           kind == CallKind::DistressCancel || kind == CallKind::DistressAck;
}

// The fields a call of this kind carries beyond call, from and to (the record tables: the
// others stay empty in its record, so they are refused rather than dropped unseen).
std::set<std::string> fields_of(CallKind kind) {
    // "position" stands for lat, lon and time together, and compose_call looks the three up under
    // that one name.
    switch (kind) {
        case CallKind::Individual:
        case CallKind::Group:
        case CallKind::AllShips:
        case CallKind::Test:
        case CallKind::TestAck:
            return {"category", "channel"};
        case CallKind::IndividualAck:
            return {"category", "channel", "comply", "reason"};
        case CallKind::Distress:
            return {"nature", "position"};
        case CallKind::DistressCancel:
            return {"position"};
        case CallKind::DistressAck:
        case CallKind::DistressRelay:
            return {"nature", "position", "distress_mmsi"};
    }
    // Reached only by a value outside the cases above; the empty set then has every further field
    // refused.
    return {};
}

// Appends refusals to a vector it holds by reference, so the vector must outlive the checker.
class Checker {
  public:
    explicit Checker(std::vector<FieldError>& errors) : errors_(errors) {}
    void refuse(const std::string& field, const std::string& message) {
        errors_.push_back({field, message});
    }
    // An absent value gives nullopt without a refusal, so a caller that needs the field has to
    // report it missing itself.
    std::optional<std::string> mmsi(const std::string& field,
                                    const std::optional<std::string>& value) {
        if (!value) return std::nullopt;
        if (is_nine_digit_mmsi(*value)) return value;
        refuse(field, "\"" + *value + "\" is not an MMSI of nine digits");
        return std::nullopt;
    }

  private:
    std::vector<FieldError>& errors_;
};

// The whole text must be one number: "72" gives 72, while "", " 72", "72a" and a number too large
// for int give nullopt. "-5" is read as -5 and left to the caller's range check.
std::optional<int> channel_number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

ComposedCall compose_call(const CallSpec& spec, const std::string& coastStation) {
    ComposedCall out;
    Checker check(out.errors);
    if (!spec.call) {
        check.refuse("call", "missing: one of " + call_kind_words());
        return out;
    }
    const std::optional<CallKind> kind = call_kind_named(*spec.call);
    if (!kind) {
        check.refuse("call", "\"" + *spec.call + "\" is none of " + call_kind_words());
        return out;
    }
    const std::string word(call_kind_word(*kind));
    ExerciseEvent e;
    e.call = *kind;

    const std::set<std::string> allowed = fields_of(*kind);
    const std::pair<const char*, bool> given[] = {
        {"category", spec.category.has_value()},
        {"nature", spec.nature.has_value()},
        {"channel", spec.channel.has_value()},
        {"position", spec.lat || spec.lon || spec.time},
        {"comply", spec.comply.has_value()},
        {"reason", spec.reason.has_value()},
        {"distress_mmsi", spec.distressMmsi.has_value()},
    };
    // Refuses the fields this kind does not take. The blocks below test `allowed` again, so a
    // "nature" given with a test call is refused once here and never parsed.
    for (const auto& [field, has] : given) {
        if (has && !allowed.contains(field)) {
            check.refuse(field, "a call \"" + word + "\" takes no \"" + field + "\"");
        }
    }

    // A typed `from` wins over the course's coast station, and either one must still pass the
    // nine-digit check below.
    const std::optional<std::string> from =
        spec.from ? spec.from : (coastStation.empty() ? std::nullopt : std::optional(coastStation));
    if (!from) {
        check.refuse("from", "missing, and the course names no coast station");
    } else if (const auto m = check.mmsi("from", from)) {
        e.from = *m;
    }

    if (goes_to_all_ships(*kind)) {
        if (spec.to)
            check.refuse("to", "a call \"" + word + "\" goes to all ships; it takes no \"to\"");
        // The empty but present text means all ships. An unset `to` would mean something else: an
        // event that names no station.
        e.to = std::string();
    } else if (*kind == CallKind::DistressRelay && (!spec.to || *spec.to == "all_ships")) {
        e.to = std::string();
    } else if (!spec.to) {
        check.refuse("to", "missing: the MMSI the call goes to");
    } else if (const auto m = check.mmsi("to", spec.to)) {
        e.to = *m;
    }

    if (spec.category && allowed.contains("category")) {
        // An unknown word gives no value and is refused; a category left out passes without a
        // refusal.
        e.category = category_named(*spec.category);
        if (!e.category) {
            check.refuse("category", "\"" + *spec.category + "\" is none of " + category_words());
        }
    }
    if (spec.nature && allowed.contains("nature")) {
        e.nature = nature_named(*spec.nature);
        if (!e.nature)
            check.refuse("nature", "\"" + *spec.nature + "\" is none of " + nature_words());
    }
    // A call to a coast station may leave the channel out (0): the coast station gives the
    // working channel. Sets of the versions that ask the category first send it so; the others
    // propose one like to any ship.
    const bool toCoast = (*kind == CallKind::Individual || *kind == CallKind::Group) && e.to &&
                         e.to->starts_with("00");
    // `toCoast` reads e.to, which is set only once `to` has passed its check, so this block must
    // stay below that one. With `to` refused and no channel given, the channel of an individual
    // call is refused as missing too.
    if (toCoast && !spec.channel) {
        e.channel = 0;
    } else if (spec.channel && allowed.contains("channel")) {
        const std::optional<int> n = channel_number(*spec.channel);
        // 0 is let through beside the table's channels, whatever station the call goes to.
        if (n && (*n == 0 || is_table_channel(*n))) {
            e.channel = *n;
        } else {
            check.refuse("channel", "\"" + *spec.channel +
                                        "\" is not in the channel table (intership channels "
                                        "are written 1xx, e.g. 108 for intership 08; 0: no "
                                        "information)");
        }
    } else if (!spec.channel && (*kind == CallKind::Individual || *kind == CallKind::Group)) {
        // Only individual and group calls must have a channel; an all-ships call, a test or an
        // acknowledgement may leave it out.
        check.refuse("channel", "missing: the working channel the call proposes");
    }
    if (spec.comply && allowed.contains("comply")) {
        if (*spec.comply == "true" || *spec.comply == "able") {
            e.comply = true;
        } else if (*spec.comply == "false" || *spec.comply == "unable") {
            e.comply = false;
        } else {
            check.refuse("comply", "\"" + *spec.comply + "\" is neither true nor false");
        }
    }
    if (spec.reason && allowed.contains("reason")) {
        e.reason = reason_named(*spec.reason);
        if (!e.reason)
            check.refuse("reason", "\"" + *spec.reason + "\" is none of " + reason_words());
        // Must run after comply is settled. An absent or refused comply counts as true here, so
        // "busy" without comply is refused just as it is with comply = true.
        if (e.comply.value_or(true) && e.reason) {
            check.refuse("reason", "a reason goes with comply = false only");
        }
    }
    if (spec.distressMmsi && allowed.contains("distress_mmsi")) {
        if (const auto m = check.mmsi("distress_mmsi", spec.distressMmsi)) e.distressMmsi = *m;
    } else if (!spec.distressMmsi &&
               (*kind == CallKind::DistressRelay || *kind == CallKind::DistressAck)) {
        // The record is built for no particular trainee, so there is no station to fill in and the
        // call has to name the one in distress.
        check.refuse("distress_mmsi", "missing: the MMSI of the station in distress");
    }
    // One of the three texts is enough to demand all three: with only lat given, lon and time are
    // each refused as missing. With none given the call simply has no position, even a distress
    // call.
    if ((spec.lat || spec.lon || spec.time) && allowed.contains("position")) {
        PositionRecord p;
        const std::optional<Coordinate> lat = spec.lat ? parse_latitude(*spec.lat) : std::nullopt;
        const std::optional<Coordinate> lon = spec.lon ? parse_longitude(*spec.lon) : std::nullopt;
        const std::optional<TimeOfDay> at =
            spec.time ? parse_time_of_day(*spec.time) : std::nullopt;
        // nullopt covers both an absent and an unreadable text; spec.lat tells which message fits.
        // The same holds for lon and time.
        if (!lat) {
            check.refuse("lat", spec.lat ? "\"" + *spec.lat + "\" is not written like \"54 10.5 N\""
                                         : "missing: a position needs lat, lon and time");
        }
        if (!lon) {
            check.refuse("lon", spec.lon
                                    ? "\"" + *spec.lon + "\" is not written like \"010 50.2 E\""
                                    : "missing: a position needs lat, lon and time");
        }
        if (!at) {
            check.refuse("time", spec.time
                                     ? "\"" + *spec.time + "\" is not a UTC time like \"10:15\""
                                     : "missing: a position needs lat, lon and time");
        }
        // The position is set as a whole or not at all.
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
    if (!out.errors.empty()) return out;
    // The answers name the station they answer (`to`) and need no call of the trainee's.
    out.record = event_call_record(e, e.to.value_or(std::string()), nullptr);
    return out;
}

}  // namespace brelvan
