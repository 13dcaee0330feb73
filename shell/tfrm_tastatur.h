// The window of "&Hilfe" > "Tastatur und Bedienung": how the set is switched on and worked with
// the mouse and the PC keys, the covered distress key, and the limit of two copies. A new user
// finds here what the panel does not say.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace brelvan {

inline constexpr const char* kKeyboardHelpTitle = "Tastatur und Bedienung";

class Tfrm_tastatur final : public QDialog {
    Q_OBJECT

  public:
    explicit Tfrm_tastatur(QWidget* parent = nullptr);

    // The text the window shows (rich text).
    static QString help_text();
    QPushButton* ok_button() const { return BitBtn1; }

  private:
    QLabel* HelpText = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

}  // namespace brelvan
