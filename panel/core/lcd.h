// The LCD as the controller's screens use it: the drawing primitives on the surface, the
// DisplayBuffer and its renderer show_display with the level bar.
#pragma once

#include <string>

#include "panel/core/display_buffer.h"
#include "panel/core/lcd_surface.h"

namespace brelvan {

struct Station;

class Lcd {
  public:
    Lcd(LcdSurface& surface, const Station& station);

    LcdSurface& surface() { return surface_; }
    DisplayBuffer& buffer() { return buffer_; }
    const DisplayBuffer& buffer() const { return buffer_; }

    // Colours follow the station's displayColour: background yellow (0) or white (1).
    Rgb background() const;
    bool own_font_in_use() const;  // the glyph table is that of the program's own font

    void clear_monitor();
    void clear_display();
    // Renders the DisplayBuffer; channelNumber feeds the big channel number.
    void show_display(bool powered, int channelNumber);
    void aktualisiere_display();
    void paint_channel(int channelNumber);
    void male_regler(const std::string& caption, int minimum, int layout, bool speaker, int value,
                     int maximum);
    void male_box(int x, int y, int height, int width);
    void male_doppelrahmen();
    void male_funktions_tasten(int kind);
    void zeige_menue_band_pfeile();
    void do_inverse_color();
    void do_normal_Color();
    void monitor_image_cenTextout(int y, const std::string& text);

    // Draws display glyph code 1..31 at (x, y) the way show_display does (glyph table
    // character in the glyph font of the code), then restores the previous font.
    void draw_glyph(int code, int x, int y);
    // The same at a point size of the caller's choice, in either glyph font.
    void draw_glyph(int code, int x, int y, int pointSize);

    // Font shorthands that keep the current colour.
    void select_font(FontFace face, int pointSize, bool bold);

  private:
    void draw_level_bar();

    LcdSurface& surface_;
    const Station& station_;
    DisplayBuffer buffer_;
};

}  // namespace brelvan
