// The program's icon (the one its desktop entry shows), drawn from the embedded picture. Its
// pictures are drawn when the window system asks for one, at 16, 32, 48, 64, 128 and 256
// pixels, instead of being kept in memory for the program's whole run.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>

namespace brelvan {

// The sizes the icon offers, smallest first.
QList<QSize> program_icon_sizes();

// Empty when the embedded picture cannot be read.
QIcon program_icon();

}  // namespace brelvan
