/*
 * Picks the glyph table for the station's display and, if the system lacks the symbol fonts,
 * registers the program's own font file with Qt.
 */
#include "shell/display_font.h"

#include <QFontDatabase>

#include "shell/start_sequence.h"

namespace brelvan {

bool OwnDisplayFont::register_file(const QString& path) {
    // Drops an earlier registration first, since id_ can hold just one; a failed call therefore
    // leaves nothing registered.
    unregister();
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) return false;
    // Qt can accept a file and still find no family in it. id_ is not set yet, so the local id has
    // to be removed here.
    if (QFontDatabase::applicationFontFamilies(id).isEmpty()) {
        QFontDatabase::removeApplicationFont(id);
        return false;
    }
    id_ = id;
    return true;
}

void OwnDisplayFont::unregister() {
    if (id_ < 0) return;
    QFontDatabase::removeApplicationFont(id_);
    id_ = -1;
}

bool has_symbol_fonts(const QStringList& installedFamilies) {
    return installedFamilies.contains(QStringLiteral("Wingdings 2"), Qt::CaseInsensitive) &&
           installedFamilies.contains(QStringLiteral("Wingdings 3"), Qt::CaseInsensitive);
}

DisplayFontChoice choose_display_font(const QStringList& installedFamilies,
                                      const std::string& programFolder, Station& station,
                                      OwnDisplayFont& ownFont,
                                      const std::string& installedDataFolder) {
    // Set before the first return, so the fallback path also ends with this table.
    station.glyphTable = wingdings_glyph_table();
    if (has_symbol_fonts(installedFamilies)) return DisplayFontChoice::SymbolFonts;
    const std::string file = find_optional_file(programFolder, installedDataFolder, kOwnFontFile);
    if (!file.empty() && ownFont.register_file(QString::fromStdString(file))) {
        station.glyphTable = own_font_glyph_table();
        return DisplayFontChoice::OwnFont;
    }
    return DisplayFontChoice::Fallback;
}

}  // namespace brelvan
