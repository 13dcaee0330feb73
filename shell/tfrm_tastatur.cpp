/*
 * Turns two constant tables into one rich text and shows it in a modal dialog with a single
 * button. Translation happens when the text is built, so help_text() gives the language in force
 * at each call. The constructor and every language change go through retranslate(), which replaces
 * the whole text.
 */
#include "shell/tfrm_tastatur.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

#include "shell/program_language.h"

namespace brelvan {
namespace {

// One table row: the key or control on the left, its effect on the right. Both go into HTML
// unescaped, so umlauts and quotes are written as entities, and a plain "<" or "&" would have to
// be one too. Entries without the translation marker, such as "M" and "MENU", also pass through
// tr(), which returns them unchanged when it finds no translation.
struct HelpRow {
    const char* what;
    const char* does;
};

// The PC keys work while the controller window has the keyboard focus (a click on the panel).
constexpr HelpRow kPcKeys[] = {
    {QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "F1 bis F4"),
     QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur",
                       "die vier Softkeys unter dem Display (von links)")},
    {QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "Pfeiltasten"),
     QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "die Pfeiltasten des Ger&auml;ts")},
    {QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "Eingabetaste"), "ENT"},
    {"M", "MENU"},
    {"C", "CLEAR"},
    {QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "0 bis 9"),
     QT_TRANSLATE_NOOP(
         "brelvan::Tfrm_tastatur",
         "Ziffern in jeder Eingabe mit der Bildschirmtastatur (MMSI, Name, Kanalname, Position, "
         "Zeit), dort wo die Tastatur eine Ziffer annimmt; der UTC-Offset nimmt keine Ziffern, er "
         "wird mit den Pfeiltasten eingestellt")},
    {"F12", QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "zur&uuml;ck zur Kanalanzeige")},
    {QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "Strg+Alt+E"),
     QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur",
                       "Men&uuml; &bdquo;Extras&ldquo; ein- oder ausblenden")},
};

// The mouse table, built by the same rows() as the keys above. The &nbsp; keeps a number and its
// unit on one line when the label wraps.
constexpr HelpRow kPanel[] = {
    {QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "Tasten"),
     QT_TRANSLATE_NOOP(
         "brelvan::Tfrm_tastatur",
         "mit der Maus anklicken; CH16/C kurz: Kanal 16, 2&nbsp;s gehalten: Anrufkanal")},
    {QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "Drehknopf, Mitte dr&uuml;cken"),
     QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur",
                       "Lautst&auml;rke und Rauschsperre, in Men&uuml;s wie ENT")},
    {QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "Drehknopf, Mitte 1,5&nbsp;s halten"),
     QT_TRANSLATE_NOOP(
         "brelvan::Tfrm_tastatur",
         "Ger&auml;t aus- und wieder einschalten (Ein/Aus-Zeichen und &bdquo;1,5 s&ldquo; neben "
         "dem Knopf)")},
    {QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "Drehknopf drehen"),
     QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur",
                       "am Rand fassen und im Kreis ziehen: Pegel und Auswahl")},
    {QT_TRANSLATE_NOOP("brelvan::Tfrm_tastatur", "Notruftaste (DISTRESS)"),
     QT_TRANSLATE_NOOP(
         "brelvan::Tfrm_tastatur",
         "unter einer Klappe, die sich beim Dr&uuml;cken &ouml;ffnet; 4&nbsp;s gedr&uuml;ckt "
         "halten l&ouml;st den Notalarm aus (in Kanalgruppe DSC)")},
};

// Takes a half-open range, so last is not read and an empty range gives an empty string. The pair
// {"M", "MENU"} becomes a row with a bold M in the first cell and MENU in the second. Both texts
// go into one arg() call, which fills the places in a single pass: a "%2" inside the first text
// would not be taken for a place to fill.
QString rows(const HelpRow* first, const HelpRow* last) {
    QString html;
    for (const HelpRow* row = first; row != last; ++row) {
        html +=
            QStringLiteral("<tr><td style=\"padding-right:12px\"><b>%1</b></td><td>%2</td></tr>")
                .arg(Tfrm_tastatur::tr(row->what), Tfrm_tastatur::tr(row->does));
    }
    return html;
}

}  // namespace

// Static, so the text can be had without a window. The final arg() belongs to the last tr() alone
// and puts the two-copies message into that sentence; the table texts are already complete and not
// searched for places.
QString Tfrm_tastatur::help_text() {
    return QStringLiteral("<p>") + tr("<b>PC-Tasten</b> (im Controller-Fenster)") +
           QStringLiteral("</p><table>") + rows(std::begin(kPcKeys), std::end(kPcKeys)) +
           QStringLiteral("</table><p><b>") + tr("Maus") + QStringLiteral("</b></p><table>") +
           rows(std::begin(kPanel), std::end(kPanel)) + QStringLiteral("</table><p>") +
           tr("Das Programm l&auml;uft je Benutzer h&ouml;chstens zweimal "
              "(Kopie 1 und 2, jede mit eigenen Einstellungen); ein dritter Start "
              "endet mit &bdquo;%1&ldquo;")
               .arg(two_copies_message()) +
           QStringLiteral("</p>");
}

Tfrm_tastatur::Tfrm_tastatur(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_tastatur"));
    setModal(true);

    HelpText = new QLabel(this);
    HelpText->setObjectName(QStringLiteral("HelpText"));
    // Set explicitly, so the display does not depend on Qt guessing from the content whether it is
    // HTML.
    HelpText->setTextFormat(Qt::RichText);
    HelpText->setWordWrap(true);
    // A label that wraps can be laid out narrow and tall; the minimum keeps the table cells
    // readable.
    HelpText->setMinimumWidth(460);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // The Enter key closes the window too.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HelpText);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    retranslate();
}

// Needs the label and the button to exist, which is why the constructor calls it last.
void Tfrm_tastatur::retranslate() {
    setWindowTitle(tr(kKeyboardHelpTitle));
    HelpText->setText(help_text());
    BitBtn1->setText(tr("OK"));
}

// Qt sends LanguageChange when a translator is installed or removed. The base class gets every
// event, this one included.
void Tfrm_tastatur::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

}  // namespace brelvan
