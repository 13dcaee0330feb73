/*
 * Keeps named pictures in 32-bit colour and fills the store with the LCD's embedded SVG drawings.
 * load_lcd_pictures registers the resources, then has add_svg render each drawing at its fixed
 * size, reduce it to black and white and pass it to add; find looks it up by name.
 */
#include "panel/qt/picture_store.h"

#include <QPainter>
#include <QSvgRenderer>
#include <utility>

// The embedded fonts and pictures live in a static library; this makes them known.
static void init_lcd_resources() {
    Q_INIT_RESOURCE(lcd_resources);
    Q_INIT_RESOURCE(panel_resources);
}

namespace brelvan {

void PictureStore::add(const std::string& name, QImage picture) {
    // A picture already stored under the name is replaced.
    pictures_[name] = std::move(picture).convertToFormat(QImage::Format_RGB32);
}

bool PictureStore::add_svg(const std::string& name, const QString& path, QSize designSize) {
    if (designSize.isEmpty()) return false;
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return false;
    QImage picture(designSize, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and parts the drawing leaves transparent have to come
    // out white.
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are rewritten and the image is moved
        // away.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(designSize)));
    }
    // The LCD pictures are monochrome: whatever the renderer left grey becomes black or white.
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // The threshold splits the range in half: grey 127 turns black, 128 white.
            line[x] = qGray(line[x]) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    add(name, std::move(picture));
    return true;
}

const QImage* PictureStore::find(const std::string& name) const {
    const auto it = pictures_.find(name);
    // Points at the stored picture itself, not a copy; an unknown name gives null.
    return it == pictures_.end() ? nullptr : &it->second;
}

bool load_lcd_pictures(PictureStore& store) {
    init_lcd_resources();
    const struct {
        const char* name;
        const char* file;
        QSize size;
    } pictures[] = {
        {"Regler_image", ":/lcd_pictures/regler_image.svg", QSize(kReglerWidth, kReglerHeight)},
        {"Lautsprecher_Image", ":/lcd_pictures/lautsprecher_image.svg",
         QSize(kLautsprecherWidth, kLautsprecherHeight)},
        {"Lautspecher_Menue_Image", ":/panel/speaker_small.svg",
         QSize(kLautspecherMenueWidth, kLautspecherMenueHeight)},
        {"PA_Image", ":/panel/pa.svg", QSize(kPaWidth, kPaHeight)},
        {"aquaquake_Image", ":/panel/aquaquake.svg", QSize(kAquaquakeWidth, kAquaquakeHeight)},
        {"Horn_Image", ":/panel/horn.svg", QSize(kHornWidth, kHornHeight)},
    };
    bool complete = true;
    for (const auto& picture : pictures) {
        // A failed picture does not stop the loop, so the others are still loaded and the result
        // only tells that one is absent.
        if (!store.add_svg(picture.name, QString::fromLatin1(picture.file), picture.size))
            complete = false;
    }
    return complete;
}

}  // namespace brelvan
