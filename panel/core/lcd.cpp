/*
 * Draws the radio's LCD through an LcdSurface, either as the text rows of the display buffer, with
 * a big channel number if wanted, or as a level screen. show_display is a whole pass: it draws
 * what the buffer asks for and presents it. male_regler only stores the level's values and raises
 * the overlay; draw_level_bar draws them in the next pass. The other drawing methods paint at once
 * and leave presenting to the caller. They all share the surface's font, brush and pen, so what
 * one leaves selected is what the next draws with.
 */
#include "panel/core/lcd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "station/station.h"
#include "station/text.h"

namespace brelvan {
namespace {

// The level bar is laid out for a scale factor of 0.6 against its design coordinates.
constexpr double kLevelScale = 0.6;
// Codes below 32 in a text row are symbols, looked up by draw_glyph, not characters.
constexpr int kFirstGlyph = 1;
constexpr int kLastDrawableGlyph = 29;  // 30 and 31 have no symbol
// Under the big digits the text gives way from here on: column 13 starts at x = 8 * 13 - 4 = 100,
// the digits at 115.
constexpr int kBigChannelFirstColumn = 13;
constexpr int kFarOutside = 1 << 20;

// [k]: a design coordinate of the level bar on the surface.
int scaled(int k) {
    return round_half_even(kLevelScale * k);
}

// x of the scale position `step` on a scale of `span` steps.
int scale_x(double step, double span) {
    // Rounded twice, first to the 158 design units of the scale, then to pixels. Step 10 of 20
    // gives 79, then 79 * 0.6 + 75 = 122.4, so 122; steps 0 and 20 give 75 and 170.
    return round_half_even(round_half_even(158.0 * step / span) * kLevelScale + 75.0);
}

bool row_column_hidden(int row, int column, bool bigChannel) {
    // These three cells of the first row stay blank whatever the buffer holds there.
    if (row == 1 && (column == 16 || column == 18 || column == 20)) return true;
    return bigChannel && row >= 2 && row <= 5 && column >= kBigChannelFirstColumn;
}

}  // namespace

Lcd::Lcd(LcdSurface& surface, const Station& station) : surface_(surface), station_(station) {
    surface_.set_pen_colour(kBlack);
    surface_.set_pen_width(1);
    surface_.set_copy_mode(CopyMode::Copy);
    surface_.set_font(Font{FontFace::Arial, 10, true, kBlack});
    surface_.set_brush_colour(background());
}

Rgb Lcd::background() const {
    return station_.settings.displayColour == 1 ? kWhite : kYellow;
}

bool Lcd::own_font_in_use() const {
    return station_.glyphTable == kOwnFontGlyphTable;
}

void Lcd::select_font(FontFace face, int pointSize, bool bold) {
    // Starts from the current font to keep its colour, which do_inverse_color and do_normal_Color
    // set.
    Font f = surface_.font();
    f.face = face;
    f.pointSize = pointSize;
    f.bold = bold;
    surface_.set_font(f);
}

void Lcd::clear_monitor() {
    surface_.set_brush_colour(background());
    surface_.fill_rect(0, 0, surface_.width(), surface_.height());
    select_font(FontFace::Arial, 10, true);
}

// Unlike clear_monitor, empties the buffer's rows as well, and fills with whatever brush is
// selected instead of choosing the background.
void Lcd::clear_display() {
    buffer_.clear_rows();
    surface_.fill_rect(0, 0, surface_.width(), surface_.height());
}

void Lcd::aktualisiere_display() {
    surface_.present();
}

void Lcd::paint_channel(int channelNumber) {
    if (!buffer_.bigChannel) return;
    // Widened before abs, since the absolute value of the smallest int does not fit an int. The
    // number is cut to two digits with a leading zero: 6 gives "06", 1072 gives "72".
    const int lastTwo = static_cast<int>(std::abs(static_cast<long long>(channelNumber)) % 100);
    const std::string digits{static_cast<char>('0' + lastTwo / 10),
                             static_cast<char>('0' + lastTwo % 10)};
    select_font(FontFace::Arial, 38, true);
    surface_.text_out(115, 16, digits);
}

void Lcd::male_regler(const std::string& caption, int minimum, int layout, bool speaker, int value,
                      int maximum) {
    buffer_.levelCaption = caption;
    buffer_.levelMinimum = minimum;
    buffer_.levelLayout = layout;
    buffer_.speakerIcon = speaker;
    buffer_.levelValue = value;
    buffer_.levelMaximum = maximum;
    // The overlay stays up until levelOverlay is cleared in the buffer; clear_rows does not touch
    // it.
    buffer_.levelOverlay = true;
}

// The height comes before the width. The outline takes the pen as it stands, so the caller sets
// the width first.
void Lcd::male_box(int x, int y, int height, int width) {
    // Far beyond the surface nothing more can show; the bounds keep the sums in range.
    const auto bound = [](int v) { return std::clamp(v, -kFarOutside, kFarOutside); };
    // Each value is held within 1048576 either way, so the sums below stay within 2097152.
    x = bound(x);
    y = bound(y);
    const int right = x + bound(width);
    const int bottom = y + bound(height);
    surface_.polyline({{x, y}, {right, y}, {right, bottom}, {x, bottom}, {x, y}});
}

void Lcd::male_doppelrahmen() {
    const int w = surface_.width();
    const int h = surface_.height();
    surface_.set_pen_width(1);
    surface_.polyline({{2, 2}, {2, h - 22}, {w - 2, h - 22}, {w - 2, 2}, {2, 2}});
    surface_.set_pen_width(4);
    surface_.polyline({{6, 6}, {6, h - 26}, {w - 6, h - 26}, {w - 6, 6}, {6, 6}});
    // Later lines take whatever width is set, so the thick pen must not be left behind.
    surface_.set_pen_width(1);
}

void Lcd::male_funktions_tasten(int kind) {
    // Arial 8 in the weight the screen has selected.
    select_font(FontFace::Arial, 8, surface_.font().bold);
    do_inverse_color();
    // The left keys and the right one are chosen separately: 14 to 16 give the right label of 4 to
    // 6 without EXIT and BACK, kind 2 gives only those two, and a kind outside both groups draws
    // nothing.
    if (kind >= 1 && kind <= 6) {
        surface_.text_out(20, 86, "EXIT ");
        surface_.text_out(60, 86, "BACK ");
    }
    std::string right;
    switch (kind) {
        case 1:
            right = " ENT ";
            break;
        case 3:
            right = " CALL ";
            break;
        case 4:
        case 14:
            right = " 123 ";
            break;
        case 5:
        case 15:
            right = " !$? ";
            break;
        case 6:
        case 16:
            right = " ABC ";
            break;
        default:
            break;
    }
    if (!right.empty()) surface_.text_out(155, 86, right);
    do_normal_Color();
}

void Lcd::zeige_menue_band_pfeile() {
    draw_glyph(21, 1, 90);
    draw_glyph(22, 187, 90);
}

// Needs do_normal_Color after it: select_font and clear_monitor keep the letter colour, so later
// text would otherwise stay in the background colour.
void Lcd::do_inverse_color() {
    surface_.set_brush_colour(kBlack);
    Font f = surface_.font();
    f.colour = background();
    surface_.set_font(f);
}

void Lcd::do_normal_Color() {
    surface_.set_brush_colour(background());
    Font f = surface_.font();
    f.colour = kBlack;
    surface_.set_font(f);
}

void Lcd::monitor_image_cenTextout(int y, const std::string& text) {
    // The width is measured in the current font, so that has to be selected before. A text wider
    // than the surface gets a negative x and runs past both edges alike.
    surface_.text_out((surface_.width() - surface_.text_width(text)) / 2, y, text);
}

void Lcd::draw_glyph(int code, int x, int y) {
    draw_glyph(code, x, y, 0);
}

void Lcd::draw_glyph(int code, int x, int y, int pointSize) {
    if (code < kFirstGlyph || code > kLastDrawableGlyph) return;
    const std::string& table = station_.glyphTable;
    // Codes count from 1, so code 5 is the character at index 4. A code beyond the table, or one
    // with a space there, has no symbol and draws nothing.
    const auto index = static_cast<std::size_t>(code - 1);
    if (index >= table.size() || table[index] == ' ') return;

    FontFace face = FontFace::BrelvanSim;
    int size = 10;
    if (!own_font_in_use()) {
        // Without the own font the table's characters belong to three fonts by code: 1 to 10
        // Wingdings at 10 points, 11 to 20 Wingdings 2 and 21 to 29 Wingdings 3, both at 8.
        if (code <= 10) {
            face = FontFace::Wingdings;
        } else {
            face = code <= 20 ? FontFace::Wingdings2 : FontFace::Wingdings3;
            size = 8;
        }
    }
    if (pointSize > 0) size = pointSize;

    const Font previous = surface_.font();
    surface_.set_font(Font{face, size, false, previous.colour});
    surface_.text_out(x, y, std::string(1, table[index]));
    surface_.set_font(previous);
}

void Lcd::show_display(bool powered, int channelNumber) {
    if (!powered) {
        // The brush is put back after the fill and the buffer is left alone, so the rows are still
        // there when the power returns.
        const Rgb brush = surface_.brush_colour();
        surface_.set_brush_colour(kPowerOffGreen);
        surface_.fill_rect(0, 0, surface_.width(), surface_.height());
        surface_.set_brush_colour(brush);
        surface_.present();
        return;
    }
    // With the overlay up nothing is cleared here: draw_level_bar fills its own area, and in a
    // layout other than 0 the screen around it remains.
    if (!buffer_.levelOverlay) clear_monitor();
    // Drawn before the rows and the level bar, so that these lie on top where they overlap.
    if (buffer_.bigChannel) paint_channel(channelNumber);
    if (!buffer_.levelOverlay) {
        select_font(FontFace::Fixedsys, 8, false);
        for (int i = 1; i <= kDisplayRows; ++i) {
            const std::string& row = buffer_.text[static_cast<std::size_t>(i - 1)];
            const std::string& attr = buffer_.attr[static_cast<std::size_t>(i - 1)];
            // A row can have been set to another length: nothing past column 25 is drawn, and a
            // column beyond the end of attr is not bold.
            const int count = std::min(static_cast<int>(row.size()), kDisplayColumns);
            for (int j = 1; j <= count; ++j) {
                // As a signed char, a character from 128 up would be negative, match neither
                // branch below and vanish.
                const auto c = static_cast<unsigned char>(row[static_cast<std::size_t>(j - 1)]);
                if (c == ' ' || row_column_hidden(i, j, buffer_.bigChannel)) continue;
                // Cells are 8 by 14 pixels: column 1 starts at x = 4 and column 25 at 196, row 7
                // at y = 88. Symbols sit two pixels lower than text.
                const int x = 8 * j - 4;
                if (c >= 32) {
                    const bool bold = static_cast<std::size_t>(j) <= attr.size() &&
                                      attr[static_cast<std::size_t>(j - 1)] == 'B';
                    select_font(FontFace::Fixedsys, 8, bold);
                    surface_.text_out(x, 14 * (i - 1) + 4, std::string(1, static_cast<char>(c)));
                } else if (c >= 1) {
                    draw_glyph(c, x, 14 * (i - 1) + 6);
                    select_font(FontFace::Fixedsys, 8, false);
                }
            }
        }
    }
    if (buffer_.levelOverlay) draw_level_bar();
    surface_.present();
}

void Lcd::draw_level_bar() {
    const int w = surface_.width();
    const int h = surface_.height();
    const Rgb back = background();
    // A span below 1 has no scale; it is drawn as a span of 1. Beyond 158 steps the marks
    // lie closer than a pixel and the scale looks the same as at 158.
    const std::int64_t rawSpan =
        static_cast<std::int64_t>(buffer_.levelMaximum) - buffer_.levelMinimum;
    // rawSpan is a 64-bit difference because maximum minus minimum can leave the range of an int.
    const double span = static_cast<double>(std::max<std::int64_t>(rawSpan, 1));
    const int markSpan =
        static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(rawSpan, 1), 158));
    // The end mark lies one step past the highest value: a scale from 0 to 20 has marks 0 to 21,
    // the last at x = 175, while value 20 is at 170.
    const int n = markSpan + 1;
    const double markScale = static_cast<double>(markSpan);

    if (buffer_.levelLayout == 0) {
        // The full-screen level screen owns the whole display: nothing of the screen before
        // it may show between or outside its frame lines.
        surface_.fill_rect(0, 0, w, h);
        surface_.set_pen_width(2);
        surface_.polyline({{2, 2}, {2, h - 2}, {w - 2, h - 2}, {w - 2, 2}, {2, 2}});
        surface_.set_pen_width(4);
        surface_.polyline({{6, 6}, {6, h - 6}, {w - 6, h - 6}, {w - 6, 6}, {6, 6}});
        select_font(FontFace::Arial, 12, true);
        for (int i = 0; i <= n; ++i) {
            const int x = scale_x(i, markScale);
            surface_.text_out(x, scaled(112), i == 0 || i == n ? "|" : ".");
        }
    } else {
        // The level area reaches the right edge of the display (its old width of 255 ran past it).
        surface_.fill_rect(10, 20, std::min(255, w), 63);
        select_font(FontFace::Arial, 12, true);
        for (int i = 0; i <= n; ++i) {
            const int x = scale_x(i, markScale);
            if (i == 0 || i == n) {
                surface_.set_pen_width(2);
                surface_.polyline({{x, scaled(112)}, {x, scaled(120)}});
            } else {
                surface_.text_out(x, scaled(97), ".");
            }
        }
        // The box is drawn with the pen of the end lines.
        male_box(0, 0, 82, w - 1);
        male_funktions_tasten(1);
    }

    surface_.set_copy_mode(CopyMode::And);
    surface_.stretch_picture("Regler_image", scaled(120), scaled(70), scaled(309), scaled(110));
    if (buffer_.speakerIcon) {
        surface_.stretch_picture("Lautsprecher_Image", scaled(60), scaled(65), scaled(100),
                                 scaled(121));
    }
    // Back to Copy, since the mode would otherwise apply to every later picture.
    surface_.set_copy_mode(CopyMode::Copy);

    // Takes the full span, not the capped one of the marks: on a scale from 0 to 316, value 158
    // still lands halfway, at x = 122.
    const int x0 = scale_x(buffer_.levelValue, span);
    const int top = scaled(68);
    const int bottom = scaled(113);
    const int right = x0 + scaled(10);
    surface_.set_pen_width(2);
    surface_.set_brush_colour(back);
    // Filled before it is outlined, so that no mark or picture below shows through the slider.
    surface_.fill_rect(x0, top, right, bottom);
    surface_.polyline({{x0, top}, {x0, bottom}, {right, bottom}, {right, top}, {x0, top}});
    if (buffer_.levelValue > 0) {
        surface_.set_brush_colour(kBlack);
        // Starts two pixels left of the slider and stops at black, so the outline must be drawn
        // already to keep the flood out of the slider. At value 0 there is nothing left of it to
        // fill.
        surface_.flood_fill(x0 - 2, scaled(90), kBlack);
    }
    // Text is painted with the brush behind it; left black, it would hide the caption and the
    // number.
    surface_.set_brush_colour(back);

    select_font(FontFace::Arial, 10, true);
    surface_.text_out(20, 20, buffer_.levelCaption);
    surface_.text_out(160, 20, std::to_string(buffer_.levelValue));
    surface_.set_pen_width(1);
}

}  // namespace brelvan
