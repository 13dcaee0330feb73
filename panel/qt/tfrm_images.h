// The image container: never shown, it holds the pictures of the controller. The small LCD
// pictures go into its PictureStore under their names, where the LCD surface finds them;
// the skin of the front panel and the picture of the lifted distress cover are kept for the
// controller window.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "panel/qt/picture_store.h"

namespace brelvan {

inline constexpr QSize kSkinSize{552, 260};
inline constexpr QSize kDistressCoverSize{49, 106};

class Tfrm_Images {
  public:
    // Renders every picture at its design size.
    Tfrm_Images();
    Tfrm_Images(const Tfrm_Images&) = delete;
    Tfrm_Images& operator=(const Tfrm_Images&) = delete;

    PictureStore& pictures() { return pictures_; }
    const PictureStore& pictures() const { return pictures_; }
    // The front panel, 552x260, 32-bit colour. A plain dark panel when its file is unreadable.
    const QImage& skin() const { return skin_; }
    // The distress key with its cover lifted, 49x106, as stored (50 lighter than the panel).
    const QImage& distress_cover() const { return distressCover_; }
    // True when every picture could be read.
    bool complete() const { return complete_; }

  private:
    QImage render_colour_picture(const QString& path, QSize size);

    PictureStore pictures_;
    QImage skin_;
    QImage distressCover_;
    bool complete_ = true;
};

}  // namespace brelvan
