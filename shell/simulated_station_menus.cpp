#include "shell/simulated_station_menus.h"

#include <QAction>
#include <QMenu>
#include <string_view>

namespace brelvan {
namespace {

QString caption_of(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The submenu of that caption, made when it is first needed.
QMenu* submenu_of(QMenu& menu, std::string_view caption) {
    const QString title = caption_of(caption);
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr && action->text() == title) return action->menu();
    }
    return menu.addMenu(title);
}

}  // namespace

void fill_simulated_station_menus(QMenu& calls, QMenu& answers,
                                  const std::function<void(SimulatedCall)>& choose) {
    for (const SimulatedCallItem& item : kSimulatedCalls) {
        QMenu& top = caption_of(item.menu) == calls.title() ? calls : answers;
        QMenu* menu = item.submenu.empty() ? &top : submenu_of(top, item.submenu);
        QAction* action = menu->addAction(caption_of(item.caption));
        const SimulatedCall call = item.call;
        QObject::connect(action, &QAction::triggered, menu, [choose, call] { choose(call); });
    }
}

}  // namespace brelvan
