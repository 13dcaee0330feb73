// The fonts the LCD surface draws with. The sans-serif face that stands for "Arial" and the
// fixed-pitch face that stands for "Fixedsys" are embedded in the library; they are
// registered with the running application for the lifetime of this object. Needs a
// QGuiApplication.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

#include "panel/core/lcd_surface.h"

namespace brelvan {

class LcdFonts {
  public:
    LcdFonts();
    ~LcdFonts();
    LcdFonts(const LcdFonts&) = delete;
    LcdFonts& operator=(const LcdFonts&) = delete;

    // Registers a further font file (the program's own display font) until this object
    // ends. False when the file holds no usable font.
    bool add_font_file(const QString& path);

    // Whether the face is available as a real font. The symbol faces usually are not; the
    // surface then draws its own pictures of the display symbols.
    bool has_face(FontFace face) const;

    // The font that draws a face at a point size of a 96-dpi screen, without antialiasing.
    // Fixedsys has one size whatever the request; its cell is kFixedCellWidth wide.
    QFont qfont(const Font& font) const;

    static constexpr int kFixedCellWidth = 8;
    static constexpr int kFixedPixelSize = 14;
    // GDI's em height in pixels for a point size on a 96-dpi screen.
    static int pixel_size(int pointSize);

  private:
    int register_file(const QString& path, QString* family);
    void refresh_families();

    std::vector<int> ids_;
    QString sansFamily_ = QStringLiteral("Arial");
    QString fixedFamily_ = QStringLiteral("Fixedsys");
    QStringList families_;
};

// The family name the screens ask for.
QString face_family(FontFace face);

}  // namespace brelvan
