// The info dialog of "&Hilfe" > "&Info": the program icon, name and version, and OK.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace brelvan {

inline constexpr const char* kProgramName = "Brelvan-Sim 423/323";
inline constexpr const char* kProgramVersion = "1.50";

class Tfrm_info final : public QDialog {
    Q_OBJECT

  public:
    explicit Tfrm_info(QWidget* parent = nullptr);

    QPushButton* ok_button() const { return BitBtn1; }

  protected:
    void changeEvent(QEvent* event) override;
    // The program icon as it is when the dialog shows.
    void showEvent(QShowEvent* event) override;

  private:
    void retranslate();
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

}  // namespace brelvan
