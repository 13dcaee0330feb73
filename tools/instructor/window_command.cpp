/*
 * Starts the instructor's window from the command line and the remembered settings. The arguments
 * are checked first, so a usage error among them returns before a QApplication is made. Then the
 * window is built on a few objects that live in instructor_window_main, and the results tab is
 * connected to it. After that the class list is opened, then the broker channel or exchange
 * folder, where an option goes before a remembered value. The scenario and the compose dialog come
 * last, once the window is shown.
 */
#include "window_command.h"

#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <chrono>
#include <iostream>

#include "broker_options.h"
#include "command_line.h"
#include "instructor_window/alarm_sound.h"
#include "instructor_window/instructor_window.h"
#include "instructor_window/results_page.h"
#include "instructor_window/scenario_tab.h"
#include "options.h"
#include "shell/program_language.h"
#include "station/clock.h"
#include "station/random.h"

namespace brelvan {
namespace {

std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// "call=individual,to=211111110": the form of the fields; false on a field of no name.
bool read_compose(const std::string& text, CallForm& form, std::string& error) {
    // Cuts the text at its commas. For "to=1,lat=2" the first pair ends at 4 and `at` becomes 5;
    // the next search finds no comma, so the end is clipped to the size 10, and `at` becomes 11,
    // which ends the loop. Empty pairs, as after a trailing comma, are skipped. A field named
    // twice keeps its last value, unlike an option given twice.
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string pair = text.substr(at, end - at);
        at = end + 1;
        if (pair.empty()) continue;
        // Only the first '=' divides, so a value may hold more of them, but no comma.
        const std::size_t eq = pair.find('=');
        if (eq == std::string::npos) {
            error = "--compose: \"" + pair + "\" is no name=value";
            return false;
        }
        const std::string name = pair.substr(0, eq);
        const std::string value = pair.substr(eq + 1);
        // Names must match exactly: "distress_mmsi" is known here, "distress-mmsi" is not, since
        // dashes are turned into underscores only in option names.
        std::optional<std::string>* field = name == "call"            ? &form.call
                                            : name == "from"          ? &form.from
                                            : name == "to"            ? &form.to
                                            : name == "category"      ? &form.category
                                            : name == "nature"        ? &form.nature
                                            : name == "channel"       ? &form.channel
                                            : name == "lat"           ? &form.lat
                                            : name == "lon"           ? &form.lon
                                            : name == "time"          ? &form.time
                                            : name == "comply"        ? &form.comply
                                            : name == "reason"        ? &form.reason
                                            : name == "distress_mmsi" ? &form.distressMmsi
                                                                      : nullptr;
        if (!field) {
            error = "--compose: no field \"" + name + "\"";
            return false;
        }
        *field = value;
    }
    return true;
}

// Names by MMSI; if an MMSI is listed twice, the later name stays.
NameMap class_names(const ClassList& list) {
    NameMap names;
    for (const ClassStation& s : list.stations())
        names[s.mmsi] = s.name;
    return names;
}

// The course's results as a tab of the window, following its results folder (the exchange
// folder's, or the broker channel's own) and class list; each trainee's latest result goes
// into the list of stations heard.
void add_results_page(InstructorWindow& window, const Clock& clock) {
    auto* page = new ResultsPage(clock, window.results_folder().toStdString());
    page->set_names(class_names(window.class_list()));
    // `page` is the connection's context object, so Qt drops the connection when the page is
    // destroyed and the lambda is not left with a dangling pointer.
    QObject::connect(
        &window, &InstructorWindow::results_folder_changed, page,
        [page](const QString& folder) { page->set_exchange_folder(folder.toStdString()); });
    // The names are set above and again at each change, because the page is added before the class
    // list is opened.
    QObject::connect(&window, &InstructorWindow::class_list_changed, page,
                     [page, &window] { page->set_names(class_names(window.class_list())); });
    QObject::connect(page, &ResultsPage::last_result, &window,
                     [&window](const QString& mmsi, const QString& text) {
                         window.set_last_result(mmsi.toStdString(), text);
                     });
    window.add_page(page, QCoreApplication::translate("InstructorWindow", "Ergebnisse"));
}

// The broker options as the command forms take them; the files with their whole paths, so
// that the next start finds them from wherever it is started.
BrokerChoice choice_of(const Options& o) {
    const auto text = [&o](const char* name) {
        return QString::fromStdString(o.get(name).value_or(""));
    };
    const auto file = [&text](const char* name) {
        const QString path = text(name);
        // An option not given stays empty instead of becoming a path; "ca.pem" given in
        // /home/class becomes "/home/class/ca.pem".
        return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    };
    return {text("broker"), text("broker_channel"), text("user"), file("password_file"),
            file("ca_file")};
}

}  // namespace

int instructor_window_main(int argc, char** argv, const std::vector<std::string>& args) {
    const Options o = read_options(
        args, with_broker_options({"ether", "class", "compose", "scenario", "language"}));
    // One message serves both cases; the reading error goes first, since reading stopped there and
    // the positional arguments may be incomplete.
    if (!o.error.empty() || !o.positional.empty()) {
        std::cerr << "brelvan-instructor: "
                  << (o.error.empty() ? "unexpected argument " + o.positional.front() : o.error)
                  << "\n";
        return kExitUsage;
    }
    // The window's language: as the desktop's (German for a German desktop, English otherwise)
    // unless chosen.
    LanguageChoice language = LanguageChoice::Automatic;
    if (const auto chosen = o.get("language")) {
        if (*chosen == "de") {
            language = LanguageChoice::German;
        } else if (*chosen == "en") {
            language = LanguageChoice::English;
        } else {
            std::cerr << "brelvan-instructor: --language: \"" << *chosen
                      << "\" is neither de nor en\n";
            return kExitUsage;
        }
    }
    bool refused = false;
    // Also refuses --broker together with --ether, so further down at most one of the two is
    // given.
    const std::optional<BrokerSettings> broker = broker_settings_of(
        o, "brelvan-instructor", o.get("broker_channel").value_or(""), std::cerr, refused);
    if (refused) return kExitUsage;
    CallForm prefill;
    if (const auto compose = o.get("compose")) {
        std::string error;
        if (!read_compose(*compose, prefill, error)) {
            std::cerr << "brelvan-instructor: " << error << "\n";
            return kExitUsage;
        }
    }

    QApplication app(argc, argv);
    // The instructor's settings and data folder (QStandardPaths::AppDataLocation, where the
    // course database lives) are its own, apart from the trainee program's data folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Brelvan"));
    // Both names must be set before the QSettings below is made, as its default constructor takes
    // the place of the settings from them.
    QCoreApplication::setApplicationName(QStringLiteral("brelvan-instructor"));
    QSettings settings;
    SystemClock clock;
    ProgramLanguage programLanguage;
    // Applied before the window is built: add_results_page, for one, has its tab title translated
    // just once, at the moment of the call.
    programLanguage.apply(language);

    // The clock, settings and random source are handed over as plain pointers to locals. They are
    // declared before the window and so destroyed after it; keep that order when adding another.
    InstructorWindowParts parts;
    parts.clock = &clock;
    parts.steadyMs = steady_ms;
    parts.alarm = make_builtin_alarm();
    parts.settings = &settings;
    SeededRandom random(
        static_cast<std::uint32_t>(steady_ms() ^ static_cast<long long>(::getpid())));
    parts.random = &random;
    InstructorWindow window(std::move(parts));
    // Must come before the class list and the folder or channel are opened, so that the page's
    // connections are in place when the window tells of those changes.
    add_results_page(window, clock);

    const QString classFile = o.get("class")
                                  ? QString::fromStdString(*o.get("class"))
                                  : settings.value(QStringLiteral("classList")).toString();
    if (!classFile.isEmpty()) {
        QString problems;
        const bool read = window.open_class_list(classFile, &problems);
        if (!problems.isEmpty()) std::cerr << problems.toStdString() << "\n";
        // A list named on the command line must be readable or the program ends; a remembered one
        // that fails only has its problems told, and the window still opens.
        if (!read && o.get("class")) return kExitUsage;
    }
    // Tells whether a channel was opened. It stays false when the remembered broker is refused,
    // which leads on to the exchange folder below.
    bool onBroker = false;
    if (broker) {
        window.open_broker(*broker, choice_of(o),
                           window.broker_results_folder(QString::fromStdString(broker->channel)));
        onBroker = true;
    } else if (!o.get("ether")) {
        // The broker channel last used, checked as the options are (its password file may be
        // gone or readable by others by now: then the folder last used is opened).
        if (const std::optional<BrokerChoice> choice = window.remembered_broker()) {
            const std::optional<QString> error = window.open_broker_choice(*choice);
            if (error)
                std::cerr << "brelvan-instructor: " << error->toLocal8Bit().constData() << "\n";
            onBroker = !error;
        }
    }
    // With neither --ether nor a remembered folder the window opens without one.
    if (!onBroker) {
        const QString folder = o.get("ether")
                                   ? QString::fromStdString(*o.get("ether"))
                                   : settings.value(QStringLiteral("exchangeFolder")).toString();
        if (!folder.isEmpty()) window.set_exchange_folder(folder);
    }
    window.show();
    // Loaded after the window is shown but before the event loop starts; a file that fails ends
    // the program with the usage code.
    if (const auto scenario = o.get("scenario")) {
        if (!window.scenario_tab()->load_file(QString::fromStdString(*scenario))) {
            std::cerr << window.scenario_tab()->message().toStdString() << "\n";
            return kExitUsage;
        }
        window.tabs()->setCurrentWidget(window.scenario_tab());
    }
    // Asks for the option, not for filled fields: an empty --compose passes read_compose and opens
    // the dialog with nothing filled in.
    if (o.get("compose")) window.open_compose_dialog(prefill);
    return app.exec();
}

}  // namespace brelvan
