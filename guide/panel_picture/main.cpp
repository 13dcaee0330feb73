// brelvan-guide-panel: the guide's picture of the front panel. It draws the panel's skin and
// puts a numbered mark on every key, the knob and the display, at the places the panel
// window itself takes from its rectangle table, so that the picture always shows the keys
// where the program has them. The guide's key table names the keys by these numbers.
//
//   brelvan-guide-panel SKIN.svg OUT.png [LCD.png]
//
// LCD.png, a picture of the screen tool, is drawn into the display window (stretched to it).
// Exit 0 when the picture was written, 1 when the skin could not be read or the picture not
// written, 2 for a usage error.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

#include "guide/panel_picture/panel_marks.h"
#include "panel/core/panel_layout.h"

namespace {

using namespace brelvan;

// One and a half times the design size: wide enough to read the keys' lettering, narrow
// enough to fit the guide's window beside its key table.
constexpr double kScale = 1.5;

// A round mark with its number, white on the guide's red, centred on a point.
void draw_mark(QPainter& painter, QPointF centre, int number) {
    constexpr double radius = 5.5 * kScale;
    painter.setPen(QPen(Qt::white, 2.0));
    painter.setBrush(QColor(200, 30, 30));
    painter.drawEllipse(centre, radius, radius);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(static_cast<int>(6.5 * kScale));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                     Qt::AlignCenter, QString::number(number));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: brelvan-guide-panel SKIN.svg OUT.png [LCD.png]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QSvgRenderer skin(QString::fromLocal8Bit(argv[1]));
    if (!skin.isValid()) {
        std::fprintf(stderr, "brelvan-guide-panel: cannot read the skin %s\n", argv[1]);
        return 1;
    }
    QImage picture(static_cast<int>(kPanelDesignWidth * kScale),
                   static_cast<int>(kPanelDesignHeight * kScale), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    skin.render(&painter, QRectF(0, 0, picture.width(), picture.height()));
    if (argc == 4) {
        const QImage lcd(QString::fromLocal8Bit(argv[3]));
        if (lcd.isNull()) {
            std::fprintf(stderr, "brelvan-guide-panel: cannot read the LCD picture %s\n", argv[3]);
            return 1;
        }
        const PanelRect display = designer_rectangle(PICTURE_DISPLAY);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(display.left * kScale, display.top * kScale,
                                 display.width * kScale, display.height * kScale),
                          lcd);
    }

    for (const PanelMark& mark : kPanelMarks) {
        const PanelPoint at = mark_point(mark);
        draw_mark(painter, QPointF(at.x * kScale, at.y * kScale), mark.number);
    }
    painter.end();
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "brelvan-guide-panel: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
