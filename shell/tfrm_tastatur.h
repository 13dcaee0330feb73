// The window of "&Hilfe" > "Tastatur und Bedienung": how the set is switched on and worked with
// the mouse and the PC keys, the covered distress key, and the limit of two copies. A new user
// finds here what the panel does not say.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace brelvan {

// The window's title and the menu item that opens it (its source text for the translation).
inline constexpr const char* kKeyboardHelpTitle =
    QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "Tastatur und Bedienung");

class Tfrm_tastatur final : public QDialog {
    Q_OBJECT

  public:
    explicit Tfrm_tastatur(QWidget* parent = nullptr);

    // The text the window shows (rich text).
    static QString help_text();
    QPushButton* ok_button() const { return BitBtn1; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();

    QLabel* HelpText = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

}  // namespace brelvan
