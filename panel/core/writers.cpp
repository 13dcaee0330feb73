/*
 * Composes the LCD screens from fills, lines and text on the surface that Lcd hands out, reading
 * titles, windows and cursors from ScreenTexts. Small helpers draw one bar, row or key, and the
 * page functions set them over a title bar or menu frame. Colours, pen and font are shared state
 * of the surface: inverse_key and list_row leave their colours set, so callers go back to normal,
 * and arial() carries the boldness over from the font before it. The step functions draw nothing
 * and just move the windows.
 */
#include "panel/core/writers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "station/text.h"

namespace brelvan {

namespace {

constexpr int kW = kLcdWidth;

constexpr std::array<const char*, 4> kPriorityNames{"Routine", "Safety", "Urgency", "Distress"};
constexpr std::array<const char*, 13> kNatureNames{
    "Test",      "Undesignated",  "Fire,Explosion", "Flooding", "Collision",
    "Grounding", "Capsizing",     "Sinking",        "Adrift",   "Abandoning",
    "Piracy",    "Man Overboard", "EPIRB emission"};

// Arial at a size, bold as it was, in the current colour.
void arial(Lcd& lcd, int pointSize) {
    lcd.select_font(FontFace::Arial, pointSize, lcd.surface().font().bold);
}

void line(LcdSurface& surface, int x1, int y1, int x2, int y2) {
    surface.polyline({{x1, y1}, {x2, y2}});
}

// The three short background lines at each end of the black title bar.
void title_bar_marks(Lcd& lcd) {
    LcdSurface& surface = lcd.surface();
    // The pen takes the background colour to show up on the black bar; title_bar and menu_frame
    // set it back to black once the title is done.
    surface.set_pen_colour(lcd.background());
    for (const int y : {3, 7, 11}) {
        line(surface, 4, y, 14, y);
        line(surface, kW - 4, y, kW - 14, y);
    }
}

// The text centred in the title bar, in the background colour on black.
void title_text(Lcd& lcd, const std::string& text) {
    LcdSurface& surface = lcd.surface();
    arial(lcd, 8);
    surface.set_pen_width(1);
    surface.text_out((kW - surface.text_width(text)) / 2, 2, text);
}

// Text of the item after n separators, up to the next separator; empty beyond the text.
std::string nth_item(const std::string& text, int n) {
    if (n < 0) return {};
    std::size_t start = 0;
    for (int skipped = 0; skipped < n; ++skipped) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) return {};
        start = bar + 1;
    }
    // Reached when the text ends in its separator: in "A|B|" item 2 would start at 4, the length,
    // and so is empty, while item 1 runs from 2 to the bar at 3.
    if (start >= text.size()) return {};
    const std::size_t end = text.find('|', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// One row of a list screen: the bar behind it and the name.
void list_row(Lcd& lcd, int k, bool inverse, const std::string& name) {
    LcdSurface& surface = lcd.surface();
    // The colours must be set before the fill, which paints the bar with them. They stay set, so
    // the caller returns to normal after its last row.
    if (inverse) {
        lcd.do_inverse_color();
    } else {
        lcd.do_normal_Color();
    }
    surface.fill_rect(4, 16 * k + 1, kW - 8, 16 * k + 17);
    arial(lcd, 10);
    if (!name.empty()) surface.text_out(4, 16 * k + 1, name);
}

// An inverse key from x1 to x2 with the text centred on centre.
void inverse_key(Lcd& lcd, int x1, int x2, int centre, const std::string& text) {
    LcdSurface& surface = lcd.surface();
    lcd.do_inverse_color();
    surface.fill_rect(x1, 88, x2, 104);
    arial(lcd, 10);
    surface.text_out(centre - surface.text_width(text) / 2, 88, text);
}

}  // namespace

void title_bar(Lcd& lcd, const std::string& text) {
    LcdSurface& surface = lcd.surface();
    lcd.do_normal_Color();
    surface.fill_rect(0, 0, kW, kLcdHeight);
    lcd.do_inverse_color();
    surface.set_pen_width(3);
    surface.fill_rect(0, 0, kW, 16);
    title_bar_marks(lcd);
    title_text(lcd, text);
    lcd.do_normal_Color();
    surface.set_pen_colour(kBlack);
}

void menu_frame(Lcd& lcd, const std::string& title, bool withSoftKeys) {
    LcdSurface& surface = lcd.surface();
    lcd.clear_display();
    int margin = 2;
    if (withSoftKeys) {
        lcd.male_funktions_tasten(1);
        margin = 22;
    }
    lcd.do_inverse_color();
    surface.set_pen_colour(kBlack);
    surface.set_pen_width(3);
    surface.fill_rect(0, 0, kW, 16);
    const int bottom = kLcdHeight - margin;
    // Left side, bottom and right side in one stroke; the title bar closes the top. This has to
    // come before title_bar_marks, which turns the pen to the background colour.
    surface.polyline({{1, 0}, {1, bottom}, {kW - 1, bottom}, {kW - 1, 0}});
    title_bar_marks(lcd);
    title_text(lcd, trim(title));
    lcd.do_normal_Color();
    surface.set_pen_colour(kBlack);
}

std::string menu_item(const std::string& itemsText, int n) {
    return nth_item(itemsText, n);
}

std::string band_item(const std::string& bandText, int n) {
    return nth_item(bandText, n);
}

int band_label_count(const std::string& bandText) {
    if (bandText.empty()) return 0;
    const int bars = static_cast<int>(std::count(bandText.begin(), bandText.end(), '|'));
    // A last label without its bar still counts: "A|B|" and "A|B" both give 2.
    return bandText.back() == '|' ? bars : bars + 1;
}

void soft_key_band(Lcd& lcd, const ScreenTexts& texts) {
    LcdSurface& surface = lcd.surface();
    const int count = band_label_count(texts.bandText);
    arial(lcd, 10);
    const Font bandFont = surface.font();
    for (int i = 0; i < 4; ++i) {
        const int x0 = 44 * i;
        int index = i + texts.bandOffset;
        // The band wraps round: with 6 labels and offset 4 the keys show items 4, 5, 0 and 1. One
        // subtraction is made, so an index of twice the count or more ends up as an empty label.
        if (index >= count) index -= count;
        const std::string label = trim(band_item(texts.bandText, index));
        if (label.empty()) {
            lcd.do_normal_Color();
            surface.fill_rect(x0 + 12, 88, x0 + 54, 102);
        } else {
            inverse_key(lcd, x0 + 12, x0 + 54, x0 + 34, label);
        }
    }
    lcd.do_normal_Color();
    if (count > 4) lcd.zeige_menue_band_pfeile();
    lcd.select_font(FontFace::Arial, 10, bandFont.bold);
}

void wide_soft_key(Lcd& lcd, const std::string& text) {
    arial(lcd, 10);
    if (text.empty()) return;
    inverse_key(lcd, 13, 185, 94, text);
    lcd.do_normal_Color();
}

void two_soft_keys(Lcd& lcd, const std::string& left, const std::string& right) {
    arial(lcd, 10);
    const std::array<const std::string*, 2> keys{&left, &right};
    for (int i = 0; i < 2; ++i) {
        if (keys[i]->empty()) continue;
        // The keys run from 13 to 97 and from 103 to 185. An empty text leaves its area untouched,
        // whereas soft_key_band wipes it.
        inverse_key(lcd, 13 + 90 * i, 97 + 88 * i, 54 + 90 * i, *keys[i]);
    }
    lcd.do_normal_Color();
}

void summary_page(Lcd& lcd, const ScreenTexts& texts) {
    LcdSurface& surface = lcd.surface();
    lcd.clear_monitor();
    title_bar(lcd, texts.screenTitle);
    // title_bar has just chosen this font; it is kept so that the lines are drawn in it whatever
    // the calls in between select.
    const Font lineFont = surface.font();
    const std::string& title = texts.screenTitle;
    if (title.rfind("RCVD", 0) != 0 && title != "MMSI/GPS INFO") lcd.male_funktions_tasten(3);
    lcd.male_box(0, 0, 82, kW - 1);

    // A count beyond the lines held shows no more than those.
    const int count = std::min(texts.summaryLineCount, kSummaryLines);
    surface.set_font(lineFont);
    for (int r = 0; r < 4 && r < count; ++r) {
        // The window may start outside the lines held; such rows are skipped, so the array index
        // stays within 0 to 9.
        const int number = texts.firstSummaryLine + r;
        if (number < 1 || number > kSummaryLines) continue;
        const std::string& text = texts.summaryLines[number - 1];
        if (!text.empty()) surface.text_out(4, 22 + 15 * r, text);
    }

    if (count > 4) {
        surface.set_pen_width(2);
        line(surface, kW - 5, 14, kW - 5, 82);
        const int h = round_half_even(68.0 / count * 3);
        // The thumb stays on the track even when the first line is out of range.
        const int b =
            std::clamp(round_half_even(68.0 / count * (texts.firstSummaryLine - 1)), 0, 68 - h);
        line(surface, kW - 5, 14 + b, kW, 14 + b);
        line(surface, kW - 5, 14 + b + h, kW, 14 + b + h);
        // The thumb's two edges must be drawn before this fill, whose seed lies 3 pixels below the
        // upper one.
        surface.set_brush_colour(kBlack);
        surface.flood_fill(kW - 3, 17 + b, kBlack);
        surface.set_brush_colour(lcd.background());
    }
    lcd.aktualisiere_display();
}

void priority_list(Lcd& lcd, const ScreenTexts& texts) {
    lcd.clear_display();
    menu_frame(lcd, texts.selectionTitle, true);
    // Variant 0 offers Safety and Urgency, 1 adds Routine, 2 all four.
    const int variant = std::clamp(texts.priorityVariant, 0, 2);
    const int rows = variant + 2;
    // Variant 0 starts one entry further on, so its cursor value equals the entry; in the other
    // variants it is the entry plus 1. With top 0 and cursor 1, variant 0 highlights Safety and
    // variant 2 Routine.
    const int skip = variant == 0 ? 1 : 0;
    for (int i = 0; i < rows; ++i) {
        const int k = i + 1;
        // Variant 0 has no Routine to offer, whatever the window says.
        const int entry = texts.priorityTop + i + skip;
        list_row(lcd, k, k == texts.priorityCursor - texts.priorityTop,
                 entry >= skip ? priority_name(entry) : std::string());
    }
    lcd.do_normal_Color();
    lcd.aktualisiere_display();
}

void nature_list(Lcd& lcd, const ScreenTexts& texts) {
    lcd.clear_display();
    menu_frame(lcd, texts.selectionTitle, true);
    for (int k = 1; k <= 4; ++k) {
        // The cursor is the entry number itself here. With natureTop 8 the rows show entries 9 to
        // 12; past those nature_name returns an empty text and the row stays blank.
        const int entry = k + texts.natureTop;
        // Entry 0, "Test", is not a nature one can choose.
        list_row(lcd, k, k == texts.natureCursor - texts.natureTop,
                 entry >= 1 ? nature_name(entry) : std::string());
    }
    lcd.do_normal_Color();
    lcd.aktualisiere_display();
}

void channel_choice(Lcd& lcd, const ScreenTexts& texts, int channelSlot, int channelNumber) {
    LcdSurface& surface = lcd.surface();
    lcd.clear_display();
    menu_frame(lcd, texts.selectionTitle, true);
    const bool intership = channelSlot > 57;
    surface.text_out(4, 16, intership ? "Intership CH" : "ITU CH");

    arial(lcd, 14);
    surface.text_out(4, 36, "CHAN:");
    // Subtracting 100 can give a negative number, and % keeps its sign, hence the added 100 below:
    // 72 becomes -28 and is shown as 72 again.
    const int shown = intership ? channelNumber - 100 : channelNumber;
    // Two digits: the last two of the number.
    const int lastTwo = ((shown % 100) + 100) % 100;
    const std::string digits{static_cast<char>('0' + lastTwo / 10),
                             static_cast<char>('0' + lastTwo % 10)};
    surface.text_out(88, 36, digits);
    lcd.male_box(80, 34, 28, 52);

    if (lcd.own_font_in_use()) {
        lcd.draw_glyph(25, 120, 38);
        lcd.draw_glyph(26, 120, 46);
    } else {
        // In Wingdings 3 "p" and "q" are the up and down arrows. The earlier font is put back so
        // that the arial() call below takes its boldness from it and not from the false passed
        // here.
        const Font before = surface.font();
        lcd.select_font(FontFace::Wingdings3, 6, false);
        surface.text_out(120, 38, "p");
        surface.text_out(120, 46, "q");
        surface.set_font(before);
    }
    arial(lcd, 10);
    lcd.do_normal_Color();
    lcd.aktualisiere_display();
}

void address_list(Lcd& lcd, const ScreenTexts& texts, const AddressBook& book) {
    LcdSurface& surface = lcd.surface();
    // The caller chooses the font and presents the surface. listCursor counts from 0 within the
    // window, so listTop 5 and listCursor 2 mean row 3 and book index 7.
    for (int k = 1; k <= 5; ++k) {
        const int entry = k + texts.listTop;
        const std::string name =
            entry >= 1 && entry <= kAddressEntries ? book[entry - 1].name : std::string();
        // A row without a name is never highlighted, even under the cursor.
        if (!trim(name).empty() && k == texts.listCursor + 1) {
            lcd.do_inverse_color();
        } else {
            lcd.do_normal_Color();
        }
        surface.fill_rect(8, 16 * k, kW - 8, 16 * k + 16);
        if (!name.empty()) surface.text_out(8, 16 * k, name);
        lcd.do_normal_Color();
    }
}

void summary_step_down(ScreenTexts& texts) {
    if (texts.firstSummaryLine + 3 < texts.summaryLineCount) ++texts.firstSummaryLine;
}

void summary_step_up(ScreenTexts& texts) {
    if (texts.firstSummaryLine > 1) --texts.firstSummaryLine;
}

void station_step_up(ScreenTexts& texts) {
    // The cursor counts from the start of the list. Inside the window it moves alone; on the top
    // row it takes the window along until both are 0.
    if (texts.stationCursor > texts.stationTop) {
        --texts.stationCursor;
    } else if (texts.stationCursor == texts.stationTop && texts.stationTop > 0) {
        --texts.stationTop;
        --texts.stationCursor;
    }
}

void station_step_down(ScreenTexts& texts) {
    // The cursor may reach stationCount itself. From cursor 3 with top 0, a step leads to 4 and
    // pulls the window to 1, which keeps the cursor on the fourth row.
    if (texts.stationCursor < texts.stationCount) {
        ++texts.stationCursor;
        if (texts.stationCursor - texts.stationTop > 3) ++texts.stationTop;
    }
}

std::string priority_name(int entry) {
    if (entry < 0 || entry >= static_cast<int>(kPriorityNames.size())) return {};
    return kPriorityNames[static_cast<std::size_t>(entry)];
}

std::string nature_name(int entry) {
    if (entry < 0 || entry >= static_cast<int>(kNatureNames.size())) return {};
    return kNatureNames[static_cast<std::size_t>(entry)];
}

}  // namespace brelvan
