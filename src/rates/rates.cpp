#include "rates/rates.h"

// The bytes of the default rate database, generated at build time.
extern const std::uint8_t kDefaultRateImageData[];
extern const std::size_t kDefaultRateImageDataSize;

std::span<const std::uint8_t> DefaultRateImage() {
    return {kDefaultRateImageData, kDefaultRateImageDataSize};
}
