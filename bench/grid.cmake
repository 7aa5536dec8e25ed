taxcalc_add_bench(NAME bench_grid
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_grid.cpp
  LIBS platform_grid)
