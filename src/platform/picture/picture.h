#pragma once
// PNG pictures held in memory, decoded through libpng's simplified read API.

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

// Largest width and height a picture may declare; larger ones are refused before any pixel
// memory is allocated.
inline constexpr int kMaxPictureSide = 8192;

// The decoded picture (QImage::Format_RGBA8888, not premultiplied), or a null image when the
// bytes are no valid PNG or declare a picture larger than kMaxPictureSide; error tells why.
QImage DecodePng(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);

// The program's picture of that name (":/pictures/<name>.png" in the built-in resources),
// decoded once and kept for the rest of the run. A picture that is missing or does not decode
// is a fatal error. The reference stays valid until the program ends. Call from the GUI thread.
const QImage& NamedPicture(const std::string& name);
