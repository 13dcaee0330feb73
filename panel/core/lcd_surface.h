// The LCD drawing surface as the controller sees it: a 201x105 picture with a drawing state
// (font, brush, pen, picture combination mode). No toolkit types appear here; the Qt
// implementation lives in panel/qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brelvan {

inline constexpr int kLcdWidth = 201;
inline constexpr int kLcdHeight = 105;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kPowerOffGreen{0, 128, 0};

// Faces the screens ask for. Wingdings faces and BrelvanSim carry the display symbols.
enum class FontFace { Arial, Fixedsys, Wingdings, Wingdings2, Wingdings3, BrelvanSim };

struct Font {
    FontFace face = FontFace::Arial;
    int pointSize = 10;  // points of a 96-dpi screen
    bool bold = false;
    Rgb colour = kBlack;
    bool operator==(const Font&) const = default;
};

// How a picture meets the surface: Copy replaces the pixels, And keeps only what is dark in
// both, Ink draws the picture's dark pixels in the font colour and leaves the rest (a picture
// on an inverse band, light on black).
enum class CopyMode { Copy, And, Ink };

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

class LcdSurface {
  public:
    virtual ~LcdSurface() = default;

    int width() const { return kLcdWidth; }
    int height() const { return kLcdHeight; }

    // Drawing state, kept between calls.
    virtual void set_font(const Font& font) = 0;
    virtual Font font() const = 0;
    virtual void set_brush_colour(Rgb colour) = 0;
    virtual Rgb brush_colour() const = 0;
    virtual void set_pen_width(int width) = 0;
    virtual int pen_width() const = 0;
    virtual void set_pen_colour(Rgb colour) = 0;
    virtual Rgb pen_colour() const = 0;
    virtual void set_copy_mode(CopyMode mode) = 0;

    // Fills the pixels x1..x2-1, y1..y2-1 with the brush colour.
    virtual void fill_rect(int x1, int y1, int x2, int y2) = 0;
    // Opaque text: the cell behind the string is filled with the brush colour. The text is a
    // cp1252 byte string; (x, y) is the top-left corner of its cell.
    virtual void text_out(int x, int y, const std::string& text) = 0;
    virtual int text_width(const std::string& text) = 0;
    // Lines with the current pen through the points. With a pen of width 1 the last point
    // itself is not drawn; a wider pen covers it, as a wide GDI pen does.
    virtual void polyline(const std::vector<Point>& points) = 0;
    // A named picture stretched into x1..x2-1, y1..y2-1, combined by the copy mode.
    virtual void stretch_picture(const std::string& name, int x1, int y1, int x2, int y2) = 0;
    // Fills with the brush colour outward from (x, y) up to pixels of the border colour.
    virtual void flood_fill(int x, int y, Rgb border) = 0;

    virtual Rgb pixel(int x, int y) const = 0;
    // The picture is complete: copy it to whoever shows it.
    virtual void present() = 0;
};

}  // namespace brelvan
