// The one application object of a Qt test program: made by the first test that needs it and
// destroyed after the last test, while Qt's own statics are still alive (an application in a
// function-local static crashes at exit).
#pragma once

#include <QApplication>
#include <string>

namespace brelvan {

// Before the first test_application(): the offscreen screen the application gets, as the
// offscreen platform's JSON screen description. Without it Qt's default offscreen screen.
void set_test_screen(const std::string& json);

QApplication& test_application();

}  // namespace brelvan
