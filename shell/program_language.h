// The language of the program's windows: German (the texts in the sources) or English (the
// translations in translations/brelvan_en.ts, embedded at build time). The choice is stored
// under [Computer] LANGUAGE ("de", "en"; absent or anything else: automatic, after the
// desktop's language). The set's own display texts are English in both.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <string>
#include <string_view>

namespace brelvan {

class IniFile;

enum class LanguageChoice { Automatic, German, English };

inline constexpr std::string_view kLanguageKey = "LANGUAGE";

// The stored choice; Automatic when the key is absent or holds no known value.
LanguageChoice read_language_choice(const IniFile& config);
void write_language_choice(IniFile& config, LanguageChoice choice);
// The choice stored in a configuration file (Automatic when there is none).
LanguageChoice stored_language_choice(const std::string& configurationFile);

// "de" or "en": German when the first of the desktop's languages is German ("de", "de-AT",
// "de_CH.UTF-8"), English otherwise.
QString language_code(LanguageChoice choice, const QStringList& desktopLanguages);

// The language the windows show now ("de" or "en"), as the installed translation says.
QString shown_language();
// The text of an exercise file in the language shown: the English one (which falls back to
// the German text in the file) in English, the German one otherwise.
const std::string& in_shown_language(const std::string& german, const std::string& english);

// The refusal of a third start, "Programm ist bereits zweimal gestartet." in German.
QString two_copies_message();

// The program's translators: for English its own, for German Qt's German texts of its
// standard dialogs. Applying a choice changes them at once; every window then receives
// QEvent::LanguageChange and sets its texts again.
class ProgramLanguage {
  public:
    ProgramLanguage() = default;
    ~ProgramLanguage();
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;

    // desktopLanguages: empty for QLocale::system().uiLanguages().
    void apply(LanguageChoice choice, const QStringList& desktopLanguages = {});
    LanguageChoice choice() const { return choice_; }
    QString code() const { return code_; }

  private:
    void remove();

    LanguageChoice choice_ = LanguageChoice::Automatic;
    QString code_;
    QTranslator own_;
    QTranslator qt_;
    bool ownInstalled_ = false;
    bool qtInstalled_ = false;
};

}  // namespace brelvan
