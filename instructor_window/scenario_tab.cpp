/*
 * Loads an exercise or scenario file, lists its events and sends the calls as they fall due.
 * Loading only prepares the list; start() creates a timeline, and a timer then asks it every 100
 * ms for due calls, which are sent and marked in the table. Calls heard are handed to the same
 * timeline, for the events that wait for one. rows_ and the table are built together and share
 * their indexes, and both must come from the same class list as the timeline. The buttons are set
 * from the timeline's state after each change.
 */
#include "instructor_window/scenario_tab.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "ether/ether.h"
#include "exercise/call_kind.h"

namespace brelvan {
namespace {

// The length is passed along because a string_view need not end in a zero.
QString word(std::string_view w) {
    return QString::fromLatin1(w.data(), static_cast<qsizetype>(w.size()));
}

QString station_text(const ClassList& list, const std::string& mmsi) {
    const std::string name = list.name_of(mmsi);
    const QString m = QString::fromStdString(mmsi);
    return name.empty() ? m : QStringLiteral("%1 %2").arg(m, QString::fromUtf8(name));
}

}  // namespace

// Minutes and seconds, cut to the whole second: 125000 ms gives "02:05". Minutes do not roll over
// into hours, so 4500000 ms gives "75:00".
QString timeline_text(std::int64_t ms) {
    const std::int64_t s = ms / 1000;
    return QStringLiteral("%1:%2")
        .arg(s / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

ScenarioTab::ScenarioTab(std::function<std::int64_t()> nowMs, const ClassList& classList,
                         QWidget* parent)
    : QWidget(parent), nowMs_(std::move(nowMs)), classList_(classList) {
    file_ = new QLabel(tr("Keine Datei geladen"), this);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    load_ = new QPushButton(tr("Übung l&aden…"), this);
    start_ = new QPushButton(tr("&Start"), this);
    pause_ = new QPushButton(tr("&Pause"), this);
    resume_ = new QPushButton(tr("F&ortsetzen"), this);
    restart_ = new QPushButton(tr("&Neustart"), this);
    events_ = new QTableWidget(0, ColumnCount, this);
    events_->setHorizontalHeaderLabels({tr("Fällig"), tr("Ziel"), tr("Rufart"), tr("Gesendet")});
    events_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    events_->horizontalHeader()->setStretchLastSection(true);
    events_->verticalHeader()->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load_);
    buttons->addWidget(start_);
    buttons->addWidget(pause_);
    buttons->addWidget(resume_);
    buttons->addWidget(restart_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file_);
    layout->addLayout(buttons);
    layout->addWidget(events_, 1);
    layout->addWidget(message_);

    connect(load_, &QPushButton::clicked, this, [this] {
        // Opened without an event loop of its own: the timeline runs on meanwhile.
        auto* dialog = new QFileDialog(this, tr("Übung oder Szenario laden"), QString(),
                                       tr("Übungen (*.toml);;Alle Dateien (*)"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        connect(dialog, &QFileDialog::fileSelected, this,
                [this](const QString& path) { load_file(path); });
        dialog->open();
    });
    connect(start_, &QPushButton::clicked, this, &ScenarioTab::start);
    connect(pause_, &QPushButton::clicked, this, &ScenarioTab::pause);
    connect(resume_, &QPushButton::clicked, this, &ScenarioTab::resume);
    connect(restart_, &QPushButton::clicked, this, &ScenarioTab::restart);
    connect(&timer_, &QTimer::timeout, this, &ScenarioTab::tick);
    update_buttons();
}

QString ScenarioTab::message() const {
    return message_->text();
}

// The text is tried as a scenario first and as an exercise second; if both fail, both errors are
// shown, as it is not known which was meant. The loaded exercise is replaced only after a
// successful parse, so an unreadable or faulty file leaves a running timeline undisturbed.
bool ScenarioTab::load_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message_->setText(
            tr("%1: die Datei kann nicht gelesen werden: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::string name = QFileInfo(path).fileName().toStdString();
    ParsedExercise parsed = parse_scenario(text, name);
    if (!parsed.exercise) {
        const ParsedExercise asExercise = parse_exercise(text, name);
        if (!asExercise.exercise) {
            message_->setText(tr("Als Übung: %1\nAls Szenario: %2")
                                  .arg(QString::fromStdString(asExercise.error.text()),
                                       QString::fromStdString(parsed.error.text())));
            return false;
        }
        parsed = asExercise;
    }
    // A new file ends the old run: without a timeline the list may be rebuilt and Start is enabled
    // again.
    timer_.stop();
    timeline_.reset();
    exercise_ = std::move(parsed.exercise);
    file_->setText(QFileInfo(path).fileName());
    message_->clear();
    list_events();
    update_buttons();
    return true;
}

// Once a timeline exists, its calls belong to the trainees it was started with, so the rows stay
// as they are. This holds after the last event too, until a restart or another file.
void ScenarioTab::class_changed() {
    if (timeline_) return;
    list_events();
    update_buttons();
}

// Makes one row per call expected: an event for each trainee gives as many rows as there are
// trainees, any other event gives one. Rebuilding also wipes the marks of an earlier run.
void ScenarioTab::list_events() {
    rows_.clear();
    events_->setRowCount(0);
    if (!exercise_) return;
    std::vector<const ExerciseEvent*> order;
    for (const ExerciseEvent& e : exercise_->events)
        order.push_back(&e);
    // The timed events by their times (the file's order among equal ones), then those that
    // wait for a call.
    std::stable_sort(order.begin(), order.end(),
                     [](const ExerciseEvent* a, const ExerciseEvent* b) {
                         // Events at 60 s, after a call, and at 30 s are listed as 30 s, 60 s,
                         // after the call. Two waiting events compare as equal, and the stable
                         // sort then keeps the file's order.
                         const bool aAt = a->trigger == EventTrigger::At;
                         const bool bAt = b->trigger == EventTrigger::At;
                         if (aAt != bAt) return aAt;
                         return aAt && a->atMs < b->atMs;
                     });
    const std::vector<std::string> trainees = classList_.trainee_mmsis();
    for (const ExerciseEvent* e : order) {
        QString due = timeline_text(e->atMs);
        if (e->trigger != EventTrigger::At) {
            due = (e->trigger == EventTrigger::AfterSent ? tr("%1 s nach gesendetem %2")
                                                         : tr("%1 s nach empfangenem %2"))
                      .arg(e->delayMs / 1000)
                      .arg(word(call_kind_word(e->afterCall)));
        }
        std::vector<std::pair<std::string, QString>> targets;  // part, shown
        // The part is what mark() compares with the call's trainee: an MMSI for a trainee's own
        // call, empty for a call that goes out once. The "-" of the placeholder row is neither, so
        // a call sent once does not tick it off.
        if (goes_to_each_trainee(*e)) {
            for (const std::string& t : trainees)
                targets.emplace_back(t, station_text(classList_, t));
            if (trainees.empty())
                targets.emplace_back("-", tr("jeder Teilnehmer (keiner in der Klassenliste)"));
        } else if (e->to && !e->to->empty()) {
            targets.emplace_back(std::string(), station_text(classList_, *e->to));
        } else {
            targets.emplace_back(std::string(), tr("alle Schiffe"));
        }
        for (const auto& [part, shown] : targets) {
            const int r = events_->rowCount();
            events_->insertRow(r);
            events_->setItem(r, Due, new QTableWidgetItem(due));
            events_->setItem(r, Target, new QTableWidgetItem(shown));
            events_->setItem(r, Kind, new QTableWidgetItem(word(call_kind_word(e->call))));
            events_->setItem(r, Sent, new QTableWidgetItem);
            // Exactly one entry per table row, in the same order; mark() uses the index in rows_
            // as the row number.
            rows_.push_back(Row{part, e->call, false});
        }
    }
}

// The rows and the timeline are built one after the other from the same class list, so each call
// finds its row. A new timeline replaces any earlier one, which is what makes restart() work.
void ScenarioTab::start() {
    if (!exercise_) return;
    list_events();
    timeline_ = std::make_unique<ClassTimeline>(*exercise_, classList_.trainee_mmsis());
    timeline_->start(nowMs_());
    message_->clear();
    const bool forEach =
        std::any_of(exercise_->events.begin(), exercise_->events.end(),
                    [](const ExerciseEvent& e) { return goes_to_each_trainee(e); });
    if (forEach && classList_.trainee_mmsis().empty()) {
        message_->setText(
            tr("Die Klassenliste nennt keine Teilnehmer: die Ereignisse für jeden "
               "Teilnehmer gehen an niemanden."));
    }
    timer_.start(100);
    update_buttons();
    // Events due at the very beginning go out now instead of at the first timeout 100 ms later.
    tick();
}

// The timeline is told the time of the pause, and the timer rests meanwhile. Calls heard during
// the pause are not passed on, since heard() wants a running timeline.
void ScenarioTab::pause() {
    if (!timeline_) return;
    timeline_->pause(nowMs_());
    timer_.stop();
    update_buttons();
}

void ScenarioTab::resume() {
    if (!timeline_) return;
    timeline_->resume(nowMs_());
    timer_.start(100);
    update_buttons();
    tick();
}

// The same as a start, but on a button of its own, because Start is disabled as soon as a timeline
// has started.
void ScenarioTab::restart() {
    start();
}

void ScenarioTab::tick() {
    if (!timeline_ || !timeline_->running()) return;
    Station station;
    station.exchangeDirectory = folder_.toStdString();
    for (const TimelineCall& call : timeline_->due(nowMs_())) {
        // A sender that has been set goes before the folder. Without either, the call counts as
        // failed with ENOENT and no write is attempted. Zero means sent.
        const int error = sender_             ? sender_(call.record)
                          : folder_.isEmpty() ? ENOENT
                                              : append_record(station, call.record);
        mark(call, error);
    }
    // Checked after the due calls have been handled, so the last one is sent and marked before the
    // timer stops.
    if (timeline_->finished()) {
        timer_.stop();
        message_->setText(tr("Alle Ereignisse sind gesendet."));
        update_buttons();
    }
}

// The time is read once, so all calls of one batch count as heard at the same moment.
void ScenarioTab::heard(const std::vector<EtherRecord>& calls) {
    if (!timeline_ || !timeline_->running()) return;
    const std::int64_t now = nowMs_();
    for (const EtherRecord& call : calls)
        timeline_->heard(call, now);
}

// For a trainee with open rows of two different kinds, a call of the second kind marks the second
// row even though the first is still open. A call whose kind is not recognised skips the first
// search and takes the trainee's first open row.
void ScenarioTab::mark(const TimelineCall& call, int error) {
    const std::optional<CallKind> kind = call_kind_of(call.record);
    // The row of the call: the first not yet sent of its part and kind (rows are in the order
    // the timeline gives the calls), else the first not yet sent of its part.
    std::optional<std::size_t> at;
    for (std::size_t i = 0; i < rows_.size() && !at; ++i) {
        if (!rows_[i].sent && rows_[i].trainee == call.trainee && kind && rows_[i].kind == *kind)
            at = i;
    }
    for (std::size_t i = 0; i < rows_.size() && !at; ++i) {
        if (!rows_[i].sent && rows_[i].trainee == call.trainee) at = i;
    }
    // A call without an open row changes nothing in the table; it has already been handed to the
    // sender or the folder.
    if (!at) return;
    // Set after a failure as well, so that the next call of the same kind takes the next row and
    // does not overwrite the error.
    rows_[*at].sent = true;
    QString text = timeline_text(call.atMs);
    if (error != 0) {
        text = tr("%1 nicht gesendet: %2 (Fehler %3)")
                   .arg(text, QString::fromLocal8Bit(std::strerror(error)))
                   .arg(error);
    }
    // The cell is there because list_events() puts an empty one into each row; item() would give
    // null otherwise.
    events_->item(static_cast<int>(*at), Sent)->setText(text);
}

// After loading only Start is enabled; while running, Pause and Neustart; while paused, Fortsetzen
// and Neustart; after the last event only Neustart. Without a timeline all three states are false.
void ScenarioTab::update_buttons() {
    const bool started = timeline_ && timeline_->started();
    const bool running = timeline_ && timeline_->running();
    const bool finished = timeline_ && timeline_->finished();
    start_->setEnabled(exercise_.has_value() && !started);
    pause_->setEnabled(running && !finished);
    resume_->setEnabled(started && !running && !finished);
    restart_->setEnabled(started);
}

}  // namespace brelvan
