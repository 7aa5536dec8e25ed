# Printing the batch list as a tax table.
add_library(batch_print STATIC
  ${CMAKE_CURRENT_LIST_DIR}/print_batch.cpp ${CMAKE_CURRENT_LIST_DIR}/print_batch.h)
target_include_directories(batch_print PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(batch_print
  PUBLIC batch_list platform_print platform_grid_api platform_runtime platform_files platform_text
  PRIVATE print_layout_image)
