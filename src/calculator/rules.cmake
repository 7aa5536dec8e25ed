add_library(calculator_rules STATIC ${CMAKE_CURRENT_LIST_DIR}/tax_rules.cpp)
target_include_directories(calculator_rules PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(calculator_rules PUBLIC calculator_globals rates_layout platform_tabledb platform_text)
