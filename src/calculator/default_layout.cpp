/*
 * Hands out a non-owning view of the built-in print layout.
 */
#include "calculator/calculator.h"
#include "print_layout_image.h"

std::span<const std::uint8_t> DefaultLayoutImage() {
    return kPrintLayoutImage;
}
