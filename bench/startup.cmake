# Start-up: from the exec of the program until its window is mapped on a private Xvfb server,
# beside a bare Qt Widgets window started the same way. Watching for the map needs libxcb.
pkg_check_modules(XCB IMPORTED_TARGET xcb)
if(XCB_FOUND AND TARGET taxcalc)
  add_executable(bare_qt_window ${CMAKE_CURRENT_LIST_DIR}/bare_qt_window.cpp)
  target_link_libraries(bare_qt_window PRIVATE Qt6::Widgets)
  taxcalc_add_bench(NAME bench_startup
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp
    LIBS PkgConfig::XCB)
  target_compile_definitions(bench_startup PRIVATE
    TAXCALC_PROGRAM="$<TARGET_FILE:taxcalc>" TAXCALC_BARE_WINDOW="$<TARGET_FILE:bare_qt_window>")
  add_dependencies(bench_startup taxcalc bare_qt_window)
else()
  message(STATUS "bench_startup is not built: it needs libxcb (package libxcb1-dev)")
endif()
