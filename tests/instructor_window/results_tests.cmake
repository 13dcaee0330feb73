# The instructor station's course pages with real widgets (offscreen), a real SQLite file in a
# temporary folder, result files as a trainee's copy writes them and journals recorded on the
# screen tool's headless station.
file(GLOB results_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/results_test_*.cpp)
foreach(source IN LISTS results_tests)
  get_filename_component(stem ${source} NAME_WE)
  set(target instructor_window_${stem})
  add_executable(${target} ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE brelvan_instructor_results support_instructor support_tools
                        brelvan_test_qt brelvan_test_files Qt6::Test GTest::gtest GTest::gtest_main)
  brelvan_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()
