# The batch window's commands over a list of 10,000 people, each beside its bare peer.
if(TARGET batch AND TARGET program)
  taxcalc_add_bench(NAME bench_batch
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_batch.cpp ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp
    LIBS batch program platform_grid rates SQLite::SQLite3 Qt6::Widgets Qt6::PrintSupport
         Qt6::Test)
endif()
