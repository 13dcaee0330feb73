// A link of a page clicked as the mouse clicks it: pressed and released on the middle of the
// link's text in the browser's viewport.
#pragma once

#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

namespace brelvan {

// False when the page has no such text.
inline bool click_link_text(QTextBrowser& browser, const QString& text) {
    const QTextCursor found = browser.document()->find(text);
    if (found.isNull()) return false;
    QTextCursor middle(browser.document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser.setTextCursor(middle);
    browser.ensureCursorVisible();
    const QPoint point = browser.cursorRect(middle).center();
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

}  // namespace brelvan
