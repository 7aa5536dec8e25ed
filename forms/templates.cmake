# The window templates, built into the program as Qt resources under ":/forms/". Qt's resource
# initialiser travels with the target, so anything linking it finds the templates.
add_library(taxcalc_templates STATIC)
qt_add_resources(taxcalc_templates "window_templates"
  PREFIX "/forms"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}
  FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/CalculatorWindow.ui
    ${CMAKE_CURRENT_SOURCE_DIR}/RateTableWindow.ui
    ${CMAKE_CURRENT_SOURCE_DIR}/BatchWindow.ui)
