// The keys every menu shares: UP and DOWN (and the knob, in select mode in every menu) move
// the cursor; EXIT (soft key 1) or MENU leave for the channel screen; BACK (soft key 2) or
// CLEAR go one level up; ENT or soft key 4 select the item under the cursor. The lists built
// on a menu draw their own soft-key labels over its frame.
#pragma once

namespace brelvan {

class Controller;

enum class MenuChoice { None, Exit, Back, Select };

// What a key asks of a menu; UP, DOWN and the unlabelled soft key 3 ask for no choice.
MenuChoice menu_choice(char key);

// Knob in select mode; UP and DOWN are the menu steps of the menu view. Returns the choice
// of the pass key. The keys used (the steps and the choices) are consumed; any other key is
// left for the handler.
MenuChoice common_menu_keys(Controller& c);
// The same for a list that leaves its window to the next rendering (the acknowledgement and
// distress lists): UP and DOWN are the bounded steps.
MenuChoice list_keys(Controller& c);

// A list on the menu view, shown: the menu rendered, then the soft-key labels of the screen
// texts' band from its first label over its frame. The frame of a standard menu brings EXIT,
// BACK and ENT of its own; its row is blanked first, so that a list without ENT shows no
// piece of it.
void draw_list(Controller& c);

}  // namespace brelvan
