# Resident and peak memory of the program with a list of 10,000 people, beside a bare Qt window.
if(TARGET batch AND TARGET program)
  taxcalc_add_bench(NAME bench_memory
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_memory.cpp
    LIBS batch program platform_grid Qt6::Widgets Qt6::Test)
endif()
