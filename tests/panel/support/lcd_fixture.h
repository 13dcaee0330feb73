// A station and an Lcd drawing on the Qt surface, for tests that read the LCD by its pixels.
// Needs QT_QPA_PLATFORM=offscreen when no display is available.
#pragma once

#include <gtest/gtest.h>

#include "common/test_application.h"

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <memory>
#include <set>
#include <string>

#include "panel/core/lcd.h"
#include "panel/core/recording_surface.h"
#include "panel/qt/lcd_fonts.h"
#include "panel/qt/picture_store.h"
#include "panel/qt/qt_lcd_surface.h"
#include "station/station.h"

namespace brelvan {

// Everything an LCD needs, in construction order.
struct LcdRig {
    LcdRig();

    Station station;
    LcdFonts fonts;
    PictureStore pictures;
    int presents = 0;
    QtLcdSurface surface;
    RecordingSurface recorder{surface};  // what was drawn where, over the pixels
    Lcd lcd;
};

class LcdFixture : public ::testing::Test {
  protected:
    LcdFixture();

    Station& station() { return rig_->station; }
    Lcd& lcd() { return rig_->lcd; }
    DisplayBuffer& buffer() { return rig_->lcd.buffer(); }
    QtLcdSurface& surface() { return rig_->surface; }
    RecordingSurface& recorder() { return rig_->recorder; }
    const RecordingSurface& recorder() const { return rig_->recorder; }
    LcdFonts& rig_fonts() { return rig_->fonts; }
    PictureStore& rig_pictures() { return rig_->pictures; }
    const QImage& image() const { return rig_->surface.image(); }
    int presents() const { return rig_->presents; }

    // Sets row i (1..7) of the display buffer, and its attribute row when given.
    void set_row(int row, const std::string& text, const std::string& attr = {});

    // Pixels of the colour inside the rectangle (clipped to the surface).
    int count_colour(const QRect& area, Rgb colour) const;
    int ink(const QRect& area) const { return count_colour(area, kBlack); }
    // The bounding box of the black pixels inside the area; null when there are none.
    QRect ink_box(const QRect& area) const;
    // Every colour on the surface.
    std::set<QRgb> colours() const;
    // The area of a text cell of show_display's grid: column j, row i, 8 x 14 pixels.
    static QRect cell(int row, int column);

  private:
    std::unique_ptr<LcdRig> rig_;
};

}  // namespace brelvan
