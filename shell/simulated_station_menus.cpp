/*
 * Builds the menus of simulated calls from the table kSimulatedCalls and changes their captions
 * when the language changes. Each action made here carries its untranslated caption as a property.
 * Filling uses that property to find a submenu again, and retranslating uses it as the key for the
 * new text, so neither depends on the language shown.
 */
#include "shell/simulated_station_menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QVariant>
#include <string_view>

namespace brelvan {
namespace {

// Has to equal the context in the QT_TRANSLATE_NOOP lines below, because a translation is looked
// up by context and source text together.
constexpr const char* kContext = "brelvan::SimulatedStationMenus";
constexpr const char* kSourceText = "brelvanSourceText";

// The table's captions for the translation (ether/ is no Qt module): every caption of
// kSimulatedCalls, with the German menus' own.
[[maybe_unused]] constexpr const char* kCaptions[] = {
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Individual Call"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Routine"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Safety"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Urgency"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "Routine &mit unerlaubten Kanal"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&All Ships Call"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Distress"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Undesignated"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Cancel Distress"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Test"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Individual Acknowledge"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Able to comply"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Unable to comply"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Propose New Channel"),
    QT_TRANSLATE_NOOP("brelvan::SimulatedStationMenus", "&Distress Acknowledge"),
};

QByteArray source_of(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The caption in the language shown; the table's texts are Latin-1.
QString caption_of(const QByteArray& source) {
    // translate expects its key in UTF-8, so the Latin-1 bytes are converted first: an ü goes from
    // the one byte FC to the two bytes C3 BC.
    const QString german = QString::fromLatin1(source);
    return QCoreApplication::translate(kContext, german.toUtf8().constData());
}

// The submenu of that caption, made when it is first needed.
QMenu* submenu_of(QMenu& menu, std::string_view caption) {
    const QByteArray source = source_of(caption);
    for (QAction* action : menu.actions()) {
        // A plain item with the same caption has no menu and is passed over. Only the given menu
        // is searched, so equal captions under the two top menus get a submenu each.
        if (action->menu() != nullptr && action->property(kSourceText).toByteArray() == source)
            return action->menu();
    }
    QMenu* sub = menu.addMenu(caption_of(source));
    // The property goes on the submenu's own action, since that is what menu.actions() lists.
    sub->menuAction()->setProperty(kSourceText, source);
    return sub;
}

void retranslate_menu(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        const QVariant source = action->property(kSourceText);
        // An action without the property keeps its text, but a submenu below it is still visited.
        if (source.isValid()) action->setText(caption_of(source.toByteArray()));
        if (action->menu() != nullptr) retranslate_menu(*action->menu());
    }
}

}  // namespace

void fill_simulated_station_menus(QMenu& calls, QMenu& answers,
                                  const std::function<void(SimulatedCall)>& choose) {
    // Items are appended without clearing the menus first, so a pair of menus is to be filled
    // once.
    for (const SimulatedCallItem& item : kSimulatedCalls) {
        QMenu& top = item.menu == kSimulatedCallsMenu ? calls : answers;
        QMenu* menu = item.submenu.empty() ? &top : submenu_of(top, item.submenu);
        const QByteArray source = source_of(item.caption);
        QAction* action = menu->addAction(caption_of(source));
        action->setProperty(kSourceText, source);
        const SimulatedCall call = item.call;
        // The lambda holds its own copy of choose, so the caller's function object need not
        // outlive this call. With menu as the context, the connection ends when that menu is
        // destroyed.
        QObject::connect(action, &QAction::triggered, menu, [choose, call] { choose(call); });
    }
}

void retranslate_simulated_station_menus(QMenu& calls, QMenu& answers) {
    retranslate_menu(calls);
    retranslate_menu(answers);
}

}  // namespace brelvan
