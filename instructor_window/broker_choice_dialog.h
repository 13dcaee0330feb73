// "Broker-Kanal wählen": the broker's address, the course's channel, the user, the password
// file and the CA file, as the command line's --broker, --broker-channel, --user,
// --password-file and --ca-file name them. The dialog only gathers them; the window checks
// them as the command line's are checked. No password is typed here: a password file is named.
#pragma once

#include <QDialog>

#include "instructor_window/instructor_window.h"

class QLineEdit;

namespace brelvan {

class BrokerChoiceDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit BrokerChoiceDialog(const BrokerChoice& choice, QWidget* parent = nullptr);

    BrokerChoice choice() const;
    // The fields by the command line's option names ("broker", "broker_channel", "user",
    // "password_file", "ca_file").
    QLineEdit* field(const char* name) const;

  private:
    QLineEdit* url_ = nullptr;
    QLineEdit* channel_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLineEdit* passwordFile_ = nullptr;
    QLineEdit* caFile_ = nullptr;
};

}  // namespace brelvan
