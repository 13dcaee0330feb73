#include "shell/tfrm_einstellungen.h"

#include <QCheckBox>
#include <QComboBox>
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

constexpr int kMmsiPositions = 9;
constexpr char kMmsiBlank = '_';
const QString kMmsiMask = QStringLiteral("000000000;_");

// Paths are the file system's own text; the rest of the program keeps them as bytes.
QString path_text(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string path_bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QWidget* controller_page(QWidget* parent, QLineEdit*& mmsi, QComboBox*& version, QSpinBox*& utc,
                         QCheckBox*& gps, QRadioButton*& yellow, QRadioButton*& white,
                         QPushButton*& reset) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("ControllerPage"));
    mmsi = new QLineEdit(page);
    mmsi->setObjectName(QStringLiteral("MMSIEdit"));
    mmsi->setInputMask(kMmsiMask);
    version = new QComboBox(page);
    version->setObjectName(QStringLiteral("VersionBox"));
    for (const std::string_view text : kControllerVersionTexts)
        version->addItem(cp1252_to_qstring(version_line(text)));
    utc = new QSpinBox(page);
    utc->setObjectName(QStringLiteral("UtcSpin"));
    utc->setRange(-kUtcDifferenceLimit, kUtcDifferenceLimit);
    gps = new QCheckBox(QStringLiteral("GPS vorhanden"), page);
    gps->setObjectName(QStringLiteral("GpsBox"));

    auto* colour = new QGroupBox(QStringLiteral("Display-Farbe"), page);
    colour->setObjectName(QStringLiteral("ColourGroup"));
    yellow = new QRadioButton(QStringLiteral("gelb"), colour);
    yellow->setObjectName(QStringLiteral("YellowButton"));
    white = new QRadioButton(QString::fromUtf8("weiß"), colour);
    white->setObjectName(QStringLiteral("WhiteButton"));
    auto* columns = new QHBoxLayout(colour);
    columns->addWidget(yellow);
    columns->addWidget(white);

    reset = new QPushButton(QStringLiteral("Reset"), page);
    reset->setObjectName(QStringLiteral("ResetButton"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("MMSI"), mmsi);
    form->addRow(QStringLiteral("Controller-Version"), version);
    form->addRow(QStringLiteral("Differenz UTC zur Systemzeit des Computers"), utc);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(gps);
    layout->addWidget(colour);
    layout->addWidget(reset, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget* computer_page(QWidget* parent, QCheckBox*& keyBeep, QCheckBox*& signal,
                       QLineEdit*& exchange, QPushButton*& browse, QLineEdit*& config) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("ComputerPage"));
    keyBeep = new QCheckBox(QString::fromUtf8("Tastentöne"), page);
    keyBeep->setObjectName(QStringLiteral("KeyBeepBox"));
    signal = new QCheckBox(QString::fromUtf8("Signaltöne"), page);
    signal->setObjectName(QStringLiteral("SignalBox"));
    exchange = new QLineEdit(page);
    exchange->setObjectName(QStringLiteral("ExchangeEdit"));
    browse = new QPushButton(QStringLiteral("&Durchsuchen"), page);
    browse->setObjectName(QStringLiteral("BrowseButton"));
    config = new QLineEdit(page);
    config->setObjectName(QStringLiteral("ConfigEdit"));
    config->setReadOnly(true);

    auto* folder = new QHBoxLayout;
    folder->addWidget(exchange, 1);
    folder->addWidget(browse);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(keyBeep);
    layout->addWidget(signal);
    layout->addWidget(new QLabel(QStringLiteral("Austauschverzeichnis"), page));
    layout->addLayout(folder);
    layout->addWidget(new QLabel(QStringLiteral("Konfigurations-Datei"), page));
    layout->addWidget(config);
    layout->addStretch(1);
    return page;
}

}  // namespace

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
    setWindowTitle(QStringLiteral("Einstellungen"));
    setModal(true);

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->addTab(controller_page(Pages, MMSIEdit, VersionBox, UtcSpin, GpsBox, YellowButton,
                                  WhiteButton, ResetButton),
                  QStringLiteral("Controller"));
    Pages->addTab(
        computer_page(Pages, KeyBeepBox, SignalBox, ExchangeEdit, BrowseButton, ConfigEdit),
        QStringLiteral("Computer"));
    OnlinePage = new OnlineCoursePage(Pages);
    Pages->addTab(OnlinePage, tr("Online-Kurs"));
    // The first page shows first, once; afterwards the dialog opens where it was left.
    Pages->setCurrentIndex(0);

    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    AbortButton = new QPushButton(QStringLiteral("Abort"), this);
    AbortButton->setObjectName(QStringLiteral("AbortButton"));
    connect(OkButton, &QPushButton::clicked, this, &Tfrm_Einstellungen::confirm);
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
}

bool Tfrm_Einstellungen::exec_on(bool blackWhite) {
    fill(settings_values(station_, blackWhite));
    if (Pages->currentIndex() == 0) MMSIEdit->setFocus();
    adjustSize();
    centre_on_screen(*this);
    return exec() == QDialog::Accepted;
}

void Tfrm_Einstellungen::fill(const SettingsValues& v) {
    ExchangeEdit->setText(path_text(v.exchangeDirectory));
    MMSIEdit->setText(mmsi_for_entry(v.ownMmsi));
    const QString config = path_text(station_.configuration_file());
    ConfigEdit->setText(config);
    ConfigEdit->setToolTip(config);
    KeyBeepBox->setChecked(v.keyBeep);
    SignalBox->setChecked(v.otherBeeps);
    GpsBox->setChecked(v.gpsPresent);
    VersionBox->setCurrentIndex(version_index(v.controllerVersion));
    (v.white ? WhiteButton : YellowButton)->setChecked(true);
    UtcSpin->setValue(v.utcDifference);
    IniFile stored;
    stored.load(std::filesystem::path(station_.configuration_file()));
    OnlinePage->load(read_ether_keys(stored));
}

SettingsValues Tfrm_Einstellungen::values() const {
    SettingsValues v;
    const int line = VersionBox->currentIndex();
    v.controllerVersion = line >= 0 && line < static_cast<int>(kControllerVersionTexts.size())
                              ? version_of(kControllerVersionTexts[static_cast<std::size_t>(line)])
                              : station_.settings.controllerVersion;
    v.exchangeDirectory = path_bytes(ExchangeEdit->text());
    v.ownMmsi = mmsi_from_entry(MMSIEdit->displayText());
    v.keyBeep = KeyBeepBox->isChecked();
    v.otherBeeps = SignalBox->isChecked();
    v.gpsPresent = GpsBox->isChecked();
    v.utcDifference = UtcSpin->value();
    v.white = WhiteButton->isChecked();
    return v;
}

// The file choice starts in the folder of the entry; the folder of the chosen file (with its
// final separator) becomes the exchange folder. The file need not exist yet: the first copy
// that sends creates it.
void Tfrm_Einstellungen::browse() {
    QFileDialog chooser(this, QStringLiteral("Austauschdatei"), ExchangeEdit->text());
    chooser.setObjectName(QStringLiteral("ExchangeFileDialog"));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setDefaultSuffix(QStringLiteral("dat"));
    chooser.setNameFilters({QStringLiteral("DSC-Austauschdatei (Aeter.Dat AETER.DAT aeter.dat)"),
                            QStringLiteral("Alle Dateien (*.*)")});
    chooser.selectFile(QStringLiteral("AETER.DAT"));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
    const QString folder = QFileInfo(chooser.selectedFiles().first()).absolutePath();
    ExchangeEdit->setText(folder.endsWith(QLatin1Char(kPathSeparator))
                              ? folder
                              : folder + QLatin1Char(kPathSeparator));
}

void Tfrm_Einstellungen::open_reset() {
    if (reset_ != nullptr) reset_->exec();
}

// A blank or partly filled MMSI is not taken: the dialog says so and stays open on the
// MMSI, with nothing taken over.
void Tfrm_Einstellungen::confirm() {
    const SettingsValues v = values();
    if (!complete_mmsi(v.ownMmsi)) {
        Pages->setCurrentIndex(0);
        QMessageBox refusal(QMessageBox::Warning, QStringLiteral("Einstellungen"),
                            QString::fromUtf8(kIncompleteMmsiMessage), QMessageBox::Ok, this);
        refusal.setObjectName(QStringLiteral("MmsiRefusal"));
        refusal.exec();
        MMSIEdit->setFocus();
        return;
    }
    // Broker values that cannot work are told on their tab, and nothing is taken over.
    if (OnlinePage->check()) {
        Pages->setCurrentWidget(OnlinePage);
        return;
    }
    take_settings(station_, v);
    // [Ether] is written only when it was changed (the ether takes it up at the next return
    // to the controller window).
    if (OnlinePage->changed()) {
        store_at_once(station_, [this](IniFile& config) { OnlinePage->save(config); });
    }
    accept();
}

}  // namespace brelvan
