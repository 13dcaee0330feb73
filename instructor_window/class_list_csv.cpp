/*
 * Turns the class list into CSV text, the stations in list order and each field passed through
 * csv_quoted.
 */
#include "instructor_window/class_list_csv.h"

#include "instructor/course_db_csv.h"

namespace brelvan {

std::string class_list_csv(const ClassList& list) {
    std::string text = "mmsi,name,seat\r\n";
    for (const ClassStation& s : list.stations())
        text += csv_quoted(s.mmsi) + ',' + csv_quoted(s.name) + ',' + csv_quoted(s.seat) + "\r\n";
    return text;
}

}  // namespace brelvan
