// One [[expect]]: a criterion the trainee is judged by.
#include "exercise/exercise_reader.h"
#include "station/text.h"

namespace brelvan::exercise_reader {
namespace {

using toml_fields::refuse;

// Keys outside the list are refused before anything is read, so a misspelt key cannot silently
// drop a condition. A key that is absent leaves its field empty, and call_matches then skips it.
CallPattern call_pattern(const toml::table& table, const std::string& where) {
    const Fields fields(table, where);
    fields.only({"call", "category", "nature", "to", "distress_mmsi", "channel", "position",
                 "comply", "reason"});
    CallPattern pattern;
    pattern.call = call_kind(fields, "call");
    pattern.category = category(fields, "category");
    pattern.nature = nature(fields, "nature");
    pattern.to = mmsi(fields, "to");
    pattern.distressMmsi = mmsi(fields, "distress_mmsi");
    pattern.channel = channel(fields, "channel", true);
    pattern.comply = fields.boolean("comply");
    pattern.reason = reason(fields, "reason");
    // "position" may be a table or a word, so the node's type is looked at before it is read as
    // text. When the key is absent the pattern keeps its default rule.
    const toml::node* position = fields.node("position");
    if (position == nullptr) return pattern;
    if (const toml::table* exact = position->as_table()) {
        pattern.position = PositionRule::Exact;
        // The reader also fills exactPositionTime through the pointer; same_place uses that flag
        // to decide whether hour and minute count.
        pattern.exactPosition = exercise_reader::position(*exact, "\"position\" of " + where, true,
                                                          &pattern.exactPositionTime);
        return pattern;
    }
    const std::optional<std::string> rule = fields.text("position");
    if (rule == "given") {
        pattern.position = PositionRule::Given;
    } else if (rule == "none") {
        pattern.position = PositionRule::None;
    } else {
        // An empty optional equals neither word above, so it ends here too.
        refuse(position->source(), "\"position\" in " + where + " must be \"given\", \"none\" " +
                                       "or a table { lat = ..., lon = ..., time = ... }");
    }
    return pattern;
}

StatePattern state_pattern(const toml::table& table) {
    const Fields fields(table, "\"state\" of [[expect]]");
    fields.only({"channel", "channel_group", "power", "individual_book", "group_book"});
    // A state without a key would set no condition at all, so it is refused instead of being
    // accepted as a criterion.
    if (table.empty()) refuse(table.source(), "\"state\" of [[expect]] names nothing to compare");
    StatePattern pattern;
    pattern.channel = channel(fields, "channel", false);
    pattern.channelGroup = channel_group(fields, "channel_group");
    if (const std::optional<std::string> power = fields.text("power")) {
        if (*power != "on" && *power != "off") {
            refuse(fields.at("power"),
                   "\"power\" in \"state\" of [[expect]] must be \"on\" or "
                   "\"off\", not \"" +
                       *power + "\"");
        }
        // The check above leaves "on" and "off", so false here means "off". Without the key, power
        // is not assigned.
        pattern.power = *power == "on";
    }
    pattern.individualBook = book(fields, "individual_book");
    pattern.groupBook = book(fields, "group_book");
    return pattern;
}

// Reads what the criterion is anchored to: a string is the id of another criterion, a table names
// the kind of a received call. Without "after" the anchor keeps its default. The id is stored as
// written and is not looked up here.
void read_anchor(const Fields& fields, Criterion& criterion) {
    const toml::node* after = fields.node("after");
    if (after == nullptr) return;
    if (const auto* id = after->as_string()) {
        criterion.after.kind = AnchorKind::Criterion;
        criterion.after.criterion = id->get();
        return;
    }
    const toml::table* table = after->as_table();
    // The code after this check dereferences the table, so it relies on refuse not returning. The
    // same holds for refuse_missing and the received kind below.
    if (table == nullptr) {
        refuse(after->source(),
               "\"after\" in [[expect]] must be the id of another criterion or "
               "{ received = \"<call>\" }");
    }
    const Fields anchor(*table, "\"after\" of [[expect]]");
    anchor.only({"received"});
    const std::optional<CallKind> received = call_kind(anchor, "received");
    if (!received) anchor.refuse_missing("received");
    criterion.after.kind = AnchorKind::Received;
    criterion.after.received = *received;
}

}  // namespace

// Builds one criterion from its table. The common fields come first, then the one condition that
// sets its kind, then the time limits and the links to other criteria or calls.
Criterion criterion(const toml::table& table) {
    const Fields fields(table, "[[expect]]");
    fields.only({"id", "essential", "feedback", "feedback_en", "sent", "never_sent", "state",
                 "path", "within", "after", "before"});
    Criterion criterion;
    criterion.line = static_cast<int>(table.source().begin.line);
    // Read before the condition is checked, because the message about a wrong number of conditions
    // quotes the id.
    criterion.id = fields.required_text("id");
    if (criterion.id.empty()) refuse(fields.at("id"), "the \"id\" of [[expect]] is empty");
    criterion.essential = fields.boolean("essential").value_or(true);
    criterion.feedback = fields.required_text("feedback");
    // Without an English text the main feedback stands in, so feedbackEn is filled either way.
    criterion.feedbackEn = fields.text("feedback_en").value_or(criterion.feedback);

    // Each key present adds one: "sent" together with "state" gives 2 and no condition gives 0,
    // and both are refused. This keeps the chain below from quietly picking the first of several
    // conditions.
    int kinds = 0;
    for (std::string_view key : {"sent", "never_sent", "state", "path"})
        kinds += fields.has(key);
    if (kinds != 1) {
        refuse(table.source(), "[[expect]] \"" + criterion.id + "\" needs exactly one of sent, " +
                                   "never_sent, state and path");
    }
    if (const toml::table* sent = fields.table("sent")) {
        criterion.kind = CriterionKind::Sent;
        criterion.call = call_pattern(*sent, "\"sent\" of [[expect]]");
    } else if (const toml::table* never = fields.table("never_sent")) {
        criterion.kind = CriterionKind::NeverSent;
        criterion.call = call_pattern(*never, "\"never_sent\" of [[expect]]");
    } else if (const toml::table* state = fields.table("state")) {
        criterion.kind = CriterionKind::State;
        criterion.state = state_pattern(*state);
    } else {
        criterion.kind = CriterionKind::Path;
        criterion.path = fields.required_text("path");
        // An empty path is refused because path_matches would compare it with the last mask's
        // name. The length is counted in bytes, so an umlaut in UTF-8 takes two.
        if (criterion.path.empty() || criterion.path.size() > kMaxTextLength) {
            refuse(fields.at("path"), "\"path\" in [[expect]] must be a mask path of 1 to 255 " +
                                          std::string("characters"));
        }
    }
    criterion.withinMs = duration(fields, "within");
    read_anchor(fields, criterion);
    // An empty string stands for no "before", so a key with an empty value reads the same as an
    // absent one.
    criterion.before = fields.text("before").value_or("");
    return criterion;
}

}  // namespace brelvan::exercise_reader
