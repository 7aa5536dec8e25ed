# Start-up: from process start to the calculator shown with the rate database open.
taxcalc_add_bench(NAME bench_startup
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp
  LIBS calculator_shell Qt6::Widgets)
