#include "panel/qt/tfrm_images.h"

#include <QPainter>
#include <QSvgRenderer>

// The pictures live in a static library; this makes them known.
static void init_panel_resources() {
    Q_INIT_RESOURCE(panel_resources);
}

namespace brelvan {
namespace {

// What shows when a colour picture cannot be read: the panel's dark grey.
constexpr QRgb kMissingPictureColour = qRgb(43, 45, 49);

}  // namespace

Tfrm_Images::Tfrm_Images() {
    init_panel_resources();
    complete_ = load_lcd_pictures(pictures_);
    skin_ = render_colour_picture(QStringLiteral(":/panel/skin.svg"), kSkinSize);
    distressCover_ =
        render_colour_picture(QStringLiteral(":/panel/distress_cover.svg"), kDistressCoverSize);
}

QImage Tfrm_Images::render_colour_picture(const QString& path, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(kMissingPictureColour);
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        complete_ = false;
        return picture;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return picture;
}

}  // namespace brelvan
