# The batch window's whole-list computation over a list of 10,000 people.
if(TARGET batch AND TARGET calculator_shell)
  taxcalc_add_bench(NAME bench_batch
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_batch.cpp ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp
    LIBS batch calculator_shell platform_grid Qt6::Widgets Qt6::Test)
endif()
