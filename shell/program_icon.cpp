/*
 * Supplies an icon whose pictures are rendered from the embedded SVG on request. A request goes
 * from paint() to pixmap(), which picks one of the offered sizes, renders it and then brings it to
 * the size actualSize() promises. The engine caches nothing, so each non-empty request parses the
 * SVG anew.
 */
#include "shell/program_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

namespace brelvan {
namespace {

QString icon_file() {
    return QStringLiteral(":/program/brelvan-sim.svg");
}

// The picture at one of the icon's sizes, the whole square filled by the drawing.
QPixmap draw_icon(QSvgRenderer& renderer, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter must let go of the image before its pixels are moved into the pixmap.
    painter.end();
    return QPixmap::fromImage(std::move(image));
}

// The smallest offered size that covers the request, else the largest: a request between
// the sizes gets the next larger picture scaled down, as an icon of fixed pictures does.
QSize best_size(QSize wanted) {
    const QList<QSize> sizes = program_icon_sizes();
    for (const QSize& size : sizes) {
        if (size.width() >= wanted.width() && size.height() >= wanted.height()) return size;
    }
    return sizes.back();
}

class ProgramIconEngine final : public QIconEngine {
  public:
    QIconEngine* clone() const override { return new ProgramIconEngine; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return program_icon_sizes(); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // A picture is never enlarged: 300x300 yields 256x256. A larger one is fitted with its
        // square shape kept, so 100x20 picks 128x128 and answers 20x20.
        const QSize best = best_size(size);
        return best.width() <= size.width() && best.height() <= size.height()
                   ? best
                   : best.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (size.isEmpty()) return {};
        QSvgRenderer renderer(icon_file());
        if (!renderer.isValid()) return {};
        QPixmap picture = draw_icon(renderer, best_size(size));
        const QSize actual = actualSize(size, mode, state);
        // The actual size is already square, so ignoring the aspect ratio distorts nothing and
        // hits the promised size exactly.
        if (picture.size() != actual) {
            picture = picture.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (mode != QIcon::Normal) {
            if (const QStyle* style = QApplication::style()) {
                QStyleOption option;
                option.palette = QApplication::palette();
                const QPixmap generated = style->generatedIconPixmap(mode, picture, &option);
                if (!generated.isNull()) picture = generated;
            }
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap picture = pixmap(rect.size(), mode, state);
        if (picture.isNull()) return;
        // The picture can be smaller than the rectangle, so it is centred at its own size instead
        // of being stretched.
        QRect target(QPoint(0, 0), picture.size());
        target.moveCenter(rect.center());
        painter->drawPixmap(target, picture);
    }
};

}  // namespace

QList<QSize> program_icon_sizes() {
    return {QSize(16, 16), QSize(32, 32),   QSize(48, 48),
            QSize(64, 64), QSize(128, 128), QSize(256, 256)};
}

QIcon program_icon() {
    // An icon with an engine does not count as null even if it draws nothing, so the file is
    // tested first and callers can rely on isNull().
    if (!QSvgRenderer(icon_file()).isValid()) return {};
    return QIcon(new ProgramIconEngine);
}

}  // namespace brelvan
