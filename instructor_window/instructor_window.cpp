/*
 * Joins the channel view and the scenario tab in one window and decides where their calls travel:
 * through an exchange folder or through a broker channel, one at a time. set_exchange_folder() and
 * open_broker() make the switch; both point the view and the tab at the new place before the
 * window drops the old one, then store the choice and announce the results folder. A timer empties
 * the broker's queues while a channel is open. The class list lives here and is replaced in place,
 * after which the tabs are told to read it again.
 */
#include "instructor_window/instructor_window.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>

#include "ether/broker_carrier/broker_config.h"
#include "instructor/broker/broker_channel.h"
#include "instructor_window/alarm_sound.h"
#include "instructor_window/broker_choice_dialog.h"
#include "instructor_window/channel_view.h"
#include "instructor_window/class_list_csv.h"
#include "instructor_window/class_list_dialog.h"
#include "instructor_window/compose_dialog.h"
#include "instructor_window/scenario_tab.h"
#include "station/cp1252.h"
#include "station/replace_file.h"

namespace brelvan {
namespace {

// Names under which choices outlast the program; renaming one makes earlier stored values
// unreachable. For the password it is the file's path that is stored, not the password.
const QString kFolderKey = QStringLiteral("exchangeFolder");
const QString kClassKey = QStringLiteral("classList");
const QString kBrokerInUseKey = QStringLiteral("broker/inUse");
const QString kBrokerUrlKey = QStringLiteral("broker/url");
const QString kBrokerChannelKey = QStringLiteral("broker/channel");
const QString kBrokerUserKey = QStringLiteral("broker/user");
const QString kBrokerPasswordFileKey = QStringLiteral("broker/passwordFile");
const QString kBrokerCaFileKey = QStringLiteral("broker/caFile");

// Texts from the broker code are in code page 1252, while QString::fromStdString expects UTF-8.
// Without the conversion, umlauts would come out garbled.
QString from_cp1252(const std::string& text) {
    return QString::fromStdString(cp1252_to_utf8(text));
}

}  // namespace

// The clock in the parts must be set, as it is dereferenced here. Both tabs are given classList_
// itself, not a copy made for them.
InstructorWindow::InstructorWindow(InstructorWindowParts parts, QWidget* parent)
    : QMainWindow(parent), parts_(std::move(parts)) {
    setWindowTitle(tr("Brelvan-Sim Ausbilder"));
    tabs_ = new QTabWidget(this);
    channel_ = new ChannelView(*parts_.clock, classList_, parts_.alarm.get(), tabs_);
    scenario_ = new ScenarioTab(parts_.steadyMs, classList_, tabs_);
    tabs_->addTab(channel_, tr("Kanal"));
    tabs_->addTab(scenario_, tr("Szenario"));
    setCentralWidget(tabs_);
    // Calls that the channel view's model takes in are passed on to the scenario this way; the two
    // tabs do not know each other.
    connect(&channel_->model(), &ChannelModel::calls_arrived, scenario_, &ScenarioTab::heard);
    make_menus();
    // Connected once but not started; open_broker() starts the timer and set_exchange_folder()
    // stops it.
    connect(&brokerTimer_, &QTimer::timeout, this, &InstructorWindow::take_from_broker);
    resize(1100, 650);
}

// The tabs go first: their views hold the class list and the alarm, which are members.
InstructorWindow::~InstructorWindow() {
    // Left to the base class, the child widgets would be deleted only after the members had gone.
    delete tabs_;
}

// The tab widget becomes the page's parent, so the page is deleted with the tabs, before the
// window's members.
void InstructorWindow::add_page(QWidget* page, const QString& title) {
    tabs_->addTab(page, title);
}

void InstructorWindow::make_menus() {
    QMenu* file = menuBar()->addMenu(tr("&Datei"));
    file->addAction(tr("&Austauschordner wählen…"), this,
                    &InstructorWindow::choose_exchange_folder);
    // The random source is needed to form the client id, so without it the broker entry is left
    // out. open_broker_choice() makes the same test for callers that do not come through the menu.
    if (parts_.random)
        file->addAction(tr("Broker-&Kanal wählen…"), this, &InstructorWindow::choose_broker);
    file->addAction(tr("Klassenliste ö&ffnen…"), this, &InstructorWindow::choose_class_list);
    file->addAction(tr("Klassenliste b&earbeiten…"), this, &InstructorWindow::edit_class_list);
    file->addAction(tr("Klassenliste &speichern…"), this,
                    &InstructorWindow::choose_save_class_list);
    file->addSeparator();
    file->addAction(tr("&Beenden"), this, &QWidget::close);
    QMenu* radio = menuBar()->addMenu(tr("&Funk"));
    // The lambda drops the bool that triggered() carries, which is no call form.
    radio->addAction(tr("Ruf &senden…"), this, [this] { open_compose_dialog(); });
}

// Ends a broker channel if one was open. The exchange folder doubles as the results folder in this
// mode, so both signals carry the same path.
void InstructorWindow::set_exchange_folder(const QString& folder) {
    folder_ = folder;
    channel_->open_folder(folder);
    scenario_->set_exchange_folder(folder);
    // The view and the tab let go of the channel first; the dialogs still open keep theirs.
    brokerTimer_.stop();
    // Gives up the window's share alone. A compose dialog opened earlier holds its own share and
    // can still send over the channel.
    broker_.reset();
    if (parts_.settings) {
        parts_.settings->setValue(kFolderKey, folder);
        // The broker's address and user stay stored, so the broker dialog can offer them again;
        // just the mark that it is in use goes.
        parts_.settings->setValue(kBrokerInUseKey, false);
    }
    setWindowTitle(tr("Brelvan-Sim Ausbilder – %1").arg(folder));
    emit exchange_folder_changed(folder);
    resultsFolder_ = folder;
    emit results_folder_changed(folder);
}

// Expects settings that have been checked already and stores the choice as given. Callers should
// pass whole file paths, as open_broker_choice() does.
void InstructorWindow::open_broker(BrokerSettings settings, const BrokerChoice& choice,
                                   const QString& resultsFolder) {
    // Shared between the window, the view, the scenario's sender and the compose dialogs opened on
    // it. The channel ends when the last of them lets go.
    auto broker = std::make_shared<BrokerChannel>(std::move(settings), resultsFolder.toStdString());
    const QString address = from_cp1252(broker->address());
    // The view reads the channel's source for as long as the channel stands.
    channel_->open_source(std::shared_ptr<RecordSource>(broker, &broker->source()), address);
    // The lambda holds the pointer by value, so the channel lives as long as this sender is in
    // use.
    scenario_->set_sender(
        [broker](const EtherRecord& call) { return broker->source().send(call); });
    // Drops the window's share in a previous channel, after the view and the tab have moved to the
    // new one.
    broker_ = std::move(broker);
    // An empty folder goes with broker use; compose dialogs then get their sender from broker_.
    folder_.clear();
    if (parts_.settings) {
        parts_.settings->setValue(kBrokerInUseKey, true);
        parts_.settings->setValue(kBrokerUrlKey, choice.url);
        parts_.settings->setValue(kBrokerChannelKey, choice.channel);
        parts_.settings->setValue(kBrokerUserKey, choice.user);
        parts_.settings->setValue(kBrokerPasswordFileKey, choice.passwordFile);
        parts_.settings->setValue(kBrokerCaFileKey, choice.caFile);
    }
    setWindowTitle(tr("Brelvan-Sim Ausbilder – %1").arg(address));
    // The link starts after the view and the scenario have been connected to the channel.
    broker_->link().start();
    // In milliseconds: take_from_broker() runs about twice a second.
    brokerTimer_.start(500);
    resultsFolder_ = resultsFolder;
    emit results_folder_changed(resultsFolder);
}

// Gives the error text, or nothing on success. The tests come before open_broker(), so a refused
// choice leaves the present folder or channel in use and the stored settings as they were.
std::optional<QString> InstructorWindow::open_broker_choice(const BrokerChoice& choice) {
    if (!parts_.random) return tr("Kein Broker-Kanal in diesem Fenster");
    // The files with their whole paths, so that the next start finds them too.
    BrokerChoice whole = choice;
    // A relative path depends on the directory the program was started in: "ca.pem" chosen in
    // /srv/course is stored as /srv/course/ca.pem. An empty path stays empty.
    for (QString* file : {&whole.passwordFile, &whole.caFile}) {
        if (!file->isEmpty()) *file = QFileInfo(*file).absoluteFilePath();
    }
    EtherKeys keys;
    keys.broker = choice.url.toStdString();
    keys.channel = choice.channel.toStdString();
    keys.user = choice.user.toStdString();
    keys.passwordFile = whole.passwordFile.toStdString();
    keys.caFile = whole.caFile.toStdString();
    BrokerSettings settings;
    if (const std::optional<std::string> error = broker_settings_from_keys(keys, settings))
        return from_cp1252(*error);
    settings.clientId = broker_client_id("instructor", *parts_.random);
    // Evaluated only once the keys have been accepted, so a refused choice creates no results
    // folder.
    open_broker(std::move(settings), whole, broker_results_folder(choice.channel));
    return std::nullopt;
}

// Goes down level by level and creates what is missing. With /data as the top and channel "kurs1"
// the steps are /data, /data/broker and /data/broker/kurs1, and the last is returned.
QString InstructorWindow::broker_results_folder(const QString& channel) const {
    QString path;
    const QString top = parts_.dataFolder.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                            : parts_.dataFolder;
    // The channel's name is of letters, digits, '_' and '-': it stays one level.
    for (const QString& part : {top, QStringLiteral("broker"), channel}) {
        path = path.isEmpty() ? part : QDir(path).filePath(part);
        if (!QDir(path).exists()) {
            // Mode 0700 gives access to the owner alone. It is set on a folder just after making
            // it; one that exists already keeps the rights it has.
            QDir().mkpath(path);
            ::chmod(QFile::encodeName(path).constData(), 0700);
        }
    }
    return path;
}

// Nothing unless the broker was in use last, so a start after working with a folder does not go
// back to the broker. stored_broker() gives the same values regardless of that mark.
std::optional<BrokerChoice> InstructorWindow::remembered_broker() const {
    if (!parts_.settings || !parts_.settings->value(kBrokerInUseKey).toBool()) return std::nullopt;
    return stored_broker();
}

std::optional<BrokerChoice> InstructorWindow::stored_broker() const {
    if (!parts_.settings) return std::nullopt;
    BrokerChoice choice;
    choice.url = parts_.settings->value(kBrokerUrlKey).toString();
    choice.channel = parts_.settings->value(kBrokerChannelKey).toString();
    choice.user = parts_.settings->value(kBrokerUserKey).toString();
    choice.passwordFile = parts_.settings->value(kBrokerPasswordFileKey).toString();
    choice.caFile = parts_.settings->value(kBrokerCaFileKey).toString();
    // The address decides: without it the rest of the stored values is no usable choice.
    if (choice.url.isEmpty()) return std::nullopt;
    return choice;
}

void InstructorWindow::take_from_broker() {
    if (!broker_) return;
    // The link's lines never hold the user or the password.
    for (const std::string& line : broker_->link().take_status_lines())
        statusBar()->showMessage(from_cp1252(line));
    // Results are fetched on this timer tick as well. The status bar holds one message at a time,
    // so a refusal replaces a link message shown just before it, and of several refusals the last
    // stays visible.
    const InboxReport report = broker_->inbox().collect();
    for (const std::string& refused : report.refused)
        statusBar()->showMessage(tr("Ergebnis abgewiesen: %1").arg(from_cp1252(refused)));
}

// Problems can be reported along with success: lines the reader objects to are listed while the
// rest of the list is taken over. On failure the present list, its file name and the stored path
// remain unchanged. A null problems pointer means the caller does not want the text.
bool InstructorWindow::open_class_list(const QString& path, QString* problems) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (problems)
            *problems = tr("%1: die Klassenliste kann nicht gelesen werden: %2")
                            .arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Read into a list of its own, so that a failed read cannot damage the one in use.
    ClassList list;
    const bool read =
        list.read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QStringList lines;
    for (const ClassListProblem& p : list.problems()) {
        lines
            << tr("%1, Zeile %2: %3").arg(path).arg(p.line).arg(QString::fromStdString(p.message));
    }
    // Written on success too; an empty text then tells the caller that no line was objected to.
    if (problems) *problems = lines.join(QLatin1Char('\n'));
    if (!read) return false;
    classFile_ = path;
    if (parts_.settings) parts_.settings->setValue(kClassKey, path);
    set_class_list(std::move(list));
    return true;
}

// The file name and the stored path change only after the file has been written, so a failed save
// does not make the next start look for a list that is not there.
bool InstructorWindow::save_class_list(const QString& path, QString* error) {
    const std::string csv = class_list_csv(classList_);
    if (!replace_file(path.toStdString(), csv)) {
        if (error)
            *error = tr("%1: die Klassenliste wurde nicht gespeichert (die Datei ist "
                        "schreibgeschützt, ein Verweis oder der Ordner nicht beschreibbar)")
                         .arg(path);
        return false;
    }
    classFile_ = path;
    if (parts_.settings) parts_.settings->setValue(kClassKey, path);
    return true;
}

// Assigned into the existing object because the tabs refer to it; they are told afterwards and so
// read the new stations. Nothing is written to disk here.
void InstructorWindow::set_class_list(ClassList list) {
    classList_ = std::move(list);
    channel_->names_changed();
    scenario_->class_changed();
    emit class_list_changed();
}

// The first coast station in the order of the list wins. An empty result means the course has
// none, and the compose dialog then asks for the sender.
std::string InstructorWindow::coast_station() const {
    for (const ClassStation& s : classList_.stations()) {
        if (is_coast_station(s.mmsi)) return s.mmsi;
    }
    return {};
}

void InstructorWindow::set_last_result(const std::string& mmsi, const QString& text) {
    channel_->set_last_result(mmsi, text);
}

// The dialog deletes itself on closing, so the returned pointer must not be kept beyond that.
// Several can be open at once, as show() does not block the window.
ComposeDialog* InstructorWindow::open_compose_dialog(const CallForm& prefill) {
    auto* dialog = new ComposeDialog(classList_, coast_station(), folder_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (broker_) {
        // Captures the channel as it is now: a dialog opened on one channel goes on sending there
        // even after the window has changed to another channel or a folder.
        dialog->set_sender(
            [broker = broker_](const EtherRecord& call) { return broker->source().send(call); });
    }
    dialog->prefill(prefill);
    // Polls at once, so that the instructor's own call need not wait for the view's next regular
    // look.
    connect(dialog, &ComposeDialog::sent, this, [this] { channel_->poll(); });
    dialog->show();
    return dialog;
}

// The dialogs are opened window-modal without an event loop of their own (open(), not
// exec()): the channel view and the scenario's timer run on while one is open.
namespace {

// Returns at once, without waiting for an answer; the box removes itself when closed.
void tell(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, QObject::tr("Klassenliste"), text,
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Leaves the dialog unopened, so that the caller can set its mode and connect its signals before
// calling open().
QFileDialog* file_dialog(QWidget* parent, const QString& title, const QString& start,
                         const QString& filter) {
    auto* dialog = new QFileDialog(parent, title, start, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

}  // namespace

void InstructorWindow::choose_exchange_folder() {
    QFileDialog* dialog = file_dialog(this, tr("Austauschordner wählen"), folder_, QString());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // Cancelling emits no fileSelected, so the present folder or broker channel then stays in use.
    connect(dialog, &QFileDialog::fileSelected, this, &InstructorWindow::set_exchange_folder);
    dialog->open();
}

void InstructorWindow::choose_broker() {
    // Offers the last stored choice even when a folder is in use now, and blank fields when there
    // is none.
    auto* dialog = new BrokerChoiceDialog(stored_broker().value_or(BrokerChoice{}), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog can still be read in this handler, because deletion on close waits for the event
    // loop. It has closed by then, so a refused choice is reported in a box on the window.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (const std::optional<QString> error = open_broker_choice(dialog->choice())) {
            auto* box = new QMessageBox(QMessageBox::Warning, tr("Broker-Kanal"), *error,
                                        QMessageBox::Ok, this);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        }
    });
    dialog->open();
}

void InstructorWindow::choose_class_list() {
    QFileDialog* dialog = file_dialog(this, tr("Klassenliste öffnen"), classFile_,
                                      tr("Klassenlisten (*.csv);;Alle Dateien (*)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        QString problems;
        // Three outcomes: not opened, with the reason; opened with some lines skipped, which are
        // listed; opened without a remark, which shows nothing.
        if (!open_class_list(path, &problems)) {
            tell(this, tr("Die Klassenliste wurde nicht geöffnet.\n%1").arg(problems));
        } else if (!problems.isEmpty()) {
            tell(this, tr("Diese Zeilen wurden übersprungen:\n%1").arg(problems));
        }
    });
    dialog->open();
}

// The edits reach the window on acceptance and if the dialog calls them valid. They then apply in
// memory; writing them to a file takes the separate save entry.
void InstructorWindow::edit_class_list() {
    auto* dialog = new ClassListDialog(classList_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (dialog->valid()) set_class_list(dialog->list());
    });
    dialog->open();
}

void InstructorWindow::choose_save_class_list() {
    QFileDialog* dialog =
        file_dialog(this, tr("Klassenliste speichern"), classFile_, tr("Klassenlisten (*.csv)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Added when the name typed has no suffix: "kurs" becomes "kurs.csv".
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        QString error;
        if (!save_class_list(path, &error)) tell(this, error);
    });
    dialog->open();
}

}  // namespace brelvan
