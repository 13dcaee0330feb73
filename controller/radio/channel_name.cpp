#include "controller/radio/channel_name.h"

#include <algorithm>
#include <string>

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
    if (std::string* name = current_name(c)) {
        const std::string& value = editor_value(c);
        *name = value.substr(0, std::min(value.size(), kChannelNameLength));
    }
    c.path().clear();
}

}  // namespace brelvan
