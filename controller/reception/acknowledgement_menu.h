// The INDIVIDUAL ACK menu of a received call: "Able to Comply", "Unable to Comply" and
// "Propose New Channel". Able and Unable open the summary of the acknowledgement ("RECEIVE2SC")
// at once; Able to Comply with a channel that carries no DSC working traffic proposes a new
// channel instead. The channel proposal ("GETACKCHAN") steps over every channel slot; ENT
// opens the summary. BACK on the summary of Able or Unable returns to the menu with that
// answer under the cursor.
#pragma once

namespace brelvan {

class Controller;

// Paths ending with "RECEIVEACK": loads and draws the menu, appends "M".
void acknowledgement_menu_prepare(Controller& c);
// Paths ending with "RECEIVEACKM": the menu; ENT or soft key 4 appends the row chosen.
void acknowledgement_menu(Controller& c);
// Paths ending with "RECEIVEACKM0", "RECEIVEACKM1", "RECEIVEACKM2": the answers.
void able_to_comply(Controller& c);
void unable_to_comply(Controller& c);
void propose_new_channel(Controller& c);
// Paths ending with "GETACKCHAN": the channel proposal.
void acknowledgement_channel(Controller& c);
// The whole path "RECEIVE2", which BACK on the summary of Able or Unable leaves.
void acknowledgement_summary_back(Controller& c);

}  // namespace brelvan
