#include "shell/tfrm_text.h"

#include <QEvent>
#include <QFontDatabase>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "panel/qt/qt_lcd_surface.h"

namespace brelvan {

Tfrm_text::Tfrm_text(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_text"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // No cursor, no selection, no context menu with "Select All": the lines are only shown.
    Memo1->setTextInteractionFlags(Qt::NoTextInteraction);
    Memo1->setContextMenuPolicy(Qt::NoContextMenu);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The labels' dots line up the values in a fixed-width font.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    retranslate();
}

// The window's own title only: the lines it shows are the set's output and stay as printed.
void Tfrm_text::retranslate() {
    setWindowTitle(tr("Klartextausgabe"));
    // The child window of the main window's frame carries the same title.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowTitle(windowTitle());
}

void Tfrm_text::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void Tfrm_text::clear_output() {
    Memo1->clear();
}

void Tfrm_text::add_line(const std::string& line) {
    Memo1->appendPlainText(cp1252_to_qstring(line));
}

QStringList Tfrm_text::lines() const {
    const QString text = Memo1->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

}  // namespace brelvan
