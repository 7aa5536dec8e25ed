# The calculator shell: start-up, the calculator window's set-up and bindings, the window keys.
add_library(calculator_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/program_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calculator_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calculator_created.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rate_database_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/default_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell.h)
target_include_directories(calculator_shell PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(calculator_shell PUBLIC
  calculator_globals calculator_handlers platform_runtime rates platform_tabledb platform_files
  platform_text taxcalc_templates rate_editor batch print_layout_image)
