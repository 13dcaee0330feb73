// Writers the screens are composed of: title bars, menu frames, soft-key bands, summary
// pages and the fixed list screens. Each leaves the surface in normal colours; those marked
// "copy" present the surface themselves.
#pragma once

#include <string>

#include "panel/core/lcd.h"
#include "panel/core/screen_texts.h"
#include "station/address_book.h"

namespace brelvan {

void title_bar(Lcd& lcd, const std::string& text);
void menu_frame(Lcd& lcd, const std::string& title, bool withSoftKeys);

// Item accessors (no drawing), 0-based; beyond the text an empty item.
std::string menu_item(const std::string& itemsText, int n);
std::string band_item(const std::string& bandText, int n);
int band_label_count(const std::string& bandText);

void soft_key_band(Lcd& lcd, const ScreenTexts& texts);
void wide_soft_key(Lcd& lcd, const std::string& text);
void two_soft_keys(Lcd& lcd, const std::string& left, const std::string& right);
void summary_page(Lcd& lcd, const ScreenTexts& texts);   // copy
void priority_list(Lcd& lcd, const ScreenTexts& texts);  // copy
void nature_list(Lcd& lcd, const ScreenTexts& texts);    // copy
void channel_choice(Lcd& lcd, const ScreenTexts& texts, int channelSlot,
                    int channelNumber);  // copy
void address_list(Lcd& lcd, const ScreenTexts& texts, const AddressBook& book);

// Summary page steps (four rows): down while the last line is below the last row, up to line 1.
void summary_step_down(ScreenTexts& texts);
void summary_step_up(ScreenTexts& texts);

// Station list steps (four rows).
void station_step_up(ScreenTexts& texts);
void station_step_down(ScreenTexts& texts);

// The fixed name tables of the list screens.
std::string priority_name(int entry);  // 0..3: "Routine" .. "Distress"
std::string nature_name(int entry);    // 0..12: "Test", "Undesignated" .. "EPIRB emission"

}  // namespace brelvan
