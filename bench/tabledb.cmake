taxcalc_add_bench(NAME bench_tabledb
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_tabledb.cpp
  LIBS platform_tabledb rates platform_files)
