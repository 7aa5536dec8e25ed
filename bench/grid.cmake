taxcalc_add_bench(NAME bench_grid
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_grid.cpp
  LIBS platform_grid)
if(TARGET rate_editor)
  target_link_libraries(bench_grid PRIVATE rate_editor taxcalc_templates)
  target_compile_definitions(bench_grid PRIVATE TAXCALC_BENCH_CONTROLS)
endif()
