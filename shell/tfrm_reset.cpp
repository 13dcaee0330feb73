/*
 * Runs a modal dialog whose five tick boxes decide what reset_station() clears. The box index ties
 * everything together: captions, object names and choice() depend on the same order. Each showing
 * unticks the boxes, so a choice lasts from one showing to the next. Confirming reads the boxes
 * once, clears, then closes the dialog.
 */
#include "shell/tfrm_reset.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "controller/controller.h"
#include "shell/title_bar_only.h"

namespace brelvan {
namespace {

// Marked for translation here and looked up by tr() in retranslate(), so the context must stay the
// class's full name. A new caption needs the same position as its name below and its field in
// choice().
constexpr std::array<const char*, 5> kBoxCaptions{
    QT_TRANSLATE_NOOP("brelvan::Tfrm_reset", "Individual-ID"),
    QT_TRANSLATE_NOOP("brelvan::Tfrm_reset", "Group-ID"),
    QT_TRANSLATE_NOOP("brelvan::Tfrm_reset", "Received Calls"),
    QT_TRANSLATE_NOOP("brelvan::Tfrm_reset", "Transmitted Calls"),
    QT_TRANSLATE_NOOP("brelvan::Tfrm_reset", "Controller-Options")};
constexpr std::array<const char*, 5> kBoxNames{"IndividualIdBox", "GroupIdBox", "ReceivedCallsBox",
                                               "TransmittedCallsBox", "ControllerOptionsBox"};

}  // namespace

// Half the frame's size is taken off the screen's middle. On a free area of 1920 x 1080 at 0,0 the
// centre is 959,539, so a 300 x 200 window goes to 809,439. With no screen at all it stays where
// it is.
void centre_on_screen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QSize size = window.frameGeometry().size();
    window.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

Tfrm_reset::Tfrm_reset(Station& station, Controller& controller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      station_(station),
      controller_(controller) {
    setObjectName(QStringLiteral("frm_reset"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = new QCheckBox(this);
        boxes_[i]->setObjectName(QString::fromLatin1(kBoxNames[i]));
        layout->addWidget(boxes_[i]);
    }

    ResetButton = new QPushButton(this);
    ResetButton->setObjectName(QStringLiteral("ResetButton"));
    AbortButton = new QPushButton(this);
    AbortButton->setObjectName(QStringLiteral("AbortButton"));
    connect(ResetButton, &QPushButton::clicked, this, &Tfrm_reset::do_reset);
    connect(AbortButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ResetButton);
    buttons->addWidget(AbortButton);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // A dialog of fixed size: no window manager offers to resize or maximise it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because it writes to the boxes and buttons created above.
    retranslate();
}

void Tfrm_reset::retranslate() {
    setWindowTitle(tr("Reset"));
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(tr(kBoxCaptions[i]));
    ResetButton->setText(tr("Reset"));
    AbortButton->setText(tr("Abbruch"));
}

void Tfrm_reset::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

ResetChoice Tfrm_reset::choice() const {
    ResetChoice c;
    c.individualIds = boxes_[0]->isChecked();
    c.groupIds = boxes_[1]->isChecked();
    c.receivedCalls = boxes_[2]->isChecked();
    c.transmittedCalls = boxes_[3]->isChecked();
    c.controllerOptions = boxes_[4]->isChecked();
    return c;
}

// Clearing here and not in the constructor keeps the ticks of an earlier showing from being
// applied again.
void Tfrm_reset::showEvent(QShowEvent* event) {
    for (QCheckBox* box : boxes_)
        box->setChecked(false);
    boxes_[0]->setFocus();
    centre_on_screen(*this);
    ask_for_title_bar_only(*this);
    QDialog::showEvent(event);
}

// The dialog is accepted after the clearing, so a caller that sees it accepted finds the data
// already reset.
void Tfrm_reset::do_reset() {
    const ResetChoice c = choice();
    reset_station(station_, c);
    // The address list a call offers starts afresh.
    if (c.controllerOptions) controller_.texts().stationCount = 0;
    accept();
}

}  // namespace brelvan
