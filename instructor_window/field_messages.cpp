/*
 * Translates the core's field errors for display. An error's pattern is looked up in a fixed table
 * for its German source text, which goes through Qt's translation, and the error's values are
 * filled in last. Matching on the pattern rather than the finished message lets one entry serve
 * whatever values were refused. A pattern without an entry falls back to the core's own message.
 */
#include "instructor_window/field_messages.h"

#include <QCoreApplication>
#include <utility>

namespace brelvan {
namespace {

// Has to equal the context written in the table's QT_TRANSLATE_NOOP entries. Those macros merely
// mark the texts for the translation tools; the lookup at run time goes by this context and the
// German text together.
constexpr const char* kContext = "brelvan::ComposeDialog";

// Each of compose_call's patterns and its German text; %1, %2 are the values refused and the
// words allowed, as in the core.
constexpr std::pair<std::string_view, const char*> kMessages[] = {
    {"missing: one of %1", QT_TRANSLATE_NOOP("brelvan::ComposeDialog", "fehlt: einer von %1")},
    {"\"%1\" is none of %2",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog", "\"%1\" ist keiner von %2")},
    {"a call \"%1\" takes no \"%2\"",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog", "ein Ruf \"%1\" hat kein \"%2\"")},
    {"missing, and the course names no coast station",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog",
                       "fehlt, und der Kurs nennt keine Küstenfunkstelle")},
    {"\"%1\" is not an MMSI of nine digits",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog", "\"%1\" ist keine MMSI aus neun Ziffern")},
    {"a call \"%1\" goes to all ships; it takes no \"to\"",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog",
                       "ein Ruf \"%1\" geht an alle Schiffe; er hat kein \"An\"")},
    {"missing: the MMSI the call goes to",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog", "fehlt: die MMSI, an die der Ruf geht")},
    {"\"%1\" is not in the channel table (intership channels are written 1xx, e.g. 108 for "
     "intership 08; 0: no information)",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog",
                       "\"%1\" steht nicht in der Kanaltabelle (Schiff-Schiff-Kanäle als 1xx, "
                       "z. B. 108 für Schiff-Schiff 08; 0: keine Angabe)")},
    {"missing: the working channel the call proposes",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog",
                       "fehlt: der Arbeitskanal, den der Ruf vorschlägt")},
    {"\"%1\" is neither true nor false",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog", "\"%1\" ist weder true noch false")},
    {"a reason goes with comply = false only",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog", "ein Grund gehört nur zu \"Unable to comply\"")},
    {"missing: the MMSI of the station in distress",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog", "fehlt: die MMSI der Station in Seenot")},
    {"\"%1\" is not written like \"54 10.5 N\"",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog", "\"%1\" ist nicht wie \"54 10.5 N\" geschrieben")},
    {"\"%1\" is not written like \"010 50.2 E\"",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog",
                       "\"%1\" ist nicht wie \"010 50.2 E\" geschrieben")},
    {"\"%1\" is not a UTC time like \"10:15\"",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog", "\"%1\" ist keine UTC-Zeit wie \"10:15\"")},
    {"missing: a position needs lat, lon and time",
     QT_TRANSLATE_NOOP("brelvan::ComposeDialog",
                       "fehlt: eine Position braucht Breite, Länge und Zeit")},
};

}  // namespace

// Patterns are compared character for character, so a change of wording in the core needs the same
// change in the table, or the message appears in English. The result for an unknown pattern is an
// empty string, not null, which lets the caller look at its first character without a check.
const char* german_field_message(std::string_view pattern) {
    for (const auto& [english, german] : kMessages) {
        if (english == pattern) return german;
    }
    return "";
}

QString shown_field_message(const FieldError& error) {
    const char* german = german_field_message(error.pattern);
    // The core's message already has its values filled in, so no arg() is needed here.
    if (*german == '\0') return QString::fromStdString(error.message);
    const QString text = QCoreApplication::translate(kContext, german);
    // All values filled in at once, so that a value holding "%2" stays as it is.
    const auto value = [&error](std::size_t i) { return QString::fromStdString(error.args[i]); };
    // The pattern for a value that is neither true nor false, given "maybe", becomes: "maybe" ist
    // weder true noch false. The two-value case also takes longer lists and uses the first two
    // values, which is enough because no entry in the table goes beyond %2. A new entry with %3
    // would need a case of its own.
    switch (error.args.size()) {
        case 0:
            return text;
        case 1:
            return text.arg(value(0));
        default:
            return text.arg(value(0), value(1));
    }
}

}  // namespace brelvan
