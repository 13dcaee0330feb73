// Our own drawings of the display symbols and the menus' check mark, used when the glyph
// font that would carry them (Wingdings, Wingdings 2, Wingdings 3 or BrelvanSim) is not
// installed.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

#include "panel/core/lcd_surface.h"

namespace brelvan {

enum class LcdSymbol {
    None,
    Envelope,
    Star,
    LeftArrow,
    RightArrow,
    CursorLeftKey,
    CursorRightKey,
    UpArrow,
    DownArrow,
    CheckMark,  // the current choice of a choice list
};

// The symbol a character of a glyph face stands for; None for other characters and faces.
LcdSymbol symbol_for(FontFace face, unsigned char c);

// The width of a symbol's cell for a face of em pixels: the em, and two thirds of it for the
// star, which stands right before the unread envelope on the main screen.
int symbol_width(LcdSymbol symbol, int em);

// Draws the symbol inside its cell (symbol_width wide, em high) in one colour, without
// antialiasing.
void draw_symbol(QPainter& painter, LcdSymbol symbol, const QRect& cell, const QColor& colour);

}  // namespace brelvan
