/*
 * Records each drawing call as an Operation and compares it with the one at the same place in the
 * last picture. While they agree only agreed_ advances; at the first difference keep_agreed copies
 * the matching start into frame_, and later operations are appended there. present() then either
 * skips the picture or has draw_waiting replay frame_ on the inner surface and keeps it for the
 * next comparison. The state setters act on the inner surface at once and are remembered here too,
 * because a replay changes the inner state and has to put it back.
 */
#include "panel/core/frame_filter_surface.h"

#include <cstddef>
#include <utility>

namespace brelvan {

FrameFilterSurface::FrameFilterSurface(LcdSurface& inner) : inner_(inner) {
    font_ = inner.font();
    brush_ = inner.brush_colour();
    pen_ = inner.pen_colour();
    penWidth_ = inner.pen_width();
}

void FrameFilterSurface::set_font(const Font& font) {
    font_ = font;
    inner_.set_font(font);
}

void FrameFilterSurface::set_brush_colour(Rgb colour) {
    brush_ = colour;
    inner_.set_brush_colour(colour);
}

void FrameFilterSurface::set_pen_width(int width) {
    inner_.set_pen_width(width);
    penWidth_ = inner_.pen_width();  // as the inner surface takes it
}

void FrameFilterSurface::set_pen_colour(Rgb colour) {
    pen_ = colour;
    inner_.set_pen_colour(colour);
}

void FrameFilterSurface::set_copy_mode(CopyMode mode) {
    copyMode_ = mode;
    inner_.set_copy_mode(mode);
}

// Only the state an operation draws with is kept with it, so that two pictures made of the
// same drawing compare equal whatever else the state held.
FrameFilterSurface::Operation::Head FrameFilterSurface::head(Operation::Kind kind) const {
    Operation::Head op;
    op.kind = kind;
    switch (kind) {
        case Operation::Kind::Fill:
        case Operation::Kind::Flood:
            op.brush = brush_;
            break;
        case Operation::Kind::Text:
            op.font = font_;
            op.brush = brush_;
            break;
        case Operation::Kind::Lines:
            op.pen = pen_;
            op.penWidth = penWidth_;
            break;
        case Operation::Kind::Picture:
            op.copyMode = copyMode_;
            op.font.colour = font_.colour;  // the ink of CopyMode::Ink
            break;
    }
    return op;
}

bool FrameFilterSurface::same_as_before(const Operation::Head& head, const std::string& text,
                                        const std::vector<Point>& points) const {
    if (differs_) return false;
    // Running past the end of the last picture is a difference too: if that had 5 operations, the
    // sixth falls through to keep_agreed.
    if (agreed_ < lastFrame_.size()) {
        const Operation& before = lastFrame_[agreed_];
        if (before.head == head && before.text == text && before.points == points) {
            ++agreed_;
            return true;
        }
    }
    keep_agreed();
    return false;
}

void FrameFilterSurface::keep_agreed() const {
    if (differs_) return;
    // If 40 operations agreed and the next differs, frame_ starts with those 40 and drawn_ is
    // still 0, so they are drawn again with the rest.
    frame_.assign(lastFrame_.begin(), lastFrame_.begin() + static_cast<std::ptrdiff_t>(agreed_));
    differs_ = true;
}

void FrameFilterSurface::add(Operation::Head head, const std::string& text,
                             const std::vector<Point>& points) {
    if (same_as_before(head, text, points)) return;
    frame_.push_back(Operation{head, text, points});
    if (frame_.size() < kMaxWaitingOperations) return;
    draw_waiting();
    // differs_ stays true, so what follows is gathered in the emptied frame_ without comparing.
    // drawnInParts_ keeps what drawn_, back at 0, no longer tells: part of this picture is already
    // on the inner surface.
    frame_.clear();
    drawn_ = 0;
    drawnInParts_ = true;
}

void FrameFilterSurface::apply_state(const Font& font, Rgb brush, Rgb pen, int penWidth,
                                     CopyMode mode) const {
    inner_.set_font(font);
    inner_.set_brush_colour(brush);
    inner_.set_pen_colour(pen);
    inner_.set_pen_width(penWidth);
    inner_.set_copy_mode(mode);
}

// Each operation is drawn in the state it was given in; the current state is restored after.
void FrameFilterSurface::draw_waiting() const {
    keep_agreed();
    // Nothing was replayed, so the inner surface still has the current state and needs no
    // restoring.
    if (drawn_ == frame_.size()) return;
    for (; drawn_ < frame_.size(); ++drawn_) {
        const Operation& op = frame_[drawn_];
        const Operation::Head& h = op.head;
        apply_state(h.font, h.brush, h.pen, h.penWidth, h.copyMode);
        switch (h.kind) {
            case Operation::Kind::Fill:
                inner_.fill_rect(h.x1, h.y1, h.x2, h.y2);
                break;
            case Operation::Kind::Text:
                inner_.text_out(h.x1, h.y1, op.text);
                break;
            case Operation::Kind::Lines:
                inner_.polyline(op.points);
                break;
            case Operation::Kind::Picture:
                inner_.stretch_picture(op.text, h.x1, h.y1, h.x2, h.y2);
                break;
            case Operation::Kind::Flood:
                inner_.flood_fill(h.x1, h.y1, h.border);
                break;
        }
    }
    apply_state(font_, brush_, pen_, penWidth_, copyMode_);
}

namespace {
// Shared empties, so that every operation has a text and points to compare without making them at
// each call.
const std::string kNoText;
const std::vector<Point> kNoPoints;
}  // namespace

void FrameFilterSurface::fill_rect(int x1, int y1, int x2, int y2) {
    Operation::Head op = head(Operation::Kind::Fill);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    add(op, kNoText, kNoPoints);
}

void FrameFilterSurface::text_out(int x, int y, const std::string& text) {
    Operation::Head op = head(Operation::Kind::Text);
    op.x1 = x;
    op.y1 = y;
    add(op, text, kNoPoints);
}

int FrameFilterSurface::text_width(const std::string& text) {
    // Measured at once: the inner surface has the current font, since set_font passes it on and
    // draw_waiting puts it back.
    return inner_.text_width(text);
}

void FrameFilterSurface::polyline(const std::vector<Point>& points) {
    add(head(Operation::Kind::Lines), kNoText, points);
}

void FrameFilterSurface::stretch_picture(const std::string& name, int x1, int y1, int x2, int y2) {
    Operation::Head op = head(Operation::Kind::Picture);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    add(op, name, kNoPoints);
}

void FrameFilterSurface::flood_fill(int x, int y, Rgb border) {
    Operation::Head op = head(Operation::Kind::Flood);
    op.x1 = x;
    op.y1 = y;
    op.border = border;
    add(op, kNoText, kNoPoints);
}

Rgb FrameFilterSurface::pixel(int x, int y) const {
    // This ends the comparison for the current picture: keep_agreed sets differs_, so present()
    // passes the picture on even if it turns out the same.
    draw_waiting();
    return inner_.pixel(x, y);
}

void FrameFilterSurface::present() {
    const bool partlyDrawn = drawn_ > 0 || drawnInParts_;
    // agreed_ must have reached the end of the last picture: one that stops after 30 of 40 equal
    // operations is a different picture. havePresented_ lets the very first one through even when
    // it is empty, where 0 would equal 0.
    if (!partlyDrawn && havePresented_ && !differs_ && agreed_ == lastFrame_.size()) {
        agreed_ = 0;
        ++skipped_;
        return;
    }
    // For a picture that is only a shorter start of the last one, this call also fills frame_,
    // which the swap below relies on.
    draw_waiting();
    inner_.present();
    std::swap(lastFrame_, frame_);  // the next picture reuses the room of the one before
    frame_.clear();
    agreed_ = 0;
    differs_ = false;
    drawn_ = 0;
    drawnInParts_ = false;
    havePresented_ = true;
    ++presented_;
}

}  // namespace brelvan
