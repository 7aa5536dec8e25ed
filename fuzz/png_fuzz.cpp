// The PNG loader on any bytes: a picture comes out whole, within the size limit, or not at all.

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/picture/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const QImage image = DecodePng(data, size, &error);
    if (image.isNull()) {
        Check(!error.empty());
        return 0;
    }
    Check(image.format() == QImage::Format_RGBA8888);
    Check(image.width() > 0 && image.width() <= kMaxPictureSide);
    Check(image.height() > 0 && image.height() <= kMaxPictureSide);
    // Every pixel is there to be read.
    volatile unsigned sum = 0;
    for (int y = 0; y < image.height(); ++y)
        sum = sum + image.constScanLine(y)[image.width() * 4 - 1];
    return 0;
}
