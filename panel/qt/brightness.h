// Brightening and darkening the panel's pictures: the pressed look of a key is the skin under
// it darkened by 100, the lifted distress cover is darkened by 50 when the window is created.
#pragma once

#include <QImage>

namespace brelvan {

// Every pixel, in 24-bit colour, gets each of its three channels replaced by channel + delta
// limited to 0..255; the picture then takes the skin's 32-bit colour depth again.
void Helligkeit_aendern(QImage& picture, int delta);

}  // namespace brelvan
