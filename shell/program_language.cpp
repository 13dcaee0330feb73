/*
 * Decides whether the windows appear in German or English and switches the translators to match.
 * The stored key becomes a choice, language_code() turns the choice into "de" or "en", and apply()
 * exchanges the translators only when that code changes. What shown_language() reports follows the
 * translation really installed, not the code last applied.
 */
#include "shell/program_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <filesystem>

#include "station/config_file.h"
#include "station/ini_file.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr std::string_view kGermanValue = "de";
constexpr std::string_view kEnglishValue = "en";
constexpr std::string_view kAutomaticValue = "auto";

const QString kOwnTranslation = QStringLiteral(":/i18n/brelvan_en.qm");

}  // namespace

LanguageChoice read_language_choice(const IniFile& config) {
    const std::string value = trim(read_text(config, kComputerSection, kLanguageKey, 16, ""));
    if (value == kGermanValue) return LanguageChoice::German;
    if (value == kEnglishValue) return LanguageChoice::English;
    // The written "auto" has no test of its own: it ends here like an absent or unknown value.
    return LanguageChoice::Automatic;
}

void write_language_choice(IniFile& config, LanguageChoice choice) {
    const std::string_view value = choice == LanguageChoice::German    ? kGermanValue
                                   : choice == LanguageChoice::English ? kEnglishValue
                                                                       : kAutomaticValue;
    write_text(config, kComputerSection, kLanguageKey, std::string(value));
}

LanguageChoice stored_language_choice(const std::string& configurationFile) {
    IniFile config;
    config.load(std::filesystem::path(configurationFile));
    return read_language_choice(config);
}

QString language_code(LanguageChoice choice, const QStringList& desktopLanguages) {
    if (choice == LanguageChoice::German) return QStringLiteral("de");
    if (choice == LanguageChoice::English) return QStringLiteral("en");
    const QString first = desktopLanguages.isEmpty() ? QString() : desktopLanguages.first();
    // The third character must not be a letter, so "de-AT" and "DE" count as German but "den" does
    // not. The size tests come first and keep at(2) within the string; an empty list gives an
    // empty string and so English.
    const bool german = first.size() >= 2 &&
                        first.left(2).compare(QStringLiteral("de"), Qt::CaseInsensitive) == 0 &&
                        (first.size() == 2 || !first.at(2).isLetter());
    return german ? QStringLiteral("de") : QStringLiteral("en");
}

// Without a translation the source text "de" itself comes back, so German needs no entry.
QString shown_language() {
    //: The code of the language the windows are shown in: "en" in the English translation.
    return QCoreApplication::translate("brelvan::ProgramLanguage", "de");
}

// The result refers to one of the arguments, so it must not be kept longer than the string passed
// in.
const std::string& in_shown_language(const std::string& german, const std::string& english) {
    return shown_language() == QStringLiteral("en") ? english : german;
}

QString two_copies_message() {
    return QCoreApplication::translate("brelvan::ProgramStart",
                                       "Programm ist bereits zweimal gestartet.");
}

ProgramLanguage::~ProgramLanguage() {
    remove();
}

void ProgramLanguage::remove() {
    if (ownInstalled_) QCoreApplication::removeTranslator(&own_);
    if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
    ownInstalled_ = false;
    qtInstalled_ = false;
}

void ProgramLanguage::apply(LanguageChoice choice, const QStringList& desktopLanguages) {
    // The choice is recorded even when the code stays the same, as when Automatic becomes German
    // on a German desktop. code_ starts empty, so the first call always gets past the comparison.
    choice_ = choice;
    const QString code = language_code(
        choice, desktopLanguages.isEmpty() ? QLocale::system().uiLanguages() : desktopLanguages);
    if (code == code_) return;
    // The old translator goes first; otherwise English texts would still be found after a switch
    // to German.
    remove();
    code_ = code;
    // The sources are German: English needs the program's own translation, German only Qt's
    // texts of its standard dialogs (file dialog, context menus).
    if (code_ == QStringLiteral("en")) {
        if (own_.load(kOwnTranslation)) ownInstalled_ = QCoreApplication::installTranslator(&own_);
    } else if (qt_.load(QStringLiteral("qtbase_") + code_,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qtInstalled_ = QCoreApplication::installTranslator(&qt_);
    }
    // Going back to the source texts removes a translator only; the windows are told as well.
    if (!ownInstalled_ && !qtInstalled_ && QCoreApplication::instance() != nullptr) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
}

}  // namespace brelvan
