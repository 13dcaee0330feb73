// A surface that remembers what was drawn on it: every text with its position, font and
// colours, every filled rectangle, line, flood fill and picture. It forwards each call to an
// inner surface (the real pixels) or, with none, keeps the drawing state itself. Headless
// tests and the screenshot tool read a screen by content through it: "which text was drawn
// where, and was it inverse".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "panel/core/lcd_surface.h"

namespace brelvan {

struct Rect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x1..x2-1, y1..y2-1
    bool contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    bool operator==(const Rect&) const = default;
};

struct DrawnText {
    std::string text;      // as drawn, with its spaces
    int x = 0, y = 0;      // top-left corner of the text cell
    int width = 0;         // text width in the font it was drawn in
    Font font;             // face, point size, bold, colour
    Rgb brush;             // the cell behind the text
    bool inverse = false;  // light on black: font colour not black, or brush black
};

struct DrawnFill {
    Rect rect;
    Rgb colour;
};

struct DrawnLine {
    std::vector<Point> points;
    int penWidth = 1;
    Rgb colour;
};

struct DrawnFlood {
    Point seed;
    Rgb colour;  // brush colour the area was filled with
    Rgb border;
};

struct DrawnPicture {
    std::string name;
    Rect rect;
};

class RecordingSurface : public LcdSurface {
  public:
    // Keeps the drawing state itself; pixel() answers from the rectangles filled (texts,
    // lines and flood fills leave no pixels).
    RecordingSurface() = default;
    // Forwards every call to inner, which must outlive this surface.
    explicit RecordingSurface(LcdSurface& inner) : inner_(&inner) {}
    // One recording surface over another records twice; it is never a copy.
    explicit RecordingSurface(RecordingSurface& inner) : inner_(&inner) {}
    RecordingSurface(const RecordingSurface&) = delete;
    RecordingSurface& operator=(const RecordingSurface&) = delete;

    void set_font(const Font& font) override;
    Font font() const override;
    void set_brush_colour(Rgb colour) override;
    Rgb brush_colour() const override;
    void set_pen_width(int width) override;
    int pen_width() const override;
    void set_pen_colour(Rgb colour) override;
    Rgb pen_colour() const override;
    void set_copy_mode(CopyMode mode) override;
    void fill_rect(int x1, int y1, int x2, int y2) override;
    void text_out(int x, int y, const std::string& text) override;
    int text_width(const std::string& text) override;
    void polyline(const std::vector<Point>& points) override;
    void stretch_picture(const std::string& name, int x1, int y1, int x2, int y2) override;
    void flood_fill(int x, int y, Rgb border) override;
    Rgb pixel(int x, int y) const override;
    void present() override;

    // Forgets what was drawn so far (the drawing state and the pixels stay).
    void clear_records();

    const std::vector<DrawnText>& texts() const { return texts_; }
    const std::vector<DrawnFill>& fills() const { return fills_; }
    const std::vector<DrawnLine>& lines() const { return lines_; }
    const std::vector<DrawnFlood>& floods() const { return floods_; }
    const std::vector<DrawnPicture>& pictures() const { return pictures_; }
    int presents() const { return presents_; }

    // The last text drawn that equals the argument, leading and trailing spaces ignored on
    // both sides ("EXIT" finds the label "EXIT "); nullptr when none.
    const DrawnText* find_text(std::string_view text) const;
    bool has_text(std::string_view text) const { return find_text(text) != nullptr; }
    // The last text drawn with its top-left corner at (x, y); nullptr when none.
    const DrawnText* text_at(int x, int y) const;
    // Texts whose top-left corner lies inside the rectangle, in drawing order.
    std::vector<const DrawnText*> texts_in_rect(const Rect& rect) const;
    // The texts drawn, in drawing order, one per line ("x,y text" with " [inverse]"), for
    // failure messages.
    std::string dump() const;

  private:
    // Without an inner surface: the state and an estimated text width.
    int estimated_width(const std::string& text) const;

    LcdSurface* inner_ = nullptr;
    Font font_;
    Rgb brush_ = kYellow;
    int penWidth_ = 1;
    Rgb pen_ = kBlack;
    // Without an inner surface: the fills since the last one over the whole surface, which
    // is the background under them.
    Rgb background_ = kYellow;
    std::vector<DrawnFill> cover_;

    std::vector<DrawnText> texts_;
    std::vector<DrawnFill> fills_;
    std::vector<DrawnLine> lines_;
    std::vector<DrawnFlood> floods_;
    std::vector<DrawnPicture> pictures_;
    int presents_ = 0;
};

}  // namespace brelvan
