// The address books of DSC SETTINGS: "Individual ID>" pushes "M1|IID", "Group ID>" pushes
// "M1|GID". Both books work alike; every mask below stands for both ("M1|IIDA" and "M1|GIDA").
//
//   "M1|IID"                     enters the list: books compacted and sorted, cursor on row 1
//   "M1|IIDA"                    the list of names with the rolling band ADD EDIT DEL . EXIT BACK
//   "M1|IIDA|DEL", "...|DEL|A"   ARE YOU SURE? drawn, then answered (OK deletes)
//   "M1|IIDA|ADD", "...|EDIT"    opens the editor on the MMSI ("|INPUT"; FINISH appends "|A")
//   "...|ADD|INPUT|A"            keeps the MMSI and opens the editor on the name (FINISH "|V")
//   "...|ADD|INPUT|A|INPUT|V"    stores the entry and enters the list again
//
// BACK and CLEAR in the list return to DSC SETTINGS ("M1"), EXIT and MENU to the channel
// screen. Every change is followed by compact_and_sort, so the used entries stay in front,
// sorted by name. A full book takes no further entry; ADD then ends without a word.
#pragma once

namespace brelvan {

class Controller;

// "M1|IID", "M1|GID".
void book_list_enter(Controller& c);
// "M1|IIDA", "M1|GIDA".
void book_list(Controller& c);
// "M1|IIDA|DEL", "M1|GIDA|DEL".
void book_delete_question(Controller& c);
// "M1|IIDA|DEL|A", "M1|GIDA|DEL|A".
void book_delete_answer(Controller& c);
// "M1|IIDA|ADD", "M1|IIDA|EDIT" and the same of the group book.
void book_mmsi_step(Controller& c);
// The same followed by "|INPUT|A".
void book_name_step(Controller& c);
// The same followed by "|INPUT|A|INPUT|V".
void book_store(Controller& c);

}  // namespace brelvan
