// A running copy of the program in a test of its own data folder (RunningCopyTest), with the
// helpers for its menus and modal dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <functional>

#include "shell/support/running_copy.h"

namespace brelvan {

class ProgramTest : public RunningCopyTest {
  protected:
    // Runs the action while a modal dialog will be open, and hands that dialog to inspect.
    static void with_modal_dialog(const std::function<void(QWidget*)>& inspect,
                                  const std::function<void()>& action) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            seen = modal != nullptr;
            if (modal != nullptr) inspect(modal);
        });
        action();
        EXPECT_TRUE(seen) << "no modal dialog was shown";
    }

    static QStringList texts_of(const QList<QAction*>& actions) {
        QStringList texts;
        for (const QAction* a : actions)
            texts << a->text();
        return texts;
    }

    static QMenu* menu_named(QMenuBar* bar, const QString& title) {
        for (QAction* a : bar->actions()) {
            if (a->text() == title) return a->menu();
        }
        return nullptr;
    }
};

}  // namespace brelvan
