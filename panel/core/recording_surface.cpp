/*
 * Passes drawing calls to the inner surface, if there is one, and files what was drawn in one list
 * per kind, which the query methods then search. The colours, font and pen in a record come from
 * the getters, so they are the inner surface's state when it exists and the members here
 * otherwise. Without an inner surface, fills also go into a second list that pixel() reads. That
 * list is separate from the records, so clear_records() does not change what pixel() answers.
 */
#include "panel/core/recording_surface.h"

#include <algorithm>
#include <utility>

namespace brelvan {

namespace {

// Upper bound on the fills kept for pixel(); the public fill records are not limited by it.
constexpr std::size_t kMaxCover = 1024;

// Strips only the space character, not tabs or line breaks. The result is a view into the
// argument's storage, and text made of spaces alone becomes empty.
std::string_view trim_spaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

// The value is stored here even when it is forwarded, but font() prefers the inner surface's
// answer. The brush and pen setters follow the same pattern.
void RecordingSurface::set_font(const Font& font) {
    if (inner_ != nullptr) inner_->set_font(font);
    font_ = font;
}

Font RecordingSurface::font() const {
    return inner_ != nullptr ? inner_->font() : font_;
}

void RecordingSurface::set_brush_colour(Rgb colour) {
    if (inner_ != nullptr) inner_->set_brush_colour(colour);
    brush_ = colour;
}

Rgb RecordingSurface::brush_colour() const {
    return inner_ != nullptr ? inner_->brush_colour() : brush_;
}

void RecordingSurface::set_pen_width(int width) {
    if (inner_ != nullptr) inner_->set_pen_width(width);
    penWidth_ = width;
}

int RecordingSurface::pen_width() const {
    return inner_ != nullptr ? inner_->pen_width() : penWidth_;
}

void RecordingSurface::set_pen_colour(Rgb colour) {
    if (inner_ != nullptr) inner_->set_pen_colour(colour);
    pen_ = colour;
}

Rgb RecordingSurface::pen_colour() const {
    return inner_ != nullptr ? inner_->pen_colour() : pen_;
}

// The mode is only passed on; picture records do not carry it.
void RecordingSurface::set_copy_mode(CopyMode mode) {
    if (inner_ != nullptr) inner_->set_copy_mode(mode);
}

void RecordingSurface::fill_rect(int x1, int y1, int x2, int y2) {
    const Rgb colour = brush_colour();
    if (inner_ != nullptr) inner_->fill_rect(x1, y1, x2, y2);
    fills_.push_back({{x1, y1, x2, y2}, colour});
    if (inner_ != nullptr) return;
    // A fill over the whole surface hides all earlier ones, so it becomes the background and the
    // list starts again.
    if (x1 <= 0 && y1 <= 0 && x2 >= width() && y2 >= height()) {
        background_ = colour;
        cover_.clear();
        return;
    }
    // A screen that never clears the whole surface keeps only its latest rectangles.
    if (cover_.size() >= kMaxCover) cover_.erase(cover_.begin());
    // Copies the record just added above, so the push to fills_ has to come first.
    cover_.push_back(fills_.back());
}

// The record is built from the state in force at the call, including the width in the current
// font, so later font or brush changes do not alter it.
void RecordingSurface::text_out(int x, int y, const std::string& text) {
    DrawnText drawn;
    drawn.text = text;
    drawn.x = x;
    drawn.y = y;
    drawn.width = text_width(text);
    drawn.font = font();
    drawn.brush = brush_colour();
    // Black on yellow is not inverse; yellow on black is, and so is any text on a black brush.
    drawn.inverse = drawn.font.colour != kBlack || drawn.brush == kBlack;
    if (inner_ != nullptr) inner_->text_out(x, y, text);
    texts_.push_back(std::move(drawn));
}

int RecordingSurface::text_width(const std::string& text) {
    return inner_ != nullptr ? inner_->text_width(text) : estimated_width(text);
}

void RecordingSurface::polyline(const std::vector<Point>& points) {
    if (inner_ != nullptr) inner_->polyline(points);
    lines_.push_back({points, pen_width(), pen_colour()});
}

void RecordingSurface::stretch_picture(const std::string& name, int x1, int y1, int x2, int y2) {
    if (inner_ != nullptr) inner_->stretch_picture(name, x1, y1, x2, y2);
    pictures_.push_back({name, {x1, y1, x2, y2}});
}

void RecordingSurface::flood_fill(int x, int y, Rgb border) {
    const Rgb colour = brush_colour();
    if (inner_ != nullptr) inner_->flood_fill(x, y, border);
    floods_.push_back({{x, y}, colour, border});
}

// Searches from the newest fill backwards, because a later fill covers an earlier one. A point in
// none of them has the background colour.
Rgb RecordingSurface::pixel(int x, int y) const {
    if (inner_ != nullptr) return inner_->pixel(x, y);
    for (auto it = cover_.rbegin(); it != cover_.rend(); ++it) {
        if (it->rect.contains(x, y)) return it->colour;
    }
    return background_;
}

void RecordingSurface::present() {
    if (inner_ != nullptr) inner_->present();
    ++presents_;
}

// Pointers obtained from the text queries become invalid here.
void RecordingSurface::clear_records() {
    texts_.clear();
    fills_.clear();
    lines_.clear();
    floods_.clear();
    pictures_.clear();
    presents_ = 0;
}

// Searches backwards so that a redrawn label yields its latest record. The pointer refers into
// texts_ and may dangle after the next text_out(). An empty argument matches a text drawn with
// spaces only.
const DrawnText* RecordingSurface::find_text(std::string_view text) const {
    const std::string_view wanted = trim_spaces(text);
    for (auto it = texts_.rbegin(); it != texts_.rend(); ++it) {
        if (trim_spaces(it->text) == wanted) return &*it;
    }
    return nullptr;
}

// Needs the exact corner; a point elsewhere inside the text's cell does not match.
const DrawnText* RecordingSurface::text_at(int x, int y) const {
    for (auto it = texts_.rbegin(); it != texts_.rend(); ++it) {
        if (it->x == x && it->y == y) return &*it;
    }
    return nullptr;
}

// Tests only the corner, so a text that starts left of the rectangle and runs into it is left out.
// Overdrawn texts are still included.
std::vector<const DrawnText*> RecordingSurface::texts_in_rect(const Rect& rect) const {
    std::vector<const DrawnText*> found;
    for (const DrawnText& drawn : texts_) {
        if (rect.contains(drawn.x, drawn.y)) found.push_back(&drawn);
    }
    return found;
}

std::string RecordingSurface::dump() const {
    std::string out;
    for (const DrawnText& drawn : texts_) {
        out += std::to_string(drawn.x) + ',' + std::to_string(drawn.y) + " \"" + drawn.text + '"';
        if (drawn.inverse) out += " [inverse]";
        out += '\n';
    }
    return out;
}

// Counts bytes, which equal characters in cp1252.
int RecordingSurface::estimated_width(const std::string& text) const {
    const int count = static_cast<int>(text.size());
    // Fixedsys has 8-pixel cells; for the proportional faces half an em per character.
    if (font_.face == FontFace::Fixedsys) return 8 * count;
    // Converts points to pixels at 96 dpi, at least 1 even for size zero. Size 10 gives 13, so
    // five characters measure 5 * 13 / 2 = 32; halving 13 first would lose the fraction for each
    // character and give 30.
    const int em = std::max(1, font_.pointSize * 96 / 72);
    return count * em / 2;
}

}  // namespace brelvan
