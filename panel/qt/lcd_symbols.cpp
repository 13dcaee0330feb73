/*
 * Draws the display symbols with QPainter shapes in place of glyphs. symbol_for turns a face and
 * character into a symbol, symbol_width gives the width of the cell it needs, and draw_symbol
 * fills that cell, with triangle and star supplying the polygons. The shapes are worked out from
 * the cell in whole pixels, so they scale with the font size.
 */
#include "panel/qt/lcd_symbols.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace brelvan {
namespace {

// A filled triangle inside the box, pointing in the direction (dx, dy).
QPolygon triangle(const QRect& box, int dx, int dy) {
    // QRect's right() and bottom() are the last pixels inside the box, so the corners do not stick
    // out of it.
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    // The horizontal direction is tested first; dy counts only when dx is 0, and what remains
    // points down.
    if (dx < 0) return QPolygon({QPoint(l, cy), QPoint(r, t), QPoint(r, b)});
    if (dx > 0) return QPolygon({QPoint(r, cy), QPoint(l, t), QPoint(l, b)});
    if (dy < 0) return QPolygon({QPoint(cx, t), QPoint(l, b), QPoint(r, b)});
    return QPolygon({QPoint(cx, b), QPoint(l, t), QPoint(r, t)});
}

// A five-pointed star whose points reach the box's first and last pixels.
QPolygon star(const QRect& box) {
    const double cx = box.left() + (box.width() - 1) / 2.0;
    // The centre sits a little low because a star's lower points reach less far from it than the
    // top one does.
    const double cy = box.top() + (box.height() - 1) / 2.0 + box.height() / 20.0;
    const double outer = (std::min(box.width(), box.height()) - 1) / 2.0;
    const double inner = outer * 0.48;
    QPolygon points;
    for (int k = 0; k < 10; ++k) {
        // Even steps are the points and odd ones the notches between them. A box of 10 pixels has
        // radii of 4.5 and 2.16.
        const double radius = k % 2 == 0 ? outer : inner;
        // Starts straight up, as y grows downwards, and goes on in steps of 36 degrees.
        const double angle = -M_PI / 2 + k * M_PI / 5;
        points << QPoint(static_cast<int>(std::lround(cx + radius * std::cos(angle))),
                         static_cast<int>(std::lround(cy + radius * std::sin(angle))));
    }
    return points;
}

}  // namespace

// The same symbols have different codes in each face: the left arrow is 't' in Wingdings 3 but 'D'
// in BrelvanSim. The character has to be unsigned, since codes such as 0xFC would be negative in a
// signed char and match no case.
LcdSymbol symbol_for(FontFace face, unsigned char c) {
    switch (face) {
        case FontFace::Wingdings:
            if (c == '*') return LcdSymbol::Envelope;
            return c == 0xFC ? LcdSymbol::CheckMark : LcdSymbol::None;
        case FontFace::Wingdings2:
            return c == 0xEA ? LcdSymbol::Star : LcdSymbol::None;
        case FontFace::Wingdings3:
            switch (c) {
                case 't':
                    return LcdSymbol::LeftArrow;
                case 'u':
                    return LcdSymbol::RightArrow;
                case 0xA1:
                    return LcdSymbol::CursorLeftKey;
                case 0xA2:
                    return LcdSymbol::CursorRightKey;
                case 'p':
                    return LcdSymbol::UpArrow;
                case 'q':
                    return LcdSymbol::DownArrow;
                default:
                    return LcdSymbol::None;
            }
        case FontFace::BrelvanSim:
            switch (c) {
                case 'A':
                    return LcdSymbol::Envelope;
                case 'B':
                    return LcdSymbol::Star;
                case 'C':
                    return LcdSymbol::RightArrow;
                case 'D':
                    return LcdSymbol::LeftArrow;
                case 'E':
                    return LcdSymbol::CursorRightKey;
                case 'F':
                    return LcdSymbol::CursorLeftKey;
                case 'G':
                    return LcdSymbol::DownArrow;
                case 'H':
                    return LcdSymbol::UpArrow;
                default:
                    return LcdSymbol::None;
            }
        default:
            return LcdSymbol::None;
    }
}

int symbol_width(LcdSymbol symbol, int em) {
    // Integer division rounds down: an em of 16 gives a star cell 10 wide.
    return symbol == LcdSymbol::Star ? em * 2 / 3 : em;
}

void draw_symbol(QPainter& painter, LcdSymbol symbol, const QRect& cell, const QColor& colour) {
    // The margin takes at least one pixel from each side, so a smaller cell would leave no box to
    // draw in.
    if (symbol == LcdSymbol::None || cell.width() < 3 || cell.height() < 3) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 0));
    painter.setBrush(colour);
    // A cell 16 wide gets a margin of 2 and so a box of 12.
    const int margin = std::max(1, cell.width() / 8);
    const QRect box = cell.adjusted(margin, margin, -margin, -margin);
    switch (symbol) {
        case LcdSymbol::Envelope: {
            // A letter seen from the back: outline and the two edges of the flap.
            const int h = std::max(3, box.height() * 3 / 4);
            const int l = box.left(), r = box.right();
            const int t = box.top() + (box.height() - h) / 2, b = t + h - 1;
            const QPoint middle((l + r) / 2, t + h * 3 / 5);
            painter.drawPolyline(
                QPolygon({QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b), QPoint(l, t)}));
            painter.drawLine(QPoint(l, t), middle);
            // The right edge mirrors the left one instead of ending in the same point. In a box
            // from 2 to 13 the left edge ends at x 7 and this one at 8, so an even width stays
            // symmetrical.
            painter.drawLine(QPoint(r, t), QPoint(r - (middle.x() - l), middle.y()));
            break;
        }
        case LcdSymbol::Star: {
            // As wide as its narrow cell.
            const int side = std::min(cell.width(), cell.height());
            // Uses the whole cell without the margin and is centred in height: a cell of 10 by 16
            // puts the star 3 pixels down.
            painter.drawPolygon(
                star(QRect(cell.left(), cell.top() + (cell.height() - side) / 2, side, side)));
            break;
        }
        case LcdSymbol::CheckMark: {
            // A tick: a short stroke down to the bottom, a long one up to the right.
            const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
            const QPoint bottom(l + box.width() / 3, b);
            // The stroke grows with the box but is at least 2 pixels thick; the outer ends below
            // are drawn in by one pixel to make up for its width.
            painter.setPen(QPen(colour, std::max(2, box.width() / 5), Qt::SolidLine, Qt::SquareCap,
                                Qt::MiterJoin));
            painter.drawPolyline(
                QPolygon({QPoint(l + 1, t + box.height() / 2), bottom, QPoint(r - 1, t + 1)}));
            break;
        }
        case LcdSymbol::LeftArrow:
            painter.drawPolygon(triangle(box, -1, 0));
            break;
        case LcdSymbol::RightArrow:
            painter.drawPolygon(triangle(box, 1, 0));
            break;
        case LcdSymbol::UpArrow:
            painter.drawPolygon(triangle(box, 0, -1));
            break;
        case LcdSymbol::DownArrow:
            painter.drawPolygon(triangle(box, 0, 1));
            break;
        case LcdSymbol::CursorLeftKey:
        case LcdSymbol::CursorRightKey: {
            // A key cap with a small arrow on it.
            painter.setBrush(Qt::NoBrush);
            // drawRect's outline covers one pixel more than the rectangle's width and height,
            // hence the size reduced by 1. Without a brush the cap stays open, so the arrow shows.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            // In a box of 12 the inset is 3, which leaves 6 pixels for the arrow.
            const int inset = std::max(2, box.width() / 4);
            const QRect arrow = box.adjusted(inset, inset, -inset, -inset);
            painter.setBrush(colour);
            painter.drawPolygon(triangle(arrow, symbol == LcdSymbol::CursorLeftKey ? -1 : 1, 0));
            break;
        }
        case LcdSymbol::None:
            break;
    }
    painter.restore();
}

}  // namespace brelvan
