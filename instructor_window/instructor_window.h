// The instructor station's window: the tabs "Kanal" (the live channel view) and "Szenario"
// (a scenario run for the class), further tabs added with add_page; the menus "&Datei" and
// "&Funk". The exchange folder and the class list file last used are kept in the
// instructor's settings. The window reads the exchange folder and writes nothing into it but
// the calls it is told to send. Instead of a folder the window can be on a broker channel: the
// view reads what the link takes, the calls go out through the link, the link's status lines
// show in the status bar and the trainees' results that come over the channel are laid into a
// folder of the instructor's own; the link does its I/O on its own thread and the window takes
// from it on its timers.
#pragma once

#include <QMainWindow>
#include <QSettings>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ether/broker/broker_settings.h"

#include "instructor/call_form.h"
#include "instructor/class_list.h"

class QTabWidget;

namespace brelvan {

class AlarmSound;
class BrokerChannel;
class ChannelView;
class Clock;
class ComposeDialog;
class RandomSource;
class ScenarioTab;

struct InstructorWindowParts {
    const Clock* clock = nullptr;            // the local time of the calls read
    std::function<std::int64_t()> steadyMs;  // the scenario's timeline
    std::unique_ptr<AlarmSound> alarm;       // may be null: silent
    QSettings* settings = nullptr;           // may be null: nothing remembered
    // The broker client's id; null: no broker channel chosen in the window.
    RandomSource* random = nullptr;
    // Where a broker channel's results are laid (dataFolder/broker/<channel>); empty: the
    // instructor's data folder (QStandardPaths::AppDataLocation).
    QString dataFolder;
};

// A broker channel as the instructor named it (the password is never kept: a password file is).
struct BrokerChoice {
    QString url, channel, user, passwordFile, caFile;
    bool operator==(const BrokerChoice&) const = default;
};

class InstructorWindow final : public QMainWindow {
    Q_OBJECT

  public:
    explicit InstructorWindow(InstructorWindowParts parts, QWidget* parent = nullptr);
    ~InstructorWindow() override;

    void add_page(QWidget* page, const QString& title);

    // Reads the exchange folder (a broker channel in use is left).
    void set_exchange_folder(const QString& folder);
    QString exchange_folder() const { return folder_; }
    // Reads the broker channel of the settings instead of a folder; the results that come over
    // it go into resultsFolder/"Ergebnisse". The choice is remembered in the settings.
    void open_broker(BrokerSettings settings, const BrokerChoice& choice,
                     const QString& resultsFolder);
    // The channel as named in the window or the settings, checked as the command line's
    // options are, opened with its results in broker_results_folder(); else the reason it
    // was refused (and the window stays as it was).
    std::optional<QString> open_broker_choice(const BrokerChoice& choice);
    // dataFolder/broker/<channel>, each level made here made for the instructor only.
    QString broker_results_folder(const QString& channel) const;
    // The broker channel remembered in the settings as the one last in use, if it is.
    std::optional<BrokerChoice> remembered_broker() const;
    bool on_broker() const { return broker_ != nullptr; }
    // The folder whose "Ergebnisse" hold the trainees' results: the exchange folder, or on a
    // broker channel the folder its results are laid into.
    QString results_folder() const { return resultsFolder_; }
    // One pass of the broker timer: the link's status lines into the status bar, the results
    // that arrived into the results folder. Nothing without a broker channel.
    void take_from_broker();
    // Reads a class list file; its problems are told with their line numbers. False when it
    // could not be read at all (the list before stays).
    bool open_class_list(const QString& path, QString* problems = nullptr);
    // Writes the class list as CSV with the safe replace; false (and why) when it failed.
    bool save_class_list(const QString& path, QString* error = nullptr);
    void set_class_list(ClassList list);
    const ClassList& class_list() const { return classList_; }
    // The course's coast station: the first "00…" MMSI of the class list, or empty.
    std::string coast_station() const;
    // The last exercise result of a station in the list of stations heard.
    void set_last_result(const std::string& mmsi, const QString& text);

    // "Ruf senden", prefilled from the form; the dialog is the window's until it closes.
    ComposeDialog* open_compose_dialog(const CallForm& prefill = {});

    ChannelView* channel_view() const { return channel_; }
    ScenarioTab* scenario_tab() const { return scenario_; }
    QTabWidget* tabs() const { return tabs_; }

  signals:
    void exchange_folder_changed(const QString& folder);
    void results_folder_changed(const QString& folder);
    void class_list_changed();

  private:
    void make_menus();
    void choose_exchange_folder();
    void choose_broker();
    // The broker channel last named, in use or not.
    std::optional<BrokerChoice> stored_broker() const;
    void choose_class_list();
    void edit_class_list();
    void choose_save_class_list();

    InstructorWindowParts parts_;
    ClassList classList_;
    QString folder_;
    QString resultsFolder_;
    QString classFile_;
    std::shared_ptr<BrokerChannel> broker_;
    QTimer brokerTimer_;
    QTabWidget* tabs_ = nullptr;
    ChannelView* channel_ = nullptr;
    ScenarioTab* scenario_ = nullptr;
};

}  // namespace brelvan
