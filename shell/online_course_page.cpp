/*
 * Lets the user edit the broker settings of the radio channel and try them out. load() fills the
 * fields from an EtherKeys and remembers it in loaded_; keys() builds a new one from the fields,
 * and changed(), check(), save() and the connection test work from that. The stored password never
 * enters its field, so passwordTyped_ decides whether the field or loaded_ supplies it. The test
 * runs on a separate BrokerLink, which TestTimer polls until end_test() clears it away.
 */
#include "shell/online_course_page.h"

#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "ether/broker/broker_link.h"
#include "ether/broker_carrier/broker_config.h"
#include "panel/qt/qt_lcd_surface.h"
#include "station/cp1252.h"
#include "station/random.h"

namespace brelvan {
namespace {

// Uses Qt's file name encoding, not cp1252 as the other texts do; path_bytes is the way back and
// also trims.
QString path_text(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string path_bytes(const QString& path) {
    return QFile::encodeName(path.trimmed()).toStdString();
}

// Trims and converts to cp1252, the encoding load() expects of broker, channel and user.
std::string text_bytes(const QString& text) {
    return utf8_to_cp1252(text.trimmed().toUtf8().toStdString());
}

QLineEdit* field(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// A link's own client id for the test, so that it does not push the copy's link off.
class QtDraw final : public RandomSource {
  public:
    // bounded(n) gives 0 to n-1 and needs a positive n; zero or less yields 0 here.
    int random(int n) override {
        return n <= 0 ? 0 : static_cast<int>(QRandomGenerator::global()->bounded(n));
    }
};

}  // namespace

OnlineCoursePage::OnlineCoursePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OnlineCoursePage"));
    BrokerEdit = field(this, "BrokerEdit");
    BrokerEdit->setPlaceholderText(QStringLiteral("mqtts://kurs.example.org:8883"));
    ChannelEdit = field(this, "ChannelEdit");
    UserEdit = field(this, "UserEdit");
    PasswordEdit = field(this, "PasswordEdit");
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordFileEdit = field(this, "PasswordFileEdit");
    CaFileEdit = field(this, "CaFileEdit");
    TestButton = new QPushButton(this);
    TestButton->setObjectName(QStringLiteral("TestButton"));
    TestResult = new QLabel(this);
    TestResult->setObjectName(QStringLiteral("TestResult"));
    TestResult->setWordWrap(true);
    PasswordWarning = new QLabel(this);
    PasswordWarning->setObjectName(QStringLiteral("PasswordWarning"));
    PasswordWarning->setWordWrap(true);
    PasswordWarning->setVisible(false);
    KeysError = new QLabel(this);
    KeysError->setObjectName(QStringLiteral("KeysError"));
    KeysError->setWordWrap(true);
    KeysError->setVisible(false);

    auto* form = new QFormLayout;
    // The order is tied to retranslate(), which sets the label texts by index: 0 is the broker, 5
    // the CA file.
    QLineEdit* const edits[] = {BrokerEdit,   ChannelEdit,      UserEdit,
                                PasswordEdit, PasswordFileEdit, CaFileEdit};
    for (int i = 0; i < 6; ++i) {
        FieldLabels[i] = new QLabel(this);
        FieldLabels[i]->setBuddy(edits[i]);
        form->addRow(FieldLabels[i], edits[i]);
    }
    FolderNote = new QLabel(this);
    FolderNote->setObjectName(QStringLiteral("FolderNote"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FolderNote);
    layout->addLayout(form);
    layout->addWidget(PasswordWarning);
    layout->addWidget(KeysError);
    layout->addWidget(TestButton, 0, Qt::AlignLeft);
    layout->addWidget(TestResult);
    layout->addStretch(1);

    TestTimer.setObjectName(QStringLiteral("TestTimer"));
    TestTimer.setInterval(kTestLookInterval);
    connect(&TestTimer, &QTimer::timeout, this, &OnlineCoursePage::look_at_test);
    connect(TestButton, &QPushButton::clicked, this, &OnlineCoursePage::start_test);
    // textEdited comes from the user's typing but not from clear() or setText(), so load() does
    // not mark the password as typed.
    connect(PasswordEdit, &QLineEdit::textEdited, this, [this] {
        passwordTyped_ = true;
        show_warning();
    });
    // Has to come after the widgets are made, as it writes into them.
    retranslate();
}

OnlineCoursePage::~OnlineCoursePage() = default;

void OnlineCoursePage::retranslate() {
    FolderNote->setText(tr("Ohne Broker läuft der Funkkanal über das Austauschverzeichnis."));
    FieldLabels[0]->setText(tr("Broker"));
    FieldLabels[1]->setText(tr("Kanal"));
    FieldLabels[2]->setText(tr("Benutzer"));
    FieldLabels[3]->setText(tr("Passwort"));
    FieldLabels[4]->setText(tr("Passwortdatei"));
    FieldLabels[5]->setText(tr("CA-Datei"));
    TestButton->setText(tr("Verbindung testen"));
    PasswordWarning->setText(
        tr("Das Passwort steht in der Konfigurationsdatei: lesbar für jeden, der die Datei lesen "
           "kann. Sicherer ist eine Passwortdatei, die nur Sie lesen dürfen."));
    show_placeholder();
    // The result is kept as a function, so that a message still on show is made again in the new
    // language.
    if (result_) TestResult->setText(result_());
}

void OnlineCoursePage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

// Tells the user that a password is stored without revealing it or its length.
void OnlineCoursePage::show_placeholder() {
    PasswordEdit->setPlaceholderText(loaded_.passwordKept && !loaded_.password.empty()
                                         ? tr("(in der Konfigurationsdatei gespeichert)")
                                         : QString());
}

// An empty function clears the message.
void OnlineCoursePage::show_result(std::function<QString()> result) {
    result_ = std::move(result);
    TestResult->setText(result_ ? result_() : QString());
}

void OnlineCoursePage::load(const EtherKeys& keys) {
    // loaded_ and passwordTyped_ must be set first: show_placeholder() and show_warning() below
    // read them.
    loaded_ = keys;
    passwordTyped_ = false;
    BrokerEdit->setText(cp1252_to_qstring(keys.broker));
    ChannelEdit->setText(cp1252_to_qstring(keys.channel));
    UserEdit->setText(cp1252_to_qstring(keys.user));
    // The kept password is not shown; an empty field keeps it.
    PasswordEdit->clear();
    show_placeholder();
    PasswordFileEdit->setText(path_text(keys.passwordFile));
    CaFileEdit->setText(path_text(keys.caFile));
    KeysError->setVisible(false);
    show_result({});
    show_warning();
}

EtherKeys OnlineCoursePage::keys() const {
    EtherKeys k;
    k.broker = text_bytes(BrokerEdit->text());
    k.channel = text_bytes(ChannelEdit->text());
    k.user = text_bytes(UserEdit->text());
    // A typed password is taken as typed (UTF-8, as a terminal's mosquitto_passwd takes it).
    k.password = passwordTyped_ ? PasswordEdit->text().toUtf8().toStdString() : loaded_.password;
    // A typed password counts as kept when it is not empty; an emptied field falls back to the
    // loaded flag. Typing "abc" gives true; typing and deleting it gives an empty password and the
    // flag as loaded.
    k.passwordKept =
        passwordTyped_ ? !k.password.empty() || loaded_.passwordKept : loaded_.passwordKept;
    k.passwordFile = path_bytes(PasswordFileEdit->text());
    k.caFile = path_bytes(CaFileEdit->text());
    return k;
}

bool OnlineCoursePage::changed() const {
    // Typing in the password field is a change in itself, even if the text ends up the same as the
    // stored one.
    return passwordTyped_ || !(keys() == loaded_);
}

// Returns the problem and also shows it under the fields. Without a broker there is nothing to
// check, so the other fields raise no complaint.
std::optional<QString> OnlineCoursePage::check() {
    const EtherKeys k = keys();
    std::optional<QString> problem;
    if (names_broker(k)) {
        BrokerSettings settings;
        if (const std::optional<std::string> error = broker_settings_from_keys(k, settings))
            problem = cp1252_to_qstring(*error);
    }
    KeysError->setText(problem.value_or(QString()));
    KeysError->setVisible(problem.has_value());
    return problem;
}

void OnlineCoursePage::save(IniFile& config) const {
    // The flag goes along because the keys alone do not tell a retyped password from an untouched
    // one. Nothing is reset here, so changed() goes on reporting the edit until the next load().
    write_ether_keys(config, keys(), passwordTyped_);
}

void OnlineCoursePage::show_warning() {
    // Follows the field once something was typed: deleting the text hides the warning again.
    // Before that, the loaded password decides.
    const bool kept = passwordTyped_ ? !PasswordEdit->text().isEmpty()
                                     : loaded_.passwordKept && !loaded_.password.empty();
    PasswordWarning->setVisible(kept);
}

// A link of its own, started for the test; the timer looks at it until it tells how it went.
// Nothing here waits for the network.
void OnlineCoursePage::start_test() {
    // Ends an earlier test before the early returns below, so that none of them leaves a link or
    // timer running.
    testLink_.reset();
    TestTimer.stop();
    const EtherKeys k = keys();
    if (!names_broker(k)) {
        show_result([] { return tr("Kein Broker eingetragen."); });
        return;
    }
    BrokerSettings settings;
    if (const std::optional<std::string> error = broker_settings_from_keys(k, settings)) {
        show_result([text = cp1252_to_qstring(*error)] { return text; });
        return;
    }
    QtDraw draw;
    settings.clientId = broker_client_id("test", draw);
    testLink_ = std::make_unique<BrokerLink>(std::move(settings));
    testLink_->start();
    // Limits the test to kTestLooks timer ticks, as the link may never report anything decisive.
    looksLeft_ = kTestLooks;
    show_result([] { return tr("Verbindung wird geprüft …"); });
    // Stays disabled until end_test(), so a second click cannot restart a running test.
    TestButton->setEnabled(false);
    TestTimer.start();
}

void OnlineCoursePage::look_at_test() {
    if (!testLink_) {
        TestTimer.stop();
        return;
    }
    for (const BrokerLink::StatusChange& change : testLink_->take_status_changes()) {
        // A converted copy of its own, which the result functions keep after the link is gone.
        const QString line = cp1252_to_qstring(change.line);
        switch (change.event) {
            case BrokerEvent::Connected:
                // end_test() destroys the link, so the loop must be left at once.
                end_test([line] { return tr("Verbindung steht (%1).").arg(line); });
                return;
            case BrokerEvent::ConnectionLost:
                // Not taken as an answer: the test goes on until another event comes or the looks
                // run out.
                break;
            default:
                // Other events end the test with the link's own line, shown without translation.
                end_test([line] { return line; });
                return;
        }
    }
    // Counted after the events are read, so an answer arriving at the last look still wins. With 2
    // looks left this one goes on, with 1 it gives up.
    if (--looksLeft_ <= 0) end_test([] { return tr("Keine Antwort vom Broker."); });
}

// The shared way out for success, failure and timeout.
void OnlineCoursePage::end_test(std::function<QString()> result) {
    TestTimer.stop();
    testLink_.reset();
    show_result(std::move(result));
    TestButton->setEnabled(true);
}

}  // namespace brelvan
