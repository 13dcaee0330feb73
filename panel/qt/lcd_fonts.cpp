/*
 * Registers the embedded fonts with Qt and turns the core's Font requests into QFont objects. The
 * constructor loads the resources first, then the font files, whose ids are kept for the
 * destructor to unregister. Each successful registration has to be followed by refresh_families,
 * because has_face looks only at that stored list.
 */
#include "panel/qt/lcd_fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <algorithm>
#include <cmath>

// The embedded fonts and pictures live in a static library; this makes them known.
static void init_lcd_resources() {
    // The macro declares a function of its own, so it has to be expanded outside any namespace.
    Q_INIT_RESOURCE(lcd_resources);
}

namespace brelvan {

QString face_family(FontFace face) {
    switch (face) {
        case FontFace::Arial:
            return QStringLiteral("Arial");
        case FontFace::Fixedsys:
            return QStringLiteral("Fixedsys");
        case FontFace::Wingdings:
            return QStringLiteral("Wingdings");
        case FontFace::Wingdings2:
            return QStringLiteral("Wingdings 2");
        case FontFace::Wingdings3:
            return QStringLiteral("Wingdings 3");
        case FontFace::BrelvanSim:
            return QStringLiteral("BrelvanSim");
    }
    return {};
}

LcdFonts::LcdFonts() {
    init_lcd_resources();
    QString family;
    if (register_file(QStringLiteral(":/lcd_fonts/sans-regular.ttf"), &family) >= 0) {
        // Taken over only on success; otherwise the member keeps its default name and Qt looks for
        // a system font called that.
        sansFamily_ = family;
    }
    // No family name is fetched for the bold cut: qfont asks for it through the regular family's
    // name and setBold.
    register_file(QStringLiteral(":/lcd_fonts/sans-bold.ttf"), nullptr);
    if (register_file(QStringLiteral(":/lcd_fonts/fixed.ttf"), &family) >= 0) {
        fixedFamily_ = family;
    }
    refresh_families();
}

LcdFonts::~LcdFonts() {
    for (const int id : ids_)
        QFontDatabase::removeApplicationFont(id);
}

namespace {

// An embedded font is handed over where it lies in the program, not read into a copy (a copy
// would cost as much memory as the font file); a compressed one, or a file on disk, is read.
int add_font(const QString& path) {
    const QResource embedded(path);
    if (embedded.isValid() && embedded.compressionAlgorithm() == QResource::NoCompression &&
        embedded.data() != nullptr) {
        // fromRawData makes no copy, so the bytes must outlive the registration; data embedded in
        // the program does.
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(embedded.data()), embedded.size()));
    }
    return QFontDatabase::addApplicationFont(path);
}

}  // namespace

int LcdFonts::register_file(const QString& path, QString* family) {
    const int id = add_font(path);
    if (id < 0) return id;
    const QStringList names = QFontDatabase::applicationFontFamilies(id);
    // A file that loads but names no family is unregistered at once and reported as -1, so ids_
    // holds usable fonts only.
    if (names.isEmpty()) {
        QFontDatabase::removeApplicationFont(id);
        return -1;
    }
    ids_.push_back(id);
    if (family != nullptr) *family = names.front();
    return id;
}

bool LcdFonts::add_font_file(const QString& path) {
    const bool added = register_file(path, nullptr) >= 0;
    if (added) refresh_families();
    return added;
}

void LcdFonts::refresh_families() {
    families_ = QFontDatabase::families();
}

bool LcdFonts::has_face(FontFace face) const {
    if (face == FontFace::Arial || face == FontFace::Fixedsys) return true;
    return families_.contains(face_family(face), Qt::CaseInsensitive);
}

int LcdFonts::pixel_size(int pointSize) {
    const long long points = std::clamp(pointSize, 1, 1000);
    // Points * 96 / 72 rounded to the nearest pixel, in doubled integers: 10 points give 1992 /
    // 144 = 13, 8 points give 1608 / 144 = 11.
    return static_cast<int>((points * 96 * 2 + 72) / (72 * 2));
}

QFont LcdFonts::qfont(const Font& font) const {
    QFont f;
    switch (font.face) {
        case FontFace::Arial:
            f.setFamily(sansFamily_);
            break;
        case FontFace::Fixedsys:
            f.setFamily(fixedFamily_);
            break;
        default:
            f.setFamily(face_family(font.face));
            break;
    }
    f.setPixelSize(font.face == FontFace::Fixedsys ? kFixedPixelSize : pixel_size(font.pointSize));
    // The fixed face has no bold cut; the surface draws bold cells by overstriking.
    f.setBold(font.bold && font.face != FontFace::Fixedsys);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias |
                                            QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

}  // namespace brelvan
