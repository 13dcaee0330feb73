#include "panel/qt/picture_store.h"

#include <QPainter>
#include <QSvgRenderer>
#include <utility>

// The embedded fonts and pictures live in a static library; this makes them known.
static void init_lcd_resources() {
    Q_INIT_RESOURCE(lcd_resources);
}

namespace brelvan {

void PictureStore::add(const std::string& name, QImage picture) {
    pictures_[name] = std::move(picture).convertToFormat(QImage::Format_RGB32);
}

bool PictureStore::add_svg(const std::string& name, const QString& path, QSize designSize) {
    if (designSize.isEmpty()) return false;
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return false;
    QImage picture(designSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(designSize)));
    }
    // The LCD pictures are monochrome: whatever the renderer left grey becomes black or white.
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            line[x] = qGray(line[x]) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    add(name, std::move(picture));
    return true;
}

const QImage* PictureStore::find(const std::string& name) const {
    const auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

bool load_lcd_pictures(PictureStore& store) {
    init_lcd_resources();
    const bool regler =
        store.add_svg("Regler_image", QStringLiteral(":/lcd_pictures/regler_image.svg"),
                      QSize(kReglerWidth, kReglerHeight));
    const bool speaker =
        store.add_svg("Lautsprecher_Image", QStringLiteral(":/lcd_pictures/lautsprecher_image.svg"),
                      QSize(kLautsprecherWidth, kLautsprecherHeight));
    return regler && speaker;
}

}  // namespace brelvan
