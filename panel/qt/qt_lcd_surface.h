// The LCD surface on a 201x105 RGB32 image: no antialiasing anywhere, pixel-exact lines of
// the pen width, opaque text cells, pictures stretched by copy or AND, and a 4-connected
// flood fill.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "panel/core/lcd_surface.h"
#include "panel/qt/lcd_fonts.h"
#include "panel/qt/picture_store.h"

namespace brelvan {

// cp1252 bytes as a QString (0x80..0x9F included).
QString cp1252_to_qstring(const std::string& text);

class QtLcdSurface final : public LcdSurface {
  public:
    QtLcdSurface(const LcdFonts& fonts, const PictureStore& pictures,
                 std::function<void()> onPresent = {});
    // The font cache is looked up through a pointer into itself.
    QtLcdSurface(const QtLcdSurface&) = delete;
    QtLcdSurface& operator=(const QtLcdSurface&) = delete;

    void set_present_callback(std::function<void()> onPresent);
    const QImage& image() const { return image_; }

    void set_font(const Font& font) override { font_ = font; }
    Font font() const override { return font_; }
    void set_brush_colour(Rgb colour) override { brush_ = colour; }
    Rgb brush_colour() const override { return brush_; }
    void set_pen_width(int width) override;
    int pen_width() const override { return penWidth_; }
    void set_pen_colour(Rgb colour) override { pen_ = colour; }
    Rgb pen_colour() const override { return pen_; }
    void set_copy_mode(CopyMode mode) override { copyMode_ = mode; }

    void fill_rect(int x1, int y1, int x2, int y2) override;
    void text_out(int x, int y, const std::string& text) override;
    int text_width(const std::string& text) override;
    void polyline(const std::vector<Point>& points) override;
    void stretch_picture(const std::string& name, int x1, int y1, int x2, int y2) override;
    void flood_fill(int x, int y, Rgb border) override;
    Rgb pixel(int x, int y) const override;
    void present() override;

    // Draws the text through the font engine, without the cache: the reference that the
    // cached drawing of text_out matches pixel for pixel.
    void text_out_direct(int x, int y, const std::string& text);

  private:
    // The ink of one text in one font, as drawText leaves it: offsets from the text origin
    // (top-left of the cell) with the coverage of each pixel.
    struct InkPixel {
        std::int16_t dx, dy;
        std::uint8_t alpha;
    };
    struct TextInk {
        int advance = 0;
        bool cached = true;  // false: too large to keep, drawn directly
        std::vector<InkPixel> pixels;
    };
    struct CachedFont {
        QFont font;
        int ascent = 0;
        int height = 0;
        std::unordered_map<std::string, TextInk> texts;
    };
    using FontKey = std::tuple<int, int, bool>;
    // A picture reduced to the part of a rectangle that lies on the surface, row by row: each
    // pixel the darkest of the picture's pixels it covers. A screen stretches the same
    // picture into the same rectangle on every pass.
    struct StretchedPicture {
        const QImage* picture = nullptr;
        qint64 pictureKey = 0;  // the picture's contents (QImage::cacheKey)
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::vector<QRgb> pixels;
    };

    CachedFont& cached_font();
    const TextInk& text_ink(CachedFont& cached, const std::string& text);
    const TextInk& symbol_ink(CachedFont& cached, const std::string& text);
    void draw_ink(const TextInk& ink, int x, int y, QRgb colour);
    // The surface's pixels, row after row, for drawing many pieces in one go.
    struct Pixels {
        QRgb* bits;
        qsizetype stride;  // pixels from one row to the next
    };
    Pixels pixels();
    static void fill_block(Pixels to, int x, int y, int width, int height, QRgb colour);
    void fill_cell(int x, int y, int width, int height, QRgb colour);
    const StretchedPicture& stretched(const QImage& picture, int x1, int y1, int x2, int y2);

    bool drawn_as_symbols() const;  // the current face is a missing glyph font
    int symbol_em() const;
    void draw_segment(Point from, Point to, bool withEnd);
    void stamp(Pixels to, int x, int y);
    void put(int x, int y, Rgb colour);

    const LcdFonts& fonts_;
    const PictureStore& pictures_;
    std::function<void()> onPresent_;
    QImage image_;
    Font font_;
    Rgb brush_ = kYellow;
    Rgb pen_ = kBlack;
    int penWidth_ = 1;
    CopyMode copyMode_ = CopyMode::Copy;
    std::map<FontKey, CachedFont> fontCache_;
    // The font asked for last, found again without a search while the pass keeps to it.
    FontKey lastFontKey_{};
    CachedFont* lastFont_ = nullptr;
    std::vector<StretchedPicture> stretchedPictures_;
    // The flood fill's marks of the pixels it has reached: a pixel is marked when its entry
    // holds the number of the current fill, so that no fill has to clear them first.
    std::vector<std::uint32_t> floodMarks_;
    std::uint32_t floodNumber_ = 0;
};

}  // namespace brelvan
