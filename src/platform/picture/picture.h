#pragma once
// PNG pictures held in memory, decoded through libpng's simplified read API.

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

// The decoded picture, or a null image when the bytes are no valid PNG; error tells why.
QImage DecodePng(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
