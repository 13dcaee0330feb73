// "Ruf senden": one call of any kind the instructor composes, every field of its record. Only
// the fields the chosen kind carries are enabled; each field is checked as it is typed, the
// way the set checks it (CallForm), with the message beside the field, and "Senden" is
// enabled only while the call is whole. Send appends the record to the exchange file as the
// command form "send" does (or hands it to the sender given, e.g. a broker channel's); a
// failed append or publication is shown with the system's error text.
#pragma once

#include <QDialog>
#include <QString>
#include <map>
#include <optional>
#include <string>

#include "instructor/call_form.h"
#include "instructor/class_list.h"
#include "instructor_window/call_sender.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brelvan {

class ComposeDialog final : public QDialog {
    Q_OBJECT

  public:
    // `coastStation`: the sender when the instructor gives none (empty: the sender must be
    // given).
    ComposeDialog(const ClassList& classList, std::string coastStation, QString exchangeFolder,
                  QWidget* parent = nullptr);

    // The call goes to the sender instead of the exchange folder's file.
    void set_sender(CallSender sender) { sender_ = std::move(sender); }

    // Fills the fields from a form (the fields it leaves absent stay as they are).
    void prefill(const CallForm& form);
    // The form as the fields stand now.
    CallForm form() const;
    // The call as composed now, and the message shown beside each field (by field name).
    const ComposedCall& composed() const { return composed_; }
    QString message_of(const std::string& field) const;

    // Appends the call (or hands it to the sender); true when it went out.
    bool send();

    // The widgets, by their field names in the exercise files ("call", "from", "to",
    // "category", "nature", "channel", "lat", "lon", "time", "comply", "reason",
    // "distress_mmsi").
    QWidget* field(const std::string& name) const;
    QPushButton* send_button() const { return send_; }
    QString send_error() const;

  signals:
    void sent(const brelvan::EtherRecord& record);

  private:
    void update();

    const ClassList& classList_;
    std::string coastStation_;
    QString folder_;
    CallSender sender_;
    QComboBox* call_ = nullptr;
    QLineEdit* from_ = nullptr;
    QComboBox* to_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* nature_ = nullptr;
    QLineEdit* channel_ = nullptr;
    QLineEdit* lat_ = nullptr;
    QLineEdit* lon_ = nullptr;
    QLineEdit* time_ = nullptr;
    QComboBox* comply_ = nullptr;
    QComboBox* reason_ = nullptr;
    QLineEdit* distress_ = nullptr;
    QPushButton* send_ = nullptr;
    QLabel* error_ = nullptr;
    std::map<std::string, QWidget*> fields_;
    std::map<std::string, QLabel*> messages_;
    ComposedCall composed_;
};

// The MMSI a destination field holds: the text up to its first space ("211999990 Anna").
std::string mmsi_of_choice(const QString& text);

}  // namespace brelvan
