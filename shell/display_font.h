// The display font step of the start: the symbol fonts "Wingdings 2" and "Wingdings 3" when
// the system has both, else the program's own font file BrelvanSim.ttf beside the program,
// registered for the running program only, else the symbol fonts as far as they exist (the
// LCD surface then draws its own pictures of the display symbols).
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "station/station.h"

namespace brelvan {

inline constexpr const char* kOwnFontFile = "BrelvanSim.ttf";

enum class DisplayFontChoice { SymbolFonts, OwnFont, Fallback };

// The program's own font while it is registered with the running program.
class OwnDisplayFont {
  public:
    OwnDisplayFont() = default;
    OwnDisplayFont(const OwnDisplayFont&) = delete;
    OwnDisplayFont& operator=(const OwnDisplayFont&) = delete;
    ~OwnDisplayFont() { unregister(); }

    // False when the file holds no font the system can use.
    bool register_file(const QString& path);
    // Unregisters it (the windows learn of it through the font-change event); harmless when
    // nothing is registered.
    void unregister();
    bool registered() const { return id_ >= 0; }

  private:
    int id_ = -1;
};

// Both symbol fonts are among the installed families.
bool has_symbol_fonts(const QStringList& installedFamilies);

// Step 17. The station's glyph table is the symbol fonts' unless the own font was registered.
// The font file is looked for beside the program, then in the installed data folder.
DisplayFontChoice choose_display_font(const QStringList& installedFamilies,
                                      const std::string& programFolder, Station& station,
                                      OwnDisplayFont& ownFont,
                                      const std::string& installedDataFolder = {});

}  // namespace brelvan
