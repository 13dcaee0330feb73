// A top-level window with a title bar and a border only: no close, minimise or maximise button
// and no window menu. Qt's window flags say so, but on X11 Qt passes on only the functions and
// leaves the decorations to the window manager's defaults, so that some window managers still
// draw every button. This asks for them in the window manager's own terms (the Motif hints:
// border and title; the window can only be moved). Elsewhere the window flags are enough and
// nothing is done.
#pragma once

class QWidget;

namespace brelvan {

// Call once the native window exists and before it is mapped (showEvent), on every showing.
void ask_for_title_bar_only(QWidget& window);

}  // namespace brelvan
