// The small pictures the LCD screens draw, by name ("Regler_image", "Lautsprecher_Image",
// ...): load_lcd_pictures adds every one of them, for the controller window and the screen
// tool alike.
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
inline constexpr int kLautspecherMenueWidth = 45;
inline constexpr int kLautspecherMenueHeight = 38;
inline constexpr int kPaWidth = 81;
inline constexpr int kPaHeight = 81;
inline constexpr int kAquaquakeWidth = 173;
inline constexpr int kAquaquakeHeight = 72;
inline constexpr int kHornWidth = 226;
inline constexpr int kHornHeight = 141;

// Adds the pictures of the LCD screens from the library's embedded pictures: "Regler_image"
// (level bar), "Lautsprecher_Image" (speaker), "Lautspecher_Menue_Image" (the small speaker
// of the RX soft key), "PA_Image", "aquaquake_Image" and "Horn_Image". False when one of them
// is missing.
bool load_lcd_pictures(PictureStore& store);

}  // namespace brelvan
