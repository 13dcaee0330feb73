// The reset dialog "Reset", opened by the settings dialog's "Reset" button: five boxes for
// the individual and group address books, the received and transmitted call logs and the
// controller options. "Reset" clears what is ticked at once (whatever the settings dialog
// decides afterwards), "Abbruch" changes nothing.
#pragma once

#include <QDialog>
#include <array>

#include "station/station_reset.h"

class QCheckBox;
class QPushButton;

namespace brelvan {

class Controller;

class Tfrm_reset final : public QDialog {
    Q_OBJECT

  public:
    Tfrm_reset(Station& station, Controller& controller, QWidget* parent = nullptr);

    // What the boxes ask for now.
    ResetChoice choice() const;

    QCheckBox* box(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    QPushButton* reset_button() const { return ResetButton; }
    QPushButton* abort_button() const { return AbortButton; }

  protected:
    void changeEvent(QEvent* event) override;
    // Every showing starts with all boxes clear, the focus on the first, in the screen's
    // middle.
    void showEvent(QShowEvent* event) override;

  private:
    void retranslate();
    void do_reset();

    Station& station_;
    Controller& controller_;
    std::array<QCheckBox*, 5> boxes_{};
    QPushButton* ResetButton = nullptr;
    QPushButton* AbortButton = nullptr;
};

// Puts a dialog in the middle of the screen it is on.
void centre_on_screen(QWidget& window);

}  // namespace brelvan
