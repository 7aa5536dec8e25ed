/*
 * Decodes a PNG held in memory into a QImage using libpng's simplified API: read the header, check
 * the size, then decode into the image's own buffer. Failures return a null image and, if the
 * caller passed a string, a message.
 */
#include "platform/picture/picture.h"

#include <png.h>

#include <cstring>

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

QImage DecodePng(const std::uint8_t* data, std::size_t size, std::string* error) {
    // Cleared first, so a reused string is empty after success.
    SetError(error, "");
    if (data == nullptr || size == 0) {
        SetError(error, "PNG: no data");
        return {};
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        SetError(error, std::string("PNG: ") + image.message);
        png_image_free(&image);
        return {};
    }
    // Checked on the header alone, before pixel memory is allocated and the sides are cast to int.
    if (image.width == 0 || image.height == 0 || image.width > kMaxPictureSide ||
        image.height > kMaxPictureSide) {
        SetError(error, "PNG: picture size " + std::to_string(image.width) + "x" +
                            std::to_string(image.height) + " out of range");
        png_image_free(&image);
        return {};
    }

    // PNG_FORMAT_RGBA lays each pixel out as the bytes R, G, B, A: exactly Format_RGBA8888.
    image.format = PNG_FORMAT_RGBA;
    QImage picture(static_cast<int>(image.width), static_cast<int>(image.height),
                   QImage::Format_RGBA8888);
    if (picture.isNull()) {
        SetError(error, "PNG: out of memory");
        png_image_free(&image);
        return {};
    }
    // The stride makes libpng write rows where QImage expects them: 4 bytes per pixel, so 40 for a
    // width of 10.
    if (!png_image_finish_read(&image, nullptr, picture.bits(),
                               static_cast<png_int_32>(picture.bytesPerLine()), nullptr)) {
        SetError(error, std::string("PNG: ") + image.message);
        png_image_free(&image);
        return {};
    }
    png_image_free(&image);
    return picture;
}
