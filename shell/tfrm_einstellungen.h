// The settings dialog "Einstellungen" of the main menu "&Einstellungen": tab "Controller" with
// the own MMSI, the controller version, the difference of UTC to the computer's clock, the
// GPS, the display colour and the "Reset" button; tab "Computer" with key and signal tones,
// the exchange folder (and "&Durchsuchen") and the configuration file; tab "Online-Kurs" with
// the broker that carries the ether instead (OnlineCoursePage). OK takes everything over at
// once, Abort nothing.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

#include "shell/program_language.h"
#include "shell/settings_values.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace brelvan {

class Tfrm_reset;
class OnlineCoursePage;

// Told when OK finds the MMSI blank or partly filled (UTF-8).
inline constexpr const char* kIncompleteMmsiMessage = QT_TRANSLATE_NOOP(
    "brelvan::Tfrm_Einstellungen",
    "Die MMSI muss aus neun Ziffern bestehen. Eine leere oder unvollständige MMSI wird nicht "
    "übernommen.");

// The masked MMSI entry's text as the station keeps it: nine positions, blanks where no digit
// was typed.
std::string mmsi_from_entry(const QString& displayText);
// The masked entry's text for an MMSI: digits where they stand, the rest left empty.
QString mmsi_for_entry(const std::string& mmsi);

class Tfrm_Einstellungen final : public QDialog {
    Q_OBJECT

  public:
    explicit Tfrm_Einstellungen(Station& station, QWidget* parent = nullptr);

    void set_reset_dialog(Tfrm_reset& reset) { reset_ = &reset; }
    // Told at OK with the language chosen ("Sprache"), which is stored by then.
    void set_language_chosen(std::function<void(LanguageChoice)> chosen) {
        languageChosen_ = std::move(chosen);
    }
    LanguageChoice language_choice() const;

    // Shows the dialog modally on the station's values, the colour as the main window's
    // "S/W" shows it. True when OK took the values over.
    bool exec_on(bool blackWhite);

    // The values as the widgets hold them now.
    SettingsValues values() const;

    QTabWidget* pages() const { return Pages; }
    OnlineCoursePage* online_course_page() const { return OnlinePage; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
    void take_language(LanguageChoice choice);
    void fill(const SettingsValues& v);
    void browse();
    void open_reset();
    void confirm();

    Station& station_;
    Tfrm_reset* reset_ = nullptr;
    std::function<void(LanguageChoice)> languageChosen_;

    QTabWidget* Pages = nullptr;
    QLineEdit* MMSIEdit = nullptr;
    QComboBox* VersionBox = nullptr;
    QSpinBox* UtcSpin = nullptr;
    QCheckBox* GpsBox = nullptr;
    QLabel* ControllerLabels[3] = {};  // of the MMSI, the version and the UTC difference
    QGroupBox* ColourGroup = nullptr;
    QRadioButton* YellowButton = nullptr;
    QRadioButton* WhiteButton = nullptr;
    QPushButton* ResetButton = nullptr;
    QCheckBox* KeyBeepBox = nullptr;
    QCheckBox* SignalBox = nullptr;
    QLabel* ExchangeLabel = nullptr;
    QLineEdit* ExchangeEdit = nullptr;
    QPushButton* BrowseButton = nullptr;
    QLabel* ConfigLabel = nullptr;
    QLineEdit* ConfigEdit = nullptr;
    QLabel* LanguageLabel = nullptr;
    QComboBox* LanguageBox = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* AbortButton = nullptr;
    OnlineCoursePage* OnlinePage = nullptr;
};

}  // namespace brelvan
