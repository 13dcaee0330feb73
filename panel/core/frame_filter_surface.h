// A surface in front of the real one that passes a picture on only when it differs from the
// last one. The screens redraw the whole LCD on every 10-ms pass; while nothing changes,
// every pass draws the same picture again. This surface notes what a pass draws and, when
// the pass presents exactly what the previous picture was made of, neither draws it again
// nor presents it, so that a still screen costs next to nothing.
//
// Every drawing operation is repeatable: drawn once more over its own result, it gives the
// same pixels. A picture made of the same operations as the previous one is therefore the
// picture already on the inner surface.
//
// Each operation is compared with the previous picture's operation at the same place as it is
// drawn; while they agree nothing is copied, so a still screen's pass costs a comparison per
// operation. Only from the first operation that differs is the picture kept.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "panel/core/lcd_surface.h"

namespace brelvan {

class FrameFilterSurface final : public LcdSurface {
  public:
    // A picture that is never presented is drawn once this many operations are waiting.
    static constexpr std::size_t kMaxWaitingOperations = 4096;

    // inner must outlive this surface.
    explicit FrameFilterSurface(LcdSurface& inner);
    FrameFilterSurface(const FrameFilterSurface&) = delete;
    FrameFilterSurface& operator=(const FrameFilterSurface&) = delete;

    // The drawing state is also that of the inner surface, so that whoever looks at the inner
    // surface sees the current brush and font.
    void set_font(const Font& font) override;
    Font font() const override { return font_; }
    void set_brush_colour(Rgb colour) override;
    Rgb brush_colour() const override { return brush_; }
    void set_pen_width(int width) override;
    int pen_width() const override { return penWidth_; }
    void set_pen_colour(Rgb colour) override;
    Rgb pen_colour() const override { return pen_; }
    void set_copy_mode(CopyMode mode) override;

    void fill_rect(int x1, int y1, int x2, int y2) override;
    void text_out(int x, int y, const std::string& text) override;
    int text_width(const std::string& text) override;
    void polyline(const std::vector<Point>& points) override;
    void stretch_picture(const std::string& name, int x1, int y1, int x2, int y2) override;
    void flood_fill(int x, int y, Rgb border) override;
    // Draws what is waiting first: the pixel is that of the picture as drawn so far.
    Rgb pixel(int x, int y) const override;
    void present() override;

    // Pictures passed on and pictures left out because they were the previous one again.
    int presented() const { return presented_; }
    int skipped() const { return skipped_; }

  private:
    struct Operation {
        enum class Kind { Fill, Text, Lines, Picture, Flood };
        // What an operation is besides its text and points.
        struct Head {
            Kind kind = Kind::Fill;
            Font font;
            Rgb brush;
            Rgb pen;
            int penWidth = 1;
            CopyMode copyMode = CopyMode::Copy;
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            Rgb border;
            bool operator==(const Head&) const = default;
        };
        Head head;
        std::string text;  // Text: the text; Picture: the picture's name
        std::vector<Point> points;
        bool operator==(const Operation&) const = default;
    };

    Operation::Head head(Operation::Kind kind) const;
    // Whether the operation is the previous picture's next one; when it is not, the picture
    // differs from here on and the operations that agreed are kept from now on.
    bool same_as_before(const Operation::Head& head, const std::string& text,
                        const std::vector<Point>& points) const;
    // The operations that agreed with the previous picture, kept as the current picture's.
    void keep_agreed() const;
    void add(Operation::Head head, const std::string& text, const std::vector<Point>& points);
    // Draws the waiting operations on the inner surface.
    void draw_waiting() const;
    void apply_state(const Font& font, Rgb brush, Rgb pen, int penWidth, CopyMode mode) const;

    LcdSurface& inner_;
    Font font_;
    Rgb brush_ = kYellow;
    Rgb pen_ = kBlack;
    int penWidth_ = 1;
    CopyMode copyMode_ = CopyMode::Copy;

    // What the current picture is made of so far: its first `agreed_` operations are those of
    // the last picture, not copied, while `differs_` is false; from the first operation that
    // differs (or when a pixel is asked for) they are all in frame_.
    mutable std::vector<Operation> frame_;
    mutable std::size_t agreed_ = 0;
    mutable bool differs_ = false;
    mutable std::size_t drawn_ = 0;     // how many of frame_ are on the inner surface already
    std::vector<Operation> lastFrame_;  // what the picture last presented was made of
    bool havePresented_ = false;
    bool drawnInParts_ = false;  // a long picture went to the inner surface before its end
    int presented_ = 0;
    int skipped_ = 0;
};

}  // namespace brelvan
