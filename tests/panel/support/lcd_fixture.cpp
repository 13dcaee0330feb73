/*
 * Builds the LCD test rig and reads the drawn image back pixel by pixel. The tests fill the
 * display buffer, let the Lcd draw, then count colours or measure ink. Colour comparisons ignore
 * the alpha byte.
 */
#include "panel/support/lcd_fixture.h"

#include <QColor>
#include <memory>

namespace brelvan {

LcdRig::LcdRig() : surface(fonts, pictures, [this] { ++presents; }), lcd(recorder, station) {
    station.glyphTable = wingdings_glyph_table();
    load_lcd_pictures(pictures);
}

// The application object must exist before the rig, whose members load Qt fonts and pictures;
// hence the rig is built here and not as a direct member.
LcdFixture::LcdFixture() {
    test_application();
    rig_ = std::make_unique<LcdRig>();
}

// An empty attribute leaves the old attribute row in place. Rows outside the buffer throw through
// at().
void LcdFixture::set_row(int row, const std::string& text, const std::string& attr) {
    buffer().text.at(static_cast<std::size_t>(row - 1)) = text;
    if (!attr.empty()) buffer().attr.at(static_cast<std::size_t>(row - 1)) = attr;
}

int LcdFixture::count_colour(const QRect& area, Rgb colour) const {
    const QRect clipped = area.intersected(image().rect());
    const QRgb wanted = qRgb(colour.r, colour.g, colour.b);
    int count = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if ((image().pixel(x, y) & 0xFFFFFFu) == (wanted & 0xFFFFFFu)) ++count;
        }
    }
    return count;
}

QRect LcdFixture::ink_box(const QRect& area) const {
    const QRect clipped = area.intersected(image().rect());
    QRect box;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if ((image().pixel(x, y) & 0xFFFFFFu) == 0u) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

std::set<QRgb> LcdFixture::colours() const {
    std::set<QRgb> result;
    for (int y = 0; y < image().height(); ++y) {
        for (int x = 0; x < image().width(); ++x)
            result.insert(image().pixel(x, y) & 0xFFFFFFu);
    }
    return result;
}

// Rows and columns count from 1: row 2, column 3 starts at (20, 18).
QRect LcdFixture::cell(int row, int column) {
    return QRect(8 * column - 4, 14 * (row - 1) + 4, 8, 14);
}

}  // namespace brelvan
