// The small pictures the LCD screens draw, by name ("Regler_image", "Lautsprecher_Image",
// ...). The panel window adds its own pictures; load_lcd_pictures adds the level screens'.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <map>
#include <string>

namespace brelvan {

class PictureStore {
  public:
    void add(const std::string& name, QImage picture);
    // Renders an SVG file at the picture's design size; false (and nothing stored) when the
    // file cannot be read or rendered.
    bool add_svg(const std::string& name, const QString& path, QSize designSize);
    // The picture of that name, or nullptr.
    const QImage* find(const std::string& name) const;

  private:
    std::map<std::string, QImage> pictures_;
};

inline constexpr int kReglerWidth = 278;
inline constexpr int kReglerHeight = 46;
inline constexpr int kLautsprecherWidth = 50;
inline constexpr int kLautsprecherHeight = 56;

// Adds "Regler_image" (level bar) and "Lautsprecher_Image" (speaker) from the library's
// embedded pictures. False when one of them is missing.
bool load_lcd_pictures(PictureStore& store);

}  // namespace brelvan
