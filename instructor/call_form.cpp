#include "instructor/call_form.h"

#include <charconv>
#include <set>

#include "exercise/call_kind.h"
#include "exercise/exercise_file.h"
#include "exercise/exercise_values.h"
#include "exercise/scenario.h"

namespace brelvan {
namespace {

bool goes_to_all_ships(CallKind kind) {
    return kind == CallKind::AllShips || kind == CallKind::Distress ||
           kind == CallKind::DistressCancel || kind == CallKind::DistressAck;
}

class Checker {
  public:
    explicit Checker(std::vector<FieldError>& errors) : errors_(errors) {}
    void refuse(const std::string& field, const std::string& message) {
        errors_.push_back({field, message});
    }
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

std::optional<int> channel_number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

ComposedCall compose_call(const CallForm& form, const std::string& coastStation) {
    ComposedCall out;
    Checker check(out.errors);
    if (!form.call) {
        check.refuse("call", "missing: one of " + call_kind_words());
        return out;
    }
    const std::optional<CallKind> kind = call_kind_named(*form.call);
    if (!kind) {
        check.refuse("call", "\"" + *form.call + "\" is none of " + call_kind_words());
        return out;
    }
    const std::string word(call_kind_word(*kind));
    ExerciseEvent e;
    e.call = *kind;

    const std::set<std::string_view> allowed = call_kind_fields(*kind);
    const std::pair<const char*, bool> given[] = {
        {"category", form.category.has_value()},
        {"nature", form.nature.has_value()},
        {"channel", form.channel.has_value()},
        {"position", form.lat || form.lon || form.time},
        {"comply", form.comply.has_value()},
        {"reason", form.reason.has_value()},
        {"distress_mmsi", form.distressMmsi.has_value()},
    };
    for (const auto& [field, has] : given) {
        if (has && !allowed.contains(field)) {
            check.refuse(field, "a call \"" + word + "\" takes no \"" + field + "\"");
        }
    }

    const std::optional<std::string> from =
        form.from ? form.from : (coastStation.empty() ? std::nullopt : std::optional(coastStation));
    if (!from) {
        check.refuse("from", "missing, and the course names no coast station");
    } else if (const auto m = check.mmsi("from", from)) {
        e.from = *m;
    }

    if (goes_to_all_ships(*kind)) {
        if (form.to)
            check.refuse("to", "a call \"" + word + "\" goes to all ships; it takes no \"to\"");
        e.to = std::string();
    } else if (*kind == CallKind::DistressRelay && (!form.to || *form.to == "all_ships")) {
        e.to = std::string();
    } else if (!form.to) {
        check.refuse("to", "missing: the MMSI the call goes to");
    } else if (const auto m = check.mmsi("to", form.to)) {
        e.to = *m;
    }

    if (form.category && allowed.contains("category")) {
        e.category = category_named(*form.category);
        if (!e.category) {
            check.refuse("category", "\"" + *form.category + "\" is none of " + category_words());
        }
    }
    if (form.nature && allowed.contains("nature")) {
        e.nature = nature_named(*form.nature);
        if (!e.nature)
            check.refuse("nature", "\"" + *form.nature + "\" is none of " + nature_words());
    }
    // A call to a coast station may leave the channel out (0): the coast station gives the
    // working channel. Sets of the versions that ask the category first send it so; the others
    // propose one like to any ship.
    const bool toCoast = (*kind == CallKind::Individual || *kind == CallKind::Group) && e.to &&
                         e.to->starts_with("00");
    if (toCoast && !form.channel) {
        e.channel = 0;
    } else if (form.channel && allowed.contains("channel")) {
        const std::optional<int> n = channel_number(*form.channel);
        if (n && (*n == 0 || is_table_channel(*n))) {
            e.channel = *n;
        } else {
            check.refuse("channel", "\"" + *form.channel +
                                        "\" is not in the channel table (intership channels "
                                        "are written 1xx, e.g. 108 for intership 08; 0: no "
                                        "information)");
        }
    } else if (!form.channel && (*kind == CallKind::Individual || *kind == CallKind::Group)) {
        check.refuse("channel", "missing: the working channel the call proposes");
    }
    if (form.comply && allowed.contains("comply")) {
        if (*form.comply == "true" || *form.comply == "able") {
            e.comply = true;
        } else if (*form.comply == "false" || *form.comply == "unable") {
            e.comply = false;
        } else {
            check.refuse("comply", "\"" + *form.comply + "\" is neither true nor false");
        }
    }
    if (form.reason && allowed.contains("reason")) {
        e.reason = reason_named(*form.reason);
        if (!e.reason)
            check.refuse("reason", "\"" + *form.reason + "\" is none of " + reason_words());
        if (e.comply.value_or(true) && e.reason) {
            check.refuse("reason", "a reason goes with comply = false only");
        }
    }
    if (form.distressMmsi && allowed.contains("distress_mmsi")) {
        if (const auto m = check.mmsi("distress_mmsi", form.distressMmsi)) e.distressMmsi = *m;
    } else if (!form.distressMmsi &&
               (*kind == CallKind::DistressRelay || *kind == CallKind::DistressAck)) {
        check.refuse("distress_mmsi", "missing: the MMSI of the station in distress");
    }
    if ((form.lat || form.lon || form.time) && allowed.contains("position")) {
        PositionRecord p;
        const std::optional<Coordinate> lat = form.lat ? parse_latitude(*form.lat) : std::nullopt;
        const std::optional<Coordinate> lon = form.lon ? parse_longitude(*form.lon) : std::nullopt;
        const std::optional<TimeOfDay> at =
            form.time ? parse_time_of_day(*form.time) : std::nullopt;
        if (!lat) {
            check.refuse("lat", form.lat ? "\"" + *form.lat + "\" is not written like \"54 10.5 N\""
                                         : "missing: a position needs lat, lon and time");
        }
        if (!lon) {
            check.refuse("lon", form.lon
                                    ? "\"" + *form.lon + "\" is not written like \"010 50.2 E\""
                                    : "missing: a position needs lat, lon and time");
        }
        if (!at) {
            check.refuse("time", form.time
                                     ? "\"" + *form.time + "\" is not a UTC time like \"10:15\""
                                     : "missing: a position needs lat, lon and time");
        }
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
