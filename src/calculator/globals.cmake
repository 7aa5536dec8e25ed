add_library(calculator_globals STATIC ${CMAKE_CURRENT_LIST_DIR}/globals.cpp)
target_include_directories(calculator_globals PUBLIC ${PROJECT_SOURCE_DIR}/src)
