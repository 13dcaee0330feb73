// The controller run headless with only the engine's own blocks and the editor's, so that the
// editor's paths and hand-overs can be watched without the screens that open it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "controller/editor/editor.h"
#include "controller/editor/id_input.h"
#include "controller/editor/position_input.h"
#include "controller/editor/text_input.h"
#include "controller/main_screen.h"
#include "controller/support/headless_controller.h"
#include "controller/support/key_texts.h"

namespace brelvan {

inline void PrintTo(const GridFocus& focus, std::ostream* os) {
    *os << "row " << focus.row << " column " << focus.column;
}

inline constexpr StateBlock kEditorTestBlocks[] = {
    {"CH16 key", ch16_rule},
    {"call channel", call_channel_rule},
    {"main channel screen, MENU key", main_channel_screen},
    {"position input steps", position_input_open_step},
    {"position input", position_input},
    {"|INPUT", text_input},
    {"IM", id_input},
};

inline constexpr Catalogue kEditorTestCatalogue{kEditorTestBlocks, MainScreenRules{}};

class EditorFixture : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }

    // The path of the screen that opens the editor, then the editor opened on it as that
    // screen's block does, and one keyless pass.
    void open_text(std::string_view openerPath, const TextInputRequest& request) {
        h.controller.path().set(openerPath);
        open_text_input(h.controller, request);
        h.tick();
    }
    void open_id(std::string_view openerPath, const IdInputRequest& request) {
        h.controller.path().set(openerPath);
        open_id_input(h.controller, request);
        h.tick();
    }
    void open_position(std::string_view openerPath, PositionTarget target) {
        h.controller.path().set(openerPath);
        open_position_input(h.controller, target);
        h.tick();
    }

    // Keys pressed one after the other, each with its tick.
    void keys(std::string_view sequence) {
        for (const char key : sequence)
            h.press(key);
    }

    const EditorState& editor() const { return h.controller.state().editor; }
    GridFocus focus() const { return editor().focus; }

    // Whether the last drawing shows the text inverse (focused), by its label.
    bool inverse(std::string_view text) const {
        const DrawnText* drawn = h.find_text(text);
        return drawn != nullptr && drawn->inverse;
    }

    HeadlessController h{kEditorTestCatalogue};
};

}  // namespace brelvan
