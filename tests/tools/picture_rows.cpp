// brelvan-picture-rows A.png B.png FIRST LAST: whether two pictures of the display show the
// same in rows FIRST..LAST, columns 1 to width-2 (inside the one-pixel frame of the program's
// screen copy, so a screen copy compares with a picture of the screen tool at scale 1).
// Exit code 0 when they do, 1 when they differ (the first differing pixel is named), 2 when
// a picture cannot be read or the arguments are wrong.
#include <QImage>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: brelvan-picture-rows A.png B.png FIRST LAST\n");
        return 2;
    }
    const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    int first = 0, last = 0;
    try {
        first = std::stoi(argv[3]);
        last = std::stoi(argv[4]);
    } catch (const std::exception&) {
        std::fprintf(stderr, "brelvan-picture-rows: FIRST and LAST are row numbers\n");
        return 2;
    }
    if (a.isNull() || b.isNull()) {
        std::fprintf(stderr, "brelvan-picture-rows: cannot read %s\n",
                     a.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    if (a.size() != b.size() || first < 0 || last >= a.height() || first > last) {
        std::fprintf(stderr, "brelvan-picture-rows: %dx%d and %dx%d, rows %d..%d\n", a.width(),
                     a.height(), b.width(), b.height(), first, last);
        return 2;
    }
    for (int y = first; y <= last; ++y) {
        for (int x = 1; x < a.width() - 1; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                std::printf("differ at (%d, %d)\n", x, y);
                return 1;
            }
        }
    }
    return 0;
}
