#include <array>

#include "calculator/shell.h"

namespace {
// Stands in for the print layout until printing defines its file.
constexpr char kLayoutText[] = "{\"layout\":\"placeholder\"}\n";
}  // namespace

std::span<const std::uint8_t> DefaultLayoutImage() {
    return {reinterpret_cast<const std::uint8_t*>(kLayoutText), sizeof kLayoutText - 1};
}
