/*
 * Adds one offset to the colour bytes of a picture in place, row by row; a null picture stays as
 * it is.
 */
#include "panel/qt/brightness.h"

#include <algorithm>

namespace brelvan {

void Helligkeit_aendern(QImage& picture, int delta) {
    if (picture.isNull()) return;
    QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // Counts colour bytes only: scan lines are padded to 4 bytes, so 5 pixels use 15 of 16.
    const int rowBytes = 3 * rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        uchar* line = rgb.scanLine(y);
        for (int i = 0; i < rowBytes; ++i)
            line[i] = static_cast<uchar>(std::clamp(line[i] + delta, 0, 255));
    }
    picture = rgb.convertToFormat(QImage::Format_RGB32);
}

}  // namespace brelvan
