# The default print layout, print.dbf, embedded byte for byte as a generated header.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/print.dbf)
file(READ ${CMAKE_CURRENT_LIST_DIR}/print.dbf _layout_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _layout_bytes "${_layout_hex}")
file(CONFIGURE OUTPUT ${TAXCALC_GENERATED_DIR}/print_layout_image.h CONTENT
"#pragma once
// Generated from forms/print.dbf.
#include <cstdint>
inline constexpr std::uint8_t kPrintLayoutImage[] = {${_layout_bytes}};
" @ONLY)
add_library(print_layout_image INTERFACE)
target_include_directories(print_layout_image INTERFACE ${TAXCALC_GENERATED_DIR})
