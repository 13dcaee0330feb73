/*
 * Builds and runs the modal settings dialog on one Station. Two builder functions create the
 * widgets of the first two tabs without visible texts and hand the pointers back through reference
 * parameters; retranslate() then sets the texts by index, so a change of language can repeat that
 * step alone. exec_on() fills the widgets from the station and its configuration file, and they
 * alone hold the user's entries until OK. confirm() reads them back with values(), makes its
 * checks first, and only then passes them to the station and the file.
 */
#include "shell/tfrm_einstellungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "panel/qt/qt_lcd_surface.h"
#include "shell/online_course_page.h"
#include "shell/start_sequence.h"
#include "shell/tfrm_reset.h"
#include "station/config_file.h"
#include "station/text.h"

namespace brelvan {
namespace {

// The mask below has to show the same number of positions, because the two MMSI conversions match
// characters by index.
constexpr int kMmsiPositions = 9;
constexpr char kMmsiBlank = '_';
// In a Qt input mask "0" allows a digit but does not demand one, and the part after the semicolon
// names the character shown for an empty position. An unfinished number can therefore be entered,
// and confirm() has to test for it.
const QString kMmsiMask = QStringLiteral("000000000;_");

// Paths are the file system's own text; the rest of the program keeps them as bytes.
QString path_text(const std::string& path) {
    // Converts with the encoding Qt uses for file names, not the one for ordinary text.
    // path_bytes() is the way back; both must use the same encoding, or a folder with an umlaut
    // could change merely by passing through the dialog.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string path_bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The list lines of the controller versions in UTF-8, as kControllerVersionTexts has them
// in cp1252 (without their "#n"), for the translation.
[[maybe_unused]] constexpr const char* kVersionLines[] = {
    QT_TRANSLATE_NOOP("brelvan::Tfrm_Einstellungen", "423 gem. Handbuch M423"),
    QT_TRANSLATE_NOOP("brelvan::Tfrm_Einstellungen",
                      "423 gelieferte Version, bei Indiviual Call u. Group Call nur Routine mögl"),
    QT_TRANSLATE_NOOP("brelvan::Tfrm_Einstellungen",
                      "423 Prüfungsversion des XAV mit DISTRESS RELAY"),
    QT_TRANSLATE_NOOP("brelvan::Tfrm_Einstellungen", "323 gem. Handbuch M323"),
    QT_TRANSLATE_NOOP("brelvan::Tfrm_Einstellungen",
                      "323 gelieferte Version, bei Individual Call Routine/Safety/Urgency mögl."),
    QT_TRANSLATE_NOOP("brelvan::Tfrm_Einstellungen",
                      "323 Prüfungsversion des XMOV mit DISTRESS RELAY"),
};

// Each reference parameter receives a widget that belongs to the page, so the dialog's members are
// plain pointers that Qt's parent chain deletes. The labels come as a reference to an array of
// three, which keeps the array's size known for the loop below.
QWidget* controller_page(QWidget* parent, QLineEdit*& mmsi, QComboBox*& version, QSpinBox*& utc,
                         QCheckBox*& gps, QGroupBox*& colour, QRadioButton*& yellow,
                         QRadioButton*& white, QPushButton*& reset, QLabel* (&labels)[3]) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("ControllerPage"));
    mmsi = new QLineEdit(page);
    mmsi->setObjectName(QStringLiteral("MMSIEdit"));
    mmsi->setInputMask(kMmsiMask);
    version = new QComboBox(page);
    version->setObjectName(QStringLiteral("VersionBox"));
    // Only the number of lines is fixed here. retranslate() sets their texts by index, so there
    // must be one line for each entry of kControllerVersionTexts.
    for (std::size_t i = 0; i < kControllerVersionTexts.size(); ++i)
        version->addItem(QString());
    utc = new QSpinBox(page);
    utc->setObjectName(QStringLiteral("UtcSpin"));
    utc->setRange(-kUtcDifferenceLimit, kUtcDifferenceLimit);
    gps = new QCheckBox(page);
    gps->setObjectName(QStringLiteral("GpsBox"));

    colour = new QGroupBox(page);
    colour->setObjectName(QStringLiteral("ColourGroup"));
    // Radio buttons with the same parent exclude each other by default. The group box as parent
    // thus makes yellow and white one choice.
    yellow = new QRadioButton(colour);
    yellow->setObjectName(QStringLiteral("YellowButton"));
    white = new QRadioButton(colour);
    white->setObjectName(QStringLiteral("WhiteButton"));
    auto* columns = new QHBoxLayout(colour);
    columns->addWidget(yellow);
    columns->addWidget(white);

    reset = new QPushButton(page);
    reset->setObjectName(QStringLiteral("ResetButton"));

    auto* form = new QFormLayout;
    // The order here decides which label belongs to which field: retranslate() writes MMSI,
    // version and UTC difference into labels 0, 1 and 2.
    QWidget* const fields[] = {mmsi, version, utc};
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        labels[i] = new QLabel(page);
        labels[i]->setBuddy(fields[i]);
        form->addRow(labels[i], fields[i]);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(gps);
    layout->addWidget(colour);
    layout->addWidget(reset, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

// Works like controller_page(): the widgets belong to the page, the pointers go back through the
// references, and the texts come later from retranslate().
QWidget* computer_page(QWidget* parent, QCheckBox*& keyBeep, QCheckBox*& signal,
                       QLabel*& exchangeLabel, QLineEdit*& exchange, QPushButton*& browse,
                       QLabel*& configLabel, QLineEdit*& config, QLabel*& languageLabel,
                       QComboBox*& language) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("ComputerPage"));
    keyBeep = new QCheckBox(page);
    keyBeep->setObjectName(QStringLiteral("KeyBeepBox"));
    signal = new QCheckBox(page);
    signal->setObjectName(QStringLiteral("SignalBox"));
    exchange = new QLineEdit(page);
    exchange->setObjectName(QStringLiteral("ExchangeEdit"));
    browse = new QPushButton(page);
    browse->setObjectName(QStringLiteral("BrowseButton"));
    config = new QLineEdit(page);
    config->setObjectName(QStringLiteral("ConfigEdit"));
    // The path is shown for information and can still be selected and copied; values() does not
    // read it back.
    config->setReadOnly(true);
    exchangeLabel = new QLabel(page);
    configLabel = new QLabel(page);
    languageLabel = new QLabel(page);
    languageLabel->setObjectName(QStringLiteral("LanguageLabel"));
    // In the order of LanguageChoice.
    language = new QComboBox(page);
    language->setObjectName(QStringLiteral("LanguageBox"));
    // Three empty lines for retranslate() to fill. Their positions carry the meaning: exec_on()
    // selects by the number of the choice and language_choice() maps the index back.
    language->addItems({QString(), QString(), QString()});
    languageLabel->setBuddy(language);

    auto* folder = new QHBoxLayout;
    folder->addWidget(exchange, 1);
    folder->addWidget(browse);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(language);
    languageRow->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(keyBeep);
    layout->addWidget(signal);
    layout->addWidget(exchangeLabel);
    layout->addLayout(folder);
    layout->addWidget(configLabel);
    layout->addWidget(config);
    layout->addLayout(languageRow);
    layout->addStretch(1);
    return page;
}

}  // namespace

// Starts from nine blanks and copies digits to the same position, so gaps stay where they are:
// "2111_3___" becomes "2111 3" followed by three blanks. The result has nine characters even for
// an empty or shorter text, and anything beyond the ninth position is ignored.
std::string mmsi_from_entry(const QString& displayText) {
    std::string mmsi(kMmsiPositions, ' ');
    for (int i = 0; i < kMmsiPositions && i < displayText.size(); ++i) {
        const QChar c = displayText.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            mmsi[static_cast<std::size_t>(i)] = static_cast<char>(c.unicode());
        }
    }
    return mmsi;
}

// The reverse of mmsi_from_entry(). Starting from nine mask blanks makes a short or empty MMSI
// harmless: "2111" gives "2111_____". Characters other than digits also appear as empty positions.
QString mmsi_for_entry(const std::string& mmsi) {
    QString text(kMmsiPositions, QLatin1Char(kMmsiBlank));
    for (int i = 0; i < kMmsiPositions && i < static_cast<int>(mmsi.size()); ++i) {
        const char c = mmsi[static_cast<std::size_t>(i)];
        if (c >= '0' && c <= '9') text[i] = QLatin1Char(c);
    }
    return text;
}

Tfrm_Einstellungen::Tfrm_Einstellungen(Station& station, QWidget* parent)
    : QDialog(parent), station_(station) {
    setObjectName(QStringLiteral("frm_Einstellungen"));
    setModal(true);

    // The order in which the tabs are added is relied on elsewhere: retranslate() names them by
    // index, and exec_on() and confirm() take index 0 for the page with the MMSI.
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->addTab(controller_page(Pages, MMSIEdit, VersionBox, UtcSpin, GpsBox, ColourGroup,
                                  YellowButton, WhiteButton, ResetButton, ControllerLabels),
                  QString());
    Pages->addTab(computer_page(Pages, KeyBeepBox, SignalBox, ExchangeLabel, ExchangeEdit,
                                BrowseButton, ConfigLabel, ConfigEdit, LanguageLabel, LanguageBox),
                  QString());
    OnlinePage = new OnlineCoursePage(Pages);
    Pages->addTab(OnlinePage, QString());
    // The first page shows first, once; afterwards the dialog opens where it was left.
    Pages->setCurrentIndex(0);

    OkButton = new QPushButton(this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    AbortButton = new QPushButton(this);
    AbortButton->setObjectName(QStringLiteral("AbortButton"));
    connect(OkButton, &QPushButton::clicked, this, &Tfrm_Einstellungen::confirm);
    // Abort only closes the dialog. The rejected entries remain in the widgets until exec_on()
    // fills them again for the next showing.
    connect(AbortButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(BrowseButton, &QPushButton::clicked, this, &Tfrm_Einstellungen::browse);
    connect(ResetButton, &QPushButton::clicked, this, &Tfrm_Einstellungen::open_reset);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(AbortButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttons);
    // Has to come last, since it writes into the widgets, tabs and list lines created above.
    retranslate();
}

// Sets texts only and leaves entries and selections alone, so it can run while the dialog is open
// with unsaved entries.
void Tfrm_Einstellungen::retranslate() {
    setWindowTitle(tr("Einstellungen"));
    Pages->setTabText(0, tr("Controller"));
    Pages->setTabText(1, tr("Computer"));
    Pages->setTabText(2, tr("Online-Kurs"));
    ControllerLabels[0]->setText(tr("MMSI"));
    ControllerLabels[1]->setText(tr("Controller-Version"));
    ControllerLabels[2]->setText(tr("Differenz UTC zur Systemzeit des Computers"));
    for (std::size_t i = 0; i < kControllerVersionTexts.size(); ++i) {
        // The German line itself is the key for the translation. It is converted to UTF-8 because
        // it must match the literal in kVersionLines byte for byte; otherwise tr() finds no
        // translation and the German text stays.
        const QString line = cp1252_to_qstring(version_line(kControllerVersionTexts[i]));
        VersionBox->setItemText(static_cast<int>(i), tr(line.toUtf8().constData()));
    }
    GpsBox->setText(tr("GPS vorhanden"));
    ColourGroup->setTitle(tr("Display-Farbe"));
    YellowButton->setText(tr("gelb"));
    WhiteButton->setText(tr("weiß"));
    ResetButton->setText(tr("Reset"));
    KeyBeepBox->setText(tr("Tastentöne"));
    SignalBox->setText(tr("Signaltöne"));
    ExchangeLabel->setText(tr("Austauschverzeichnis"));
    BrowseButton->setText(tr("&Durchsuchen"));
    ConfigLabel->setText(tr("Konfigurations-Datei"));
    LanguageLabel->setText(tr("Sprache"));
    LanguageBox->setItemText(0, tr("Automatisch"));
    // Each language by its own name, in both.
    LanguageBox->setItemText(1, QStringLiteral("Deutsch"));
    LanguageBox->setItemText(2, QStringLiteral("English"));
    OkButton->setText(tr("OK"));
    AbortButton->setText(tr("Abort"));
}

// Qt sends LanguageChange to widgets when a translator is installed or removed. The base class
// still gets the event for its own handling.
void Tfrm_Einstellungen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

// Refills the widgets before each showing, so entries left from an aborted showing do not come
// back. The colour is passed in by the caller, while the language is read from the configuration
// file.
bool Tfrm_Einstellungen::exec_on(bool blackWhite) {
    fill(settings_values(station_, blackWhite));
    // The cast works only while the values of LanguageChoice run in the order of the list lines,
    // beginning with 0.
    LanguageBox->setCurrentIndex(
        static_cast<int>(stored_language_choice(station_.configuration_file())));
    if (Pages->currentIndex() == 0) MMSIEdit->setFocus();
    // The size is settled before the dialog is centred, because resizing afterwards would shift
    // its middle.
    adjustSize();
    centre_on_screen(*this);
    return exec() == QDialog::Accepted;
}

// Counterpart of values() for the station's settings. In addition it shows the configuration path
// and loads the online page, two things values() does not return.
void Tfrm_Einstellungen::fill(const SettingsValues& v) {
    ExchangeEdit->setText(path_text(v.exchangeDirectory));
    MMSIEdit->setText(mmsi_for_entry(v.ownMmsi));
    const QString config = path_text(station_.configuration_file());
    ConfigEdit->setText(config);
    // A path longer than the field can be read in full in the tool tip.
    ConfigEdit->setToolTip(config);
    KeyBeepBox->setChecked(v.keyBeep);
    SignalBox->setChecked(v.otherBeeps);
    GpsBox->setChecked(v.gpsPresent);
    VersionBox->setCurrentIndex(version_index(v.controllerVersion));
    (v.white ? WhiteButton : YellowButton)->setChecked(true);
    UtcSpin->setValue(v.utcDifference);
    // The broker keys are taken from the configuration file as it is now, not from the
    // SettingsValues.
    IniFile stored;
    stored.load(std::filesystem::path(station_.configuration_file()));
    OnlinePage->load(read_ether_keys(stored));
}

// Reads the widgets without checking or storing anything, so the MMSI returned may be incomplete.
SettingsValues Tfrm_Einstellungen::values() const {
    SettingsValues v;
    const int line = VersionBox->currentIndex();
    // A combo box without a selection reports index -1. The station's present version is kept
    // then, instead of reading outside the table.
    v.controllerVersion = line >= 0 && line < static_cast<int>(kControllerVersionTexts.size())
                              ? version_of(kControllerVersionTexts[static_cast<std::size_t>(line)])
                              : station_.settings.controllerVersion;
    v.exchangeDirectory = path_bytes(ExchangeEdit->text());
    // displayText() keeps the blanks of the mask, whereas text() drops them. With "21_123456"
    // text() would give "21123456", and the digits after the gap would move one position to the
    // left.
    v.ownMmsi = mmsi_from_entry(MMSIEdit->displayText());
    v.keyBeep = KeyBeepBox->isChecked();
    v.otherBeeps = SignalBox->isChecked();
    v.gpsPresent = GpsBox->isChecked();
    v.utcDifference = UtcSpin->value();
    // The yellow button need not be read: the two exclude each other, so white not checked means
    // yellow.
    v.white = WhiteButton->isChecked();
    return v;
}

// The file choice starts in the folder of the entry; the folder of the chosen file (with its
// final separator) becomes the exchange folder. The file need not exist yet: the first copy
// that sends creates it.
void Tfrm_Einstellungen::browse() {
    QFileDialog chooser(this, tr("Austauschdatei"), ExchangeEdit->text());
    chooser.setObjectName(QStringLiteral("ExchangeFileDialog"));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setDefaultSuffix(QStringLiteral("dat"));
    chooser.setNameFilters(
        {tr("DSC-Austauschdatei (Aeter.Dat AETER.DAT aeter.dat)"), tr("Alle Dateien (*.*)")});
    chooser.selectFile(QStringLiteral("AETER.DAT"));
    // A cancelled choice leaves the entry as it was.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
    // Only the folder counts and the file name is dropped: choosing AETER.DAT in /data/dsc gives
    // /data/dsc. The new folder stands only in the entry field until OK takes it over.
    const QString folder = QFileInfo(chooser.selectedFiles().first()).absolutePath();
    ExchangeEdit->setText(folder.endsWith(QLatin1Char(kPathSeparator))
                              ? folder
                              : folder + QLatin1Char(kPathSeparator));
}

void Tfrm_Einstellungen::open_reset() {
    // The reset dialog is set from outside through set_reset_dialog(); until then the button does
    // nothing.
    if (reset_ != nullptr) reset_->exec();
}

// A blank or partly filled MMSI is not taken: the dialog says so and stays open on the
// MMSI, with nothing taken over.
void Tfrm_Einstellungen::confirm() {
    // The values are read once, so the MMSI checked here is the one taken over below. Both checks
    // stand before the first change to the station, which lets a refusal return without anything
    // to undo.
    const SettingsValues v = values();
    if (!complete_mmsi(v.ownMmsi)) {
        // The page comes to the front first, so that the user sees the field the message is about
        // and it can take the focus afterwards.
        Pages->setCurrentIndex(0);
        QMessageBox refusal(QMessageBox::Warning, tr("Einstellungen"), tr(kIncompleteMmsiMessage),
                            QMessageBox::Ok, this);
        refusal.setObjectName(QStringLiteral("MmsiRefusal"));
        refusal.exec();
        MMSIEdit->setFocus();
        return;
    }
    // Broker values that cannot work are told on their tab, and nothing is taken over.
    if (OnlinePage->check()) {
        // A true result from check() means refusal; the dialog stays open with the entries kept.
        Pages->setCurrentWidget(OnlinePage);
        return;
    }
    take_settings(station_, v);
    take_language(language_choice());
    // [Ether] is written only when it was changed (the ether takes it up at the next return
    // to the controller window).
    if (OnlinePage->changed()) {
        store_at_once(station_, [this](IniFile& config) { OnlinePage->save(config); });
    }
    // Ends exec() with Accepted, which exec_on() reports to its caller as true.
    accept();
}

LanguageChoice Tfrm_Einstellungen::language_choice() const {
    const int index = LanguageBox->currentIndex();
    return index == 1   ? LanguageChoice::German
           : index == 2 ? LanguageChoice::English
                        : LanguageChoice::Automatic;
}

// A changed choice is written at once and applied at once; an unchanged one writes nothing,
// so that a configuration without the key keeps its bytes.
void Tfrm_Einstellungen::take_language(LanguageChoice choice) {
    // Compares with the file as it is at OK, not with the choice shown when the dialog opened.
    if (choice != stored_language_choice(station_.configuration_file())) {
        store_at_once(station_,
                      [choice](IniFile& config) { write_language_choice(config, choice); });
    }
    // Called after the write, and also when the choice is unchanged. The callback is optional.
    if (languageChosen_) languageChosen_(choice);
}

}  // namespace brelvan
