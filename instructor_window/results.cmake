# The instructor station's course pages: the results imported into the course database, a
# trainee's result with its debrief page, and the step-through view of a journal. Included
# from instructor_window/CMakeLists.txt; the main window adds the pages as tabs.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
add_library(brelvan_instructor_results STATIC
  ${CMAKE_CURRENT_LIST_DIR}/results_importer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debrief_maker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replay_frames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replay_view.cpp)
set_target_properties(brelvan_instructor_results PROPERTIES AUTOMOC ON)
target_include_directories(brelvan_instructor_results PUBLIC ${PROJECT_SOURCE_DIR})
# The debrief page and the replay are the screen tool's own code, linked in and run on a
# worker thread (tools/CMakeLists.txt defines brelvan_debrief).
target_link_libraries(brelvan_instructor_results PUBLIC brelvan_instructor brelvan_debrief
                      brelvan_journal_replay brelvan_screen_station Qt6::Widgets)
brelvan_warnings(brelvan_instructor_results)
