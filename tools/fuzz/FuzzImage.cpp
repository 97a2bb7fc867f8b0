// An image file as the game decodes it (asset files and images from web answers alike).
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/BitmapData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietTraces quiet;
    auto image = platform::BitmapData::loadFromBytes(data, size);
    if (image) (void)image->getPixel32(image->width() / 2, image->height() / 2);
    return 0;
}
