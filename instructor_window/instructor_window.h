// The instructor station's window: the tabs "Kanal" (the live channel view) and "Szenario"
// (a scenario run for the class), further tabs added with add_page; the menus "&Datei" and
// "&Funk". The exchange folder and the class list file last used are kept in the
// instructor's settings. The window reads the exchange folder and writes nothing into it but
// the calls it is told to send.
#pragma once

#include <QMainWindow>
#include <QSettings>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "instructor/call_form.h"
#include "instructor/class_list.h"

class QTabWidget;

namespace brelvan {

class AlarmSound;
class ChannelView;
class Clock;
class ComposeDialog;
class ScenarioTab;

struct InstructorWindowParts {
    const Clock* clock = nullptr;            // the local time of the calls read
    std::function<std::int64_t()> steadyMs;  // the scenario's timeline
    std::unique_ptr<AlarmSound> alarm;       // may be null: silent
    QSettings* settings = nullptr;           // may be null: nothing remembered
};

class InstructorWindow final : public QMainWindow {
    Q_OBJECT

  public:
    explicit InstructorWindow(InstructorWindowParts parts, QWidget* parent = nullptr);
    ~InstructorWindow() override;

    void add_page(QWidget* page, const QString& title);

    void set_exchange_folder(const QString& folder);
    QString exchange_folder() const { return folder_; }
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
    void class_list_changed();

  private:
    void make_menus();
    void choose_exchange_folder();
    void choose_class_list();
    void edit_class_list();
    void choose_save_class_list();

    InstructorWindowParts parts_;
    ClassList classList_;
    QString folder_;
    QString classFile_;
    QTabWidget* tabs_ = nullptr;
    ChannelView* channel_ = nullptr;
    ScenarioTab* scenario_ = nullptr;
};

}  // namespace brelvan
