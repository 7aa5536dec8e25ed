# One press of the calculate key, from the click to the result written in the display.
taxcalc_add_bench(NAME bench_calculator
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_calculator.cpp ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp
  LIBS program Qt6::Widgets Qt6::Test)
