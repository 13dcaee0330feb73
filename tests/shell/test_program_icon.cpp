// The program's icon, drawn when asked for, gives the window system the same pictures as an
// icon that keeps one finished picture for each of its sizes.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "common/test_application.h"
#include "shell/program_icon.h"

namespace brelvan {
namespace {

// An icon of finished pictures, one for each offered size.
QIcon icon_of_kept_pictures() {
    QSvgRenderer renderer(QStringLiteral(":/program/brelvan-sim.svg"));
    QIcon icon;
    for (const QSize& size : program_icon_sizes()) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QImage picture(const QIcon& icon, int size, QIcon::Mode mode) {
    return icon.pixmap(QSize(size, size), 1.0, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(ProgramIcon, OffersTheSizesTheWindowSystemTakes) {
    test_application();
    const QIcon icon = program_icon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), icon_of_kept_pictures().availableSizes());
}

// Every offered size, sizes between them and beyond them (scaled from the next larger
// picture), and the disabled look.
TEST(ProgramIcon, SamePicturesAsKeptOnes) {
    test_application();
    const QIcon drawn = program_icon();
    const QIcon kept = icon_of_kept_pictures();
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        for (const int size : {16, 24, 32, 48, 64, 100, 128, 256, 300}) {
            const QImage expected = picture(kept, size, mode);
            const QImage actual = picture(drawn, size, mode);
            ASSERT_FALSE(expected.isNull()) << size;
            EXPECT_EQ(actual.size(), expected.size()) << size << " mode " << mode;
            EXPECT_TRUE(actual == expected) << size << " mode " << mode;
            EXPECT_EQ(drawn.actualSize(QSize(size, size), mode),
                      kept.actualSize(QSize(size, size), mode))
                << size;
        }
    }
}

}  // namespace
}  // namespace brelvan
