/*
 * Builds a small modal dialog with fixed program texts, an icon and one button that accepts it.
 * Translatable texts are set apart from the layout, so a language change replaces them in place,
 * while the icon is fetched anew at each show.
 */
#include "shell/tfrm_info.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brelvan {
namespace {

// Used for both the label and the pixmap, so the icon fits its place.
constexpr int kIconSize = 32;

}  // namespace

Tfrm_info::Tfrm_info(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_info"));
    setModal(true);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setFixedSize(kIconSize, kIconSize);

    ProductName = new QLabel(QString::fromLatin1(kProgramName), this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    Version = new QLabel(QString::fromLatin1(kProgramVersion), this);
    Version->setObjectName(QStringLiteral("Version"));

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Enter closes the dialog as a click on the button does.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(ProductName);
    texts->addWidget(Version);
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    setSizeGripEnabled(false);
    // Needs BitBtn1, so it runs after the button is created.
    retranslate();
}

// The program's name and version are its own and stay as they are.
void Tfrm_info::retranslate() {
    setWindowTitle(tr("Info"));
    BitBtn1->setText(tr("OK"));
}

void Tfrm_info::changeEvent(QEvent* event) {
    // Qt sends this event when a translator is installed or removed, so an open dialog changes
    // language at once.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void Tfrm_info::showEvent(QShowEvent* event) {
    // Read here rather than in the constructor, so an icon set after the dialog was built still
    // appears. With no program icon, the label keeps what it had.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) ProgramIcon->setPixmap(icon.pixmap(kIconSize, kIconSize));
    QDialog::showEvent(event);
}

}  // namespace brelvan
