/*
 * Shows five text fields filled from a broker choice and hands back what stands in them. OK and
 * Cancel only close the dialog with their result; the caller reads choice() afterwards and judges
 * the values itself.
 */
#include "instructor_window/broker_choice_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brelvan {

BrokerChoiceDialog::BrokerChoiceDialog(const BrokerChoice& choice, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Broker-Kanal wählen"));
    // The object name given here is the key that field() searches by, so the two must stay in
    // step.
    const auto edit = [this](const QString& text, const char* name) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    url_ = edit(choice.url, "broker");
    url_->setPlaceholderText(QStringLiteral("mqtts://broker.example.org:8883"));
    channel_ = edit(choice.channel, "broker_channel");
    user_ = edit(choice.user, "user");
    passwordFile_ = edit(choice.passwordFile, "password_file");
    caFile_ = edit(choice.caFile, "ca_file");

    auto* form = new QFormLayout;
    form->addRow(tr("&Adresse:"), url_);
    form->addRow(tr("&Kanal:"), channel_);
    form->addRow(tr("&Benutzer:"), user_);
    form->addRow(tr("&Passwortdatei:"), passwordFile_);
    form->addRow(tr("&CA-Datei:"), caFile_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Constructed on the dialog, this layout becomes the dialog's own and takes the form layout
    // in.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Blanks around an entry are dropped, so a field of blanks alone comes back empty. The order must
// match the members of BrokerChoice.
BrokerChoice BrokerChoiceDialog::choice() const {
    return {url_->text().trimmed(), channel_->text().trimmed(), user_->text().trimmed(),
            passwordFile_->text().trimmed(), caFile_->text().trimmed()};
}

// Returns null for a name that none of the five fields carries.
QLineEdit* BrokerChoiceDialog::field(const char* name) const {
    for (QLineEdit* e : {url_, channel_, user_, passwordFile_, caFile_}) {
        if (e->objectName() == QLatin1String(name)) return e;
    }
    return nullptr;
}

}  // namespace brelvan
