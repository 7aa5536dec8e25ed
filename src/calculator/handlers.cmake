# The calculator window's handlers: computation, kind and mode, keypad, four-function keys, help.
add_library(calculator_handlers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/compute_person_tax.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kind_and_mode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keypad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/four_function.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_balloon.cpp)
target_include_directories(calculator_handlers PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(calculator_handlers PUBLIC calculator_rules calculator_globals rates
                      platform_runtime platform_text)
