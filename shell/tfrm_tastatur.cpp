#include "shell/tfrm_tastatur.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

#include "shell/start_sequence.h"

namespace brelvan {
namespace {

struct HelpRow {
    const char* what;
    const char* does;
};

// The PC keys work while the controller window has the keyboard focus (a click on the panel).
constexpr HelpRow kPcKeys[] = {
    {"F1 bis F4", "die vier Softkeys unter dem Display (von links)"},
    {"Pfeiltasten", "die Pfeiltasten des Ger&auml;ts"},
    {"Eingabetaste", "ENT"},
    {"M", "MENU"},
    {"C", "CLEAR"},
    {"0 bis 9",
     "Ziffern in jeder Eingabe mit der Bildschirmtastatur (MMSI, Name, Kanalname, Position, "
     "Zeit), dort wo die Tastatur eine Ziffer annimmt; der UTC-Offset nimmt keine Ziffern, er "
     "wird mit den Pfeiltasten eingestellt"},
    {"F12", "zur&uuml;ck zur Kanalanzeige"},
    {"Strg+Alt+E", "Men&uuml; &bdquo;Extras&ldquo; ein- oder ausblenden"},
};

constexpr HelpRow kPanel[] = {
    {"Tasten", "mit der Maus anklicken; CH16/C kurz: Kanal 16, 2&nbsp;s gehalten: Anrufkanal"},
    {"Drehknopf, Mitte dr&uuml;cken", "Lautst&auml;rke und Rauschsperre, in Men&uuml;s wie ENT"},
    {"Drehknopf, Mitte 1,5&nbsp;s halten",
     "Ger&auml;t aus- und wieder einschalten (Ein/Aus-Zeichen und &bdquo;1,5 s&ldquo; neben "
     "dem Knopf)"},
    {"Drehknopf drehen", "am Rand fassen und im Kreis ziehen: Pegel und Auswahl"},
    {"Notruftaste (DISTRESS)",
     "unter einer Klappe, die sich beim Dr&uuml;cken &ouml;ffnet; 4&nbsp;s gedr&uuml;ckt "
     "halten l&ouml;st den Notalarm aus (in Kanalgruppe DSC)"},
};

QString rows(const HelpRow* first, const HelpRow* last) {
    QString html;
    for (const HelpRow* row = first; row != last; ++row) {
        html +=
            QStringLiteral("<tr><td style=\"padding-right:12px\"><b>%1</b></td><td>%2</td></tr>")
                .arg(QString::fromLatin1(row->what), QString::fromLatin1(row->does));
    }
    return html;
}

}  // namespace

QString Tfrm_tastatur::help_text() {
    return QStringLiteral("<p><b>PC-Tasten</b> (im Controller-Fenster)</p><table>") +
           rows(std::begin(kPcKeys), std::end(kPcKeys)) +
           QStringLiteral("</table><p><b>Maus</b></p><table>") +
           rows(std::begin(kPanel), std::end(kPanel)) +
           QStringLiteral(
               "</table><p>Das Programm l&auml;uft je Benutzer h&ouml;chstens zweimal "
               "(Kopie 1 und 2, jede mit eigenen Einstellungen); ein dritter Start "
               "endet mit &bdquo;%1&ldquo;</p>")
               .arg(QString::fromLatin1(kTwoCopiesMessage.data(),
                                        static_cast<qsizetype>(kTwoCopiesMessage.size())));
}

Tfrm_tastatur::Tfrm_tastatur(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_tastatur"));
    setWindowTitle(QString::fromLatin1(kKeyboardHelpTitle));
    setModal(true);

    HelpText = new QLabel(help_text(), this);
    HelpText->setObjectName(QStringLiteral("HelpText"));
    HelpText->setTextFormat(Qt::RichText);
    HelpText->setWordWrap(true);
    HelpText->setMinimumWidth(460);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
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
}

}  // namespace brelvan
