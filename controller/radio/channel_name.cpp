#include "controller/radio/channel_name.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "controller/controller.h"
#include "controller/editor/editor.h"
#include "station/channel_table.h"

namespace brelvan {
namespace {

constexpr int kNameLetters = 10;

// The name of the current channel, or nullptr for a channel outside the ITU slots, which
// has none.
std::string* current_name(Controller& c) {
    const int slot = c.state().channelSlot;
    if (slot < 1 || slot > kItuSlots) return nullptr;
    return &c.settings().channelName[static_cast<std::size_t>(slot - 1)];
}

std::string_view without_final_blanks(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

}  // namespace

void channel_name_screen(Controller& c) {
    if (c.path() != "CHANNAME") return;
    const std::string* name = current_name(c);
    if (name == nullptr) {
        c.path().clear();
        return;
    }
    c.lcd().clear_display();
    TextInputRequest request;
    request.mode = kModeLettersLabel;
    request.value = *name;
    request.charTemplate = std::string(kNameLetters, 'C');
    request.cursor = 1;
    request.prompt = "NAME:";
    request.screenTitle = "CHANNEL NAME";
    request.completionSuffix = "V";
    request.knobLevel = true;
    open_text_input(c, request);
}

void channel_name_store(Controller& c) {
    if (c.path() != "CHANNAME|INPUTV") return;
    // FINISH without a change keeps the name as it is stored, also one longer than a
    // typed name can be; a changed name is cut to twelve characters.
    if (std::string* name = current_name(c)) {
        const std::string& value = editor_value(c);
        if (without_final_blanks(value) != without_final_blanks(*name)) {
            *name = value.substr(0, std::min(value.size(), kChannelNameLength));
        }
    }
    c.path().clear();
}

}  // namespace brelvan
