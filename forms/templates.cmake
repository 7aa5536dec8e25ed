# The window templates, built into the program as Qt resources under ":/forms/".
add_library(taxcalc_templates OBJECT)
target_link_libraries(taxcalc_templates PRIVATE Qt6::Core)
qt_add_resources(taxcalc_templates window_templates
  PREFIX "/forms"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}
  FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/CalculatorWindow.ui
    ${CMAKE_CURRENT_SOURCE_DIR}/RateTableWindow.ui
    ${CMAKE_CURRENT_SOURCE_DIR}/BatchWindow.ui)
