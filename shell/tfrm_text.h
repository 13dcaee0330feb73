// The plain-text window "Klartextausgabe": the last transmitted call in readable form, one
// field a line, and any error its transmission met. The user can neither type nor select in
// it. Its place is the main window's business (a child window of the frame).
#pragma once

#include <QStringList>
#include <QWidget>
#include <string>

#include "ether/plain_text.h"

class QPlainTextEdit;

namespace brelvan {

class Tfrm_text final : public QWidget, public PlainTextOutput {
    Q_OBJECT

  public:
    explicit Tfrm_text(QWidget* parent = nullptr);

    void clear_output() override;
    // A line of cp1252 text.
    void add_line(const std::string& line) override;

    QStringList lines() const;
    QPlainTextEdit* text_area() const { return Memo1; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
    QPlainTextEdit* Memo1 = nullptr;
};

}  // namespace brelvan
