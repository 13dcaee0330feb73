// brelvan-instructor [--ether DIR | --broker URL --broker-channel NAME [--user U
// --password-file F --ca-file F]] [--class CLASS.csv] [--compose FIELDS] [--scenario FILE]
// [--language de|en]: the instructor's window, on an exchange folder or on a broker channel (the
// broker options taken and checked as the command forms take them), in German on a German
// desktop and in English otherwise, unless --language chooses. Without --ether, --broker and
// --class the folder or broker channel and the class list last used are opened again. --compose
// opens "Ruf senden" prefilled with the fields, given as name=value pairs separated by commas,
// named and valued as in the exercise files
// ("call=individual,to=211111110,channel=72"); the call goes out only through the dialog's
// Send. --scenario loads an exercise or scenario file into the "Szenario" tab and shows it.
#pragma once

#include <string>
#include <vector>

namespace brelvan {

int instructor_window_main(int argc, char** argv, const std::vector<std::string>& args);

}  // namespace brelvan
