/*
 * Draws lines, filled rectangles, text, pictures and flood fills into one small RGB32 image, and
 * tells its owner through a callback when a pass is to be shown. Setters only store the current
 * font, brush, pen and copy mode; the drawing calls read that state when they run. Text is turned
 * once into a list of covered pixels per font and then replayed in the current colour, and
 * pictures are reduced once per target rectangle. Rectangles, text cells and the pen's squares end
 * in the same clipped block fill. The pixel loops write through raw pointers into the image, so
 * they do their own bounds checks.
 */
#include "panel/qt/qt_lcd_surface.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "panel/qt/lcd_symbols.h"
#include "station/cp1252.h"

namespace brelvan {
namespace {

// Upper bound of the pen in pixels. draw_segment sizes its clipping margin from this value, so a
// clipped line still stamps the squares that reach onto the surface.
constexpr int kMaxPenWidth = 64;
// A picture pixel darker than this is ink (CopyMode::Ink).
constexpr int kInkThreshold = 128;
// Text cache bounds: texts longer than this are drawn directly; a full cache starts afresh.
constexpr std::size_t kMaxCachedText = 64;
// Counted per font, not over all fonts: each CachedFont has its own map of texts.
constexpr std::size_t kMaxCachedTexts = 1024;
constexpr std::size_t kMaxCachedFonts = 64;
// Rectangles narrower than this are filled pixel by pixel, wider ones row by row.
constexpr int kNarrowFill = 16;
// Pictures kept reduced to the rectangles they were stretched into; a full store starts afresh.
constexpr std::size_t kMaxStretchedPictures = 16;
// Together with the height below, this keeps the offsets of text_ink within the 16 bits of
// InkPixel: at height 256 the margin is 260, so dx runs from -260 to at most 1024 + 260 - 1 =
// 1283.
constexpr int kMaxInkWidth = 1024;
constexpr int kMaxInkHeight = 256;
// Lines whose ends lie further out than this are first clipped to a box around the surface.
constexpr std::int64_t kPlainLineLimit = 4096;

// qRgb sets the alpha byte to 255, so pixels written by the drawing code are opaque, as
// Format_RGB32 expects.
QRgb to_qrgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

Rgb from_qrgb(QRgb c) {
    return Rgb{static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
               static_cast<std::uint8_t>(qBlue(c))};
}

QColor to_qcolor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Liang-Barsky clipping of the segment a-b to the box; false when nothing of it is inside.
bool clip_segment(double& ax, double& ay, double& bx, double& by, double lo_x, double lo_y,
                  double hi_x, double hi_y) {
    // t0 and t1 bound the visible part as fractions of the way from a to b. Each box edge can only
    // raise t0 or lower t1. For (0,50)-(10000,50) against x from -66 to 267, the right edge gives
    // t1 = 267 / 10000 = 0.0267, so b moves to x = 267.
    double t0 = 0.0, t1 = 1.0;
    const double dx = bx - ax, dy = by - ay;
    const std::array<double, 4> p = {-dx, dx, -dy, dy};
    const std::array<double, 4> q = {ax - lo_x, hi_x - ax, ay - lo_y, hi_y - ay};
    for (std::size_t i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so there is no crossing to compute and a
        // division by zero is avoided; it is either wholly outside the edge or not limited by it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters through this edge and a positive one that it
        // leaves.
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    // The start is copied because ax and ay are overwritten before b is computed from the same
    // origin.
    const double sx = ax, sy = ay;
    ax = sx + t0 * dx;
    ay = sy + t0 * dy;
    bx = sx + t1 * dx;
    by = sy + t1 * dy;
    return true;
}

}  // namespace

// Gives exactly one QChar per byte, which text_out relies on when it uses character positions as
// byte positions. The cast to unsigned char keeps bytes from 0x80 up from turning negative where
// char is signed.
QString cp1252_to_qstring(const std::string& text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const char byte : text)
        result.append(
            QChar(static_cast<char16_t>(cp1252_to_unicode(static_cast<unsigned char>(byte)))));
    return result;
}

// Fonts and pictures are held by reference and must outlive the surface. The image is filled at
// once because a new QImage has undefined contents; yellow is also the initial brush.
QtLcdSurface::QtLcdSurface(const LcdFonts& fonts, const PictureStore& pictures,
                           std::function<void()> onPresent)
    : fonts_(fonts),
      pictures_(pictures),
      onPresent_(std::move(onPresent)),
      image_(kLcdWidth, kLcdHeight, QImage::Format_RGB32) {
    image_.fill(to_qrgb(kYellow));
}

void QtLcdSurface::set_present_callback(std::function<void()> onPresent) {
    onPresent_ = std::move(onPresent);
}

// Widths of zero or less become 1, and larger ones than the maximum are cut to it, so stamp always
// has a square to fill.
void QtLcdSurface::set_pen_width(int width) {
    penWidth_ = std::clamp(width, 1, kMaxPenWidth);
}

void QtLcdSurface::put(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= kLcdWidth || y >= kLcdHeight) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = to_qrgb(colour);
}

// Reading outside the surface is allowed and gives a default Rgb, so callers need no check of
// their own.
Rgb QtLcdSurface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kLcdWidth || y >= kLcdHeight) return Rgb{};
    return from_qrgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

// Drawing goes straight into the image; this only notifies the owner, and does nothing while the
// callback is empty.
void QtLcdSurface::present() {
    if (onPresent_) onPresent_();
}

// The non-const bits() detaches the image if a copy of it is shared, so the pointer must be taken
// anew for each drawing call and not kept while the image may be copied. The stride is converted
// from bytes to pixels, since callers add it to a QRgb pointer.
QtLcdSurface::Pixels QtLcdSurface::pixels() {
    return {reinterpret_cast<QRgb*>(image_.bits()),
            image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))};
}

// The screens fill the whole surface, many text cells and the pen's squares on every pass:
// the rows are reached through one pointer, without a look at the image's sharing per row.
// A narrow rectangle is filled pixel by pixel; a wide one has its first row filled and the
// others copied from it (a block copy moves many pixels at a time).
void QtLcdSurface::fill_block(Pixels to, int x, int y, int width, int height, QRgb colour) {
    // Clipping happens here for every caller. The sums x + width and y + height are plain int, so
    // callers must pass values that cannot overflow them.
    const int left = std::clamp(x, 0, kLcdWidth), right = std::clamp(x + width, 0, kLcdWidth);
    const int top = std::clamp(y, 0, kLcdHeight), bottom = std::clamp(y + height, 0, kLcdHeight);
    if (left >= right || top >= bottom) return;
    QRgb* first = to.bits + top * to.stride + left;
    const int count = right - left;
    if (count < kNarrowFill) {
        for (int row = top; row < bottom; ++row) {
            QRgb* line = to.bits + row * to.stride + left;
            for (int i = 0; i < count; ++i)
                line[i] = colour;
        }
        return;
    }
    std::fill(first, first + count, colour);
    const auto bytes = static_cast<std::size_t>(count) * sizeof(QRgb);
    for (int row = top + 1; row < bottom; ++row)
        std::memcpy(to.bits + row * to.stride + left, first, bytes);
}

void QtLcdSurface::fill_cell(int x, int y, int width, int height, QRgb colour) {
    fill_block(pixels(), x, y, width, height, colour);
}

// The right and bottom edges are excluded: (0,0)-(10,5) fills columns 0 to 9 and rows 0 to 4. An
// empty or reversed rectangle draws nothing.
void QtLcdSurface::fill_rect(int x1, int y1, int x2, int y2) {
    // Computed in 64 bits because the difference of two extreme int coordinates does not fit in an
    // int. The corners are then clamped first, so fill_block only sees small sums.
    const auto width = static_cast<std::int64_t>(x2) - x1;
    const auto height = static_cast<std::int64_t>(y2) - y1;
    if (width <= 0 || height <= 0) return;
    const int left = std::clamp(x1, 0, kLcdWidth);
    const int top = std::clamp(y1, 0, kLcdHeight);
    fill_cell(left, top, std::clamp(x2, 0, kLcdWidth) - left, std::clamp(y2, 0, kLcdHeight) - top,
              to_qrgb(brush_));
}

// Arial and Fixedsys go to the font engine whether or not has_face reports them; other faces fall
// back to the drawn symbols when their font is not there.
bool QtLcdSurface::drawn_as_symbols() const {
    return font_.face != FontFace::Arial && font_.face != FontFace::Fixedsys &&
           !fonts_.has_face(font_.face);
}

int QtLcdSurface::symbol_em() const {
    return LcdFonts::pixel_size(font_.pointSize);
}

// Must agree with the width text_out fills behind the text, so it takes the same branches: fixed
// cells, the sum of the symbol widths, or the font's advance. Short texts in a font go through
// text_ink, so measuring one also prepares its drawing.
int QtLcdSurface::text_width(const std::string& text) {
    if (text.empty()) return 0;
    // The cap bounds the loop and the products for fixed cells and symbols; it does not apply to
    // texts measured by QFontMetrics.
    const int count = static_cast<int>(std::min<std::size_t>(text.size(), 4096));
    if (font_.face == FontFace::Fixedsys) return LcdFonts::kFixedCellWidth * count;
    if (drawn_as_symbols()) {
        int width = 0;
        for (int k = 0; k < count; ++k) {
            width += symbol_width(symbol_for(font_.face, static_cast<unsigned char>(
                                                             text[static_cast<std::size_t>(k)])),
                                  symbol_em());
        }
        return width;
    }
    if (text.size() > kMaxCachedText) {
        return QFontMetrics(fonts_.qfont(font_)).horizontalAdvance(cp1252_to_qstring(text));
    }
    return text_ink(cached_font(), text).advance;
}

// Fonts and the ink of their texts are made once: shaping a text with the font engine costs
// far more than the few pixels it sets, and the screens draw the same texts on every pass.
QtLcdSurface::CachedFont& QtLcdSurface::cached_font() {
    // The colour is left out of the key because the ink holds coverage only; draw_ink applies the
    // colour, so one entry serves texts of any colour.
    const FontKey key{static_cast<int>(font_.face), font_.pointSize, font_.bold};
    if (lastFont_ != nullptr && lastFontKey_ == key) return *lastFont_;
    auto found = fontCache_.find(key);
    if (found != fontCache_.end()) {
        lastFontKey_ = key;
        lastFont_ = &found->second;
        return found->second;
    }
    // Clearing leaves lastFont_ and all references into the cache dangling. lastFont_ is set again
    // below before anything reads it, and callers must not hold a CachedFont or TextInk across a
    // call that may get here.
    if (fontCache_.size() >= kMaxCachedFonts) fontCache_.clear();
    CachedFont cached;
    cached.font = fonts_.qfont(font_);
    const QFontMetrics metrics(cached.font);
    cached.ascent = metrics.ascent();
    cached.height = metrics.height();
    // Elements of a std::map stay where they are when others are inserted, which is why lastFont_
    // may point into it.
    CachedFont& made = fontCache_.emplace(key, std::move(cached)).first->second;
    lastFontKey_ = key;
    lastFont_ = &made;
    return made;
}

// Renders the text once in black on a transparent image and keeps the pixels with coverage, as
// offsets from the cell's top-left corner. The returned reference holds until this font's texts
// are cleared, which a later call for a new text can do.
const QtLcdSurface::TextInk& QtLcdSurface::text_ink(CachedFont& cached, const std::string& text) {
    auto found = cached.texts.find(text);
    if (found != cached.texts.end()) return found->second;
    if (cached.texts.size() >= kMaxCachedTexts) cached.texts.clear();

    const QString string = cp1252_to_qstring(text);
    const QFontMetrics metrics(cached.font);
    TextInk ink;
    ink.advance = metrics.horizontalAdvance(string);
    // A text far larger than the surface is drawn directly, clipped, instead of rendered whole.
    if (ink.advance > kMaxInkWidth || cached.height > kMaxInkHeight) {
        // The entry is still stored, without pixels, so the advance stays available to text_width
        // and the flag sends text_out to the direct path without measuring again.
        ink.cached = false;
        return cached.texts.emplace(text, std::move(ink)).first->second;
    }
    // Room around the cell for glyphs that reach beyond their advance or the line height.
    const int margin = cached.height + 4;
    // With a height of 16 the margin is 20, so an advance of 30 gives a scratch image of 70 by 56
    // pixels, and scratch pixel (20,20) becomes offset (0,0).
    QImage scratch(ink.advance + 2 * margin, cached.height + 2 * margin,
                   QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        // The inner block ends the painter before the scratch image is read.
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(cached.font);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(margin, margin + cached.ascent, string);
    }
    for (int sy = 0; sy < scratch.height(); ++sy) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(sy));
        for (int sx = 0; sx < scratch.width(); ++sx) {
            const int alpha = qAlpha(line[sx]);
            if (alpha == 0) continue;
            ink.pixels.push_back({static_cast<std::int16_t>(sx - margin),
                                  static_cast<std::int16_t>(sy - margin),
                                  static_cast<std::uint8_t>(alpha)});
        }
    }
    return cached.texts.emplace(text, std::move(ink)).first->second;
}

// Checks each pixel against the surface, because ink may reach beyond its cell and the cell itself
// may lie partly outside.
void QtLcdSurface::draw_ink(const TextInk& ink, int x, int y, QRgb colour) {
    if (ink.pixels.empty()) return;
    auto* bits = reinterpret_cast<QRgb*>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (const InkPixel& p : ink.pixels) {
        const int px = x + p.dx, py = y + p.dy;
        if (px < 0 || py < 0 || px >= kLcdWidth || py >= kLcdHeight) continue;
        QRgb& target = bits[py * stride + px];
        if (p.alpha == 255) {
            target = colour;
            continue;
        }
        // Partial coverage, should a font engine give it: blend as the painter would.
        const int a = p.alpha;
        // Adding 127 before dividing rounds to the nearest value: black at alpha 128 over 255
        // gives (0 + 255 * 127 + 127) / 255 = 127.
        const auto mix = [a](int value, int under) {
            return (value * a + under * (255 - a) + 127) / 255;
        };
        target = qRgb(mix(qRed(colour), qRed(target)), mix(qGreen(colour), qGreen(target)),
                      mix(qBlue(colour), qBlue(target)));
    }
}

// Our own symbols are drawn once per text and kept as ink, as the texts of a font are.
const QtLcdSurface::TextInk& QtLcdSurface::symbol_ink(CachedFont& cached, const std::string& text) {
    // The symbol texts share the map of the font entry, whose key includes the face, so the same
    // bytes in another symbol face get their own ink.
    auto found = cached.texts.find(text);
    if (found != cached.texts.end()) return found->second;
    if (cached.texts.size() >= kMaxCachedTexts) cached.texts.clear();
    const int em = symbol_em();
    TextInk ink;
    // text_width adds up the same symbol widths as the loop below, so the cells exactly fill the
    // scratch image. The lower bound of 1 keeps that image valid when a width or the em is zero.
    ink.advance = text_width(text);
    QImage scratch(std::max(1, ink.advance), std::max(1, em), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        int left = 0;
        for (const char c : text) {
            const LcdSymbol symbol = symbol_for(font_.face, static_cast<unsigned char>(c));
            const QRect cell(left, 0, symbol_width(symbol, em), em);
            draw_symbol(painter, symbol, cell, QColor(0, 0, 0));
            left += cell.width();
        }
    }
    for (int sy = 0; sy < scratch.height(); ++sy) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(sy));
        for (int sx = 0; sx < scratch.width(); ++sx) {
            const int alpha = qAlpha(line[sx]);
            if (alpha == 0) continue;
            ink.pixels.push_back({static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy),
                                  static_cast<std::uint8_t>(alpha)});
        }
    }
    return cached.texts.emplace(text, std::move(ink)).first->second;
}

// Picks between three ways: kept symbol ink, kept font ink, and text_out_direct for long or very
// large texts. In each the cell is filled with the brush first and the ink set on top, which makes
// the text opaque and wipes what stood there before.
void QtLcdSurface::text_out(int x, int y, const std::string& text) {
    if (text.empty()) return;
    // A text may start left of or above the surface and still reach it, so only far negative
    // starts are dropped; this also keeps the coordinate sums below within int.
    if (x > kLcdWidth || y > kLcdHeight || x < -100000 || y < -100000) return;
    if (drawn_as_symbols() && text.size() <= kMaxCachedText) {
        const TextInk& ink = symbol_ink(cached_font(), text);
        fill_cell(x, y, ink.advance, symbol_em(), to_qrgb(brush_));
        draw_ink(ink, x, y, to_qrgb(font_.colour));
        return;
    }
    // Long Fixedsys texts stay on the cached path, because they are looked up character by
    // character and add no long keys to the cache.
    if (drawn_as_symbols() || (font_.face != FontFace::Fixedsys && text.size() > kMaxCachedText)) {
        text_out_direct(x, y, text);
        return;
    }
    const std::string shown = text.substr(0, 512);
    CachedFont& cached = cached_font();
    const QRgb ink = to_qrgb(font_.colour);
    const QRgb brush = to_qrgb(brush_);
    if (font_.face == FontFace::Fixedsys) {
        // One character per 8-pixel cell; bold cells are overstruck one pixel to the right.
        const int cell = LcdFonts::kFixedCellWidth;
        const int count = static_cast<int>(cp1252_to_qstring(shown).size());
        fill_cell(x, y, cell * count, cached.height, brush);
        for (int k = 0; k < count; ++k) {
            const int cx = x + cell * k;
            // Each character is kept as a text of its own, so a Fixedsys font needs at most 256
            // entries however many different texts are drawn.
            const TextInk& glyph = text_ink(cached, shown.substr(static_cast<std::size_t>(k), 1));
            draw_ink(glyph, cx, y, ink);
            if (font_.bold) draw_ink(glyph, cx + 1, y, ink);
        }
        return;
    }
    const TextInk& drawn = text_ink(cached, shown);
    if (!drawn.cached) {
        text_out_direct(x, y, text);
        return;
    }
    fill_cell(x, y, drawn.advance, cached.height, brush);
    draw_ink(drawn, x, y, ink);
}

void QtLcdSurface::text_out_direct(int x, int y, const std::string& text) {
    if (text.empty()) return;
    // Nothing of a text that starts far outside can reach the surface.
    if (x > kLcdWidth || y > kLcdHeight || x < -100000 || y < -100000) return;
    const std::string shown = text.substr(0, 512);
    const QColor ink = to_qcolor(font_.colour);
    // The painter works on the same image that the cached path writes through raw pointers; it is
    // local, so it has ended before any other drawing call starts.
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const QColor brush = to_qcolor(brush_);

    if (drawn_as_symbols()) {
        const int em = symbol_em();
        int left = x;
        for (const char c : shown) {
            const LcdSymbol symbol = symbol_for(font_.face, static_cast<unsigned char>(c));
            const QRect cell(left, y, symbol_width(symbol, em), em);
            painter.fillRect(cell, brush);
            draw_symbol(painter, symbol, cell, ink);
            left += cell.width();
        }
        return;
    }

    const QFont qfont = fonts_.qfont(font_);
    const QFontMetrics metrics(qfont);
    const QString string = cp1252_to_qstring(shown);
    painter.setFont(qfont);
    painter.setPen(ink);
    if (font_.face == FontFace::Fixedsys) {
        // One character per 8-pixel cell; bold cells are overstruck one pixel to the right.
        const int cell = LcdFonts::kFixedCellWidth;
        painter.fillRect(QRect(x, y, cell * static_cast<int>(string.size()), metrics.height()),
                         brush);
        for (qsizetype k = 0; k < string.size(); ++k) {
            const int cx = x + cell * static_cast<int>(k);
            painter.drawText(cx, y + metrics.ascent(), QString(string[k]));
            if (font_.bold) painter.drawText(cx + 1, y + metrics.ascent(), QString(string[k]));
        }
        return;
    }
    // Same cell as in the cached path: the advance wide and the metrics' height high, with the
    // baseline one ascent below y.
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(string), metrics.height()), brush);
    painter.drawText(x, y + metrics.ascent(), string);
}

void QtLcdSurface::stamp(Pixels to, int x, int y) {
    // The pen's square, row by row (menu frames stamp some 400 of them).
    const int first = -penWidth_ / 2;
    fill_block(to, x + first, y + first, penWidth_, penWidth_, to_qrgb(pen_));
}

// Walks the line pixel by pixel with Bresenham's algorithm and stamps the pen's square at each
// step. Without withEnd the end point is left out, so a segment of zero length then draws nothing.
void QtLcdSurface::draw_segment(Point from, Point to, bool withEnd) {
    std::int64_t x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    const auto far = [](std::int64_t v) { return v < -kPlainLineLimit || v > kPlainLineLimit; };
    if (far(x0) || far(y0) || far(x1) || far(y1)) {
        double ax = static_cast<double>(x0), ay = static_cast<double>(y0);
        double bx = static_cast<double>(x1), by = static_cast<double>(y1);
        // The largest pen reaches 32 pixels from its centre, so a margin of 66 loses no visible
        // square, while the walk stays a few hundred steps long however far away the ends were.
        const double margin = kMaxPenWidth + 2;
        if (!clip_segment(ax, ay, bx, by, -margin, -margin, kLcdWidth + margin,
                          kLcdHeight + margin)) {
            return;
        }
        x0 = std::llround(ax);
        y0 = std::llround(ay);
        x1 = std::llround(bx);
        y1 = std::llround(by);
        withEnd = true;
    }
    const std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const std::int64_t dy = y1 > y0 ? y0 - y1 : y1 - y0;  // negative
    const std::int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // For (0,0)-(4,2), dx is 4, dy is -2 and the error starts at 2; the loop visits (0,0), (1,1),
    // (2,1), (3,2) and (4,2).
    std::int64_t error = dx + dy;
    const Pixels canvas = pixels();
    for (;;) {
        const bool atEnd = x0 == x1 && y0 == y1;
        if (atEnd && !withEnd) break;
        stamp(canvas, static_cast<int>(x0), static_cast<int>(y0));
        if (atEnd) break;
        // Both tests use the doubled error taken before either step, so one pass can move in x and
        // y together, which gives the diagonal steps.
        const std::int64_t e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void QtLcdSurface::polyline(const std::vector<Point>& points) {
    // Each inner point is stamped once, as the start of the next segment. A one-pixel pen leaves
    // out the last point. The bound i + 1 < size also covers empty and single-point lists, which
    // draw nothing.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // A pen wider than one pixel covers the end point as well, as a wide GDI pen does.
        const bool last = i + 2 == points.size();
        draw_segment(points[i], points[i + 1], last && penWidth_ > 1);
    }
}

// Returns the reduced picture for this exact rectangle, making it on first use. The caller must
// have made sure that x2 > x1, y2 > y1 and that part of the rectangle is on the surface: the
// widths are divisors and the visible area sizes the reserve. The reference holds only until the
// next call, which may clear or regrow the vector.
const QtLcdSurface::StretchedPicture& QtLcdSurface::stretched(const QImage& picture, int x1, int y1,
                                                              int x2, int y2) {
    // The address alone would not notice that a picture was changed in place; the cache key
    // changes with the contents.
    const qint64 key = picture.cacheKey();
    for (const StretchedPicture& kept : stretchedPictures_) {
        if (kept.picture == &picture && kept.pictureKey == key && kept.x1 == x1 && kept.y1 == y1 &&
            kept.x2 == x2 && kept.y2 == y2) {
            return kept;
        }
    }
    if (stretchedPictures_.size() >= kMaxStretchedPictures) stretchedPictures_.clear();

    StretchedPicture made{&picture, key, x1, y1, x2, y2, {}};
    const std::int64_t sw = picture.width(), sh = picture.height();
    const std::int64_t dw = static_cast<std::int64_t>(x2) - x1;
    const std::int64_t dh = static_cast<std::int64_t>(y2) - y1;
    const int left = std::max(x1, 0), right = std::min(x2, kLcdWidth);
    const int top = std::max(y1, 0), bottom = std::min(y2, kLcdHeight);
    made.pixels.reserve(static_cast<std::size_t>(right - left) *
                        static_cast<std::size_t>(bottom - top));

    // The source columns each surface column covers, the same for every row.
    struct Span {
        std::int64_t from, to;
    };
    // Indexed by surface column, so a span can be looked up by x directly; entries outside left to
    // right stay unused.
    std::array<Span, kLcdWidth> columns{};
    for (int x = left; x < right; ++x) {
        // Multiplying before dividing keeps the spans gapless. Shrinking 278 columns to 100,
        // column 0 covers sources 0 and 1 and column 1 covers 2 to 4. Enlarging 50 to 100, columns
        // 0 and 1 both take source 0, since the end is raised to at least one past the start.
        const std::int64_t sx0 = (std::int64_t{x} - x1) * sw / dw;
        columns[static_cast<std::size_t>(x)] = {
            sx0, std::max(sx0 + 1, (std::int64_t{x} - x1 + 1) * sw / dw)};
    }
    std::vector<const QRgb*> sourceRows;
    for (int y = top; y < bottom; ++y) {
        const std::int64_t sy0 = (std::int64_t{y} - y1) * sh / dh;
        const std::int64_t sy1 = std::max(sy0 + 1, (std::int64_t{y} - y1 + 1) * sh / dh);
        sourceRows.clear();
        for (std::int64_t sy = sy0; sy < sy1; ++sy) {
            // The rows are read as QRgb, which requires the stored pictures to have 32 bits per
            // pixel.
            sourceRows.push_back(
                reinterpret_cast<const QRgb*>(picture.constScanLine(static_cast<int>(sy))));
        }
        for (int x = left; x < right; ++x) {
            const Span& span = columns[static_cast<std::size_t>(x)];
            // Shrinking keeps dark pixels: each channel is the minimum of the covered area.
            int r = 255, g = 255, b = 255;
            for (const QRgb* source : sourceRows) {
                for (std::int64_t sx = span.from; sx < span.to; ++sx) {
                    const QRgb c = source[sx];
                    r = std::min(r, qRed(c));
                    g = std::min(g, qGreen(c));
                    b = std::min(b, qBlue(c));
                }
            }
            made.pixels.push_back(qRgb(r, g, b));
        }
    }
    stretchedPictures_.push_back(std::move(made));
    return stretchedPictures_.back();
}

void QtLcdSurface::stretch_picture(const std::string& name, int x1, int y1, int x2, int y2) {
    const QImage* picture = pictures_.find(name);
    if (picture == nullptr || picture->isNull() || x2 <= x1 || y2 <= y1) return;
    // The same clipping as in stretched: its pixels hold just this visible part, row by row, so
    // the bounds and loop order must match for the running colour pointer to stay in step.
    const int left = std::max(x1, 0), right = std::min(x2, kLcdWidth);
    const int top = std::max(y1, 0), bottom = std::min(y2, kLcdHeight);
    if (left >= right || top >= bottom) return;

    const StretchedPicture& reduced = stretched(*picture, x1, y1, x2, y2);
    const QRgb* colour = reduced.pixels.data();
    const QRgb ink = to_qrgb(font_.colour);
    auto* bits = reinterpret_cast<QRgb*>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (int y = top; y < bottom; ++y) {
        QRgb* line = bits + y * stride;
        for (int x = left; x < right; ++x, ++colour) {
            switch (copyMode_) {
                case CopyMode::Ink:
                    // The picture's dark pixels in the colour of the text (a label's own colour).
                    if (qGray(*colour) < kInkThreshold) line[x] = ink;
                    break;
                case CopyMode::And:
                    // White in the picture leaves the surface as it is and black turns it black.
                    // The alpha byte is forced back to opaque.
                    line[x] = (*colour & line[x]) | 0xFF000000u;
                    break;
                default:
                    line[x] = *colour;
                    break;
            }
        }
    }
}

// Row by row: the run of the row the fill has reached, then the runs above and below it
// that touch it. What is filled is every pixel 4-connected to the start without crossing
// the border colour.
void QtLcdSurface::flood_fill(int x, int y, Rgb border) {
    // A start outside the surface or on the border colour fills nothing.
    if (x < 0 || y < 0 || x >= kLcdWidth || y >= kLcdHeight || pixel(x, y) == border) return;
    auto* bits = reinterpret_cast<QRgb*>(image_.bits());
    const auto stride = static_cast<std::size_t>(image_.bytesPerLine()) / sizeof(QRgb);
    // The alpha byte is masked out here and in open, so only the colour decides what is border.
    const QRgb borderColour = to_qrgb(border) & 0x00FFFFFFu;
    const QRgb fill = to_qrgb(brush_);
    // The marks are allocated on the first fill. When the counter wraps to 0 they are reset and
    // numbering restarts at 1, because marks left by old fills would otherwise match the new low
    // numbers.
    if (floodMarks_.empty() || ++floodNumber_ == 0) {
        floodMarks_.assign(static_cast<std::size_t>(kLcdWidth * kLcdHeight), 0);
        floodNumber_ = 1;
    }
    const std::uint32_t mark = floodNumber_;
    // A pixel already reached counts as closed. The marks are needed because the fill colour
    // usually differs from the border colour, so by colour alone filled pixels would look open and
    // the loop would not end.
    const auto open = [&](int px, int py) {
        const auto index = static_cast<std::size_t>(py * kLcdWidth + px);
        return floodMarks_[index] != mark &&
               (bits[static_cast<std::size_t>(py) * stride + static_cast<std::size_t>(px)] &
                0x00FFFFFFu) != borderColour;
    };
    std::vector<Point> pending{{x, y}};
    while (!pending.empty()) {
        const Point p = pending.back();
        pending.pop_back();
        // A run can be queued from more than one neighbouring row, so it may have been filled
        // since this point was pushed.
        if (!open(p.x, p.y)) continue;
        int first = p.x;
        while (first > 0 && open(first - 1, p.y))
            --first;
        int last = p.x;
        while (last + 1 < kLcdWidth && open(last + 1, p.y))
            ++last;
        QRgb* line = bits + static_cast<std::size_t>(p.y) * stride;
        std::uint32_t* marks = floodMarks_.data() + static_cast<std::size_t>(p.y * kLcdWidth);
        for (int px = first; px <= last; ++px) {
            line[px] = fill;
            marks[px] = mark;
        }
        for (const int ny : {p.y - 1, p.y + 1}) {
            if (ny < 0 || ny >= kLcdHeight) continue;
            // Only one point per touching run is queued. The run may extend past first or last;
            // its full width is found when the point is taken from the list.
            for (int px = first; px <= last; ++px) {
                if (!open(px, ny)) continue;
                pending.push_back({px, ny});
                while (px + 1 <= last && open(px + 1, ny))
                    ++px;
            }
        }
    }
}

}  // namespace brelvan
